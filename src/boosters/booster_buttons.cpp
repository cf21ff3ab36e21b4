/*
 * Runs the booster buttons: the shared look and count, and what a tap does on the table's bar, in
 * the level detail dialog and for store boosters. OnStart binds a button to its kind. A tap then
 * goes through ClickUseBooster to IsAvailable, which either finds a unit or opens the exchange,
 * whose purchase callback comes back through BuyExchangeBooster. The subclasses change the
 * conditions for a tap and what using a unit means.
 */
#include "boosters/booster_buttons.h"

#include "board/card_table.h"
#include "board/desk.h"
#include "boosters/booster_manager.h"
#include "config/appear_node_config.h"
#include "data/dadidirud_data.h"
#include "data/map_data.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/shell_types.h"

namespace summit {

namespace {
constexpr float kBadge = 42;
const engine::Color kFace = engine::Color::Rgb(0x1c4e80);

bool InScene(const char* scene) {
  const auto* gm = GameManager::TryInstance();
  return gm && gm->GetCurrentScene() == scene;
}

// A round badge in the top right corner, with `image` or a text on it.
engine::Node* AddBadge(engine::Node& parent, const char* name, engine::Color color, const char* image) {
  auto* badge = engine::AddImage(parent, name, {kBadge, kBadge}, color);
  badge->sprite->cornerRadius = kBadge / 2;
  // Offset from the button's centre: 100 / 2 - 10 = 40 each way, so a badge 42 wide reaches 61 and
  // overhangs the edge at 50 by 11.
  badge->SetLocalPosition({IBoosterUI::kSize / 2 - 10, IBoosterUI::kSize / 2 - 10, 0});
  if (image) engine::AddImage(*badge, "icon", {kBadge * 0.7f, kBadge * 0.7f}, engine::Color::White(), image);
  return badge;
}
}  // namespace

IBoosterUI::IBoosterUI() : engine::Button("IBoosterUI", {}, {kSize, kSize}) {
  sprite->color = kFace;
  sprite->cornerRadius = 26;
  IconImage = engine::AddImage(*this, "IconImage", {kSize - 16, kSize - 16}, engine::Color::White());
  NormalTransform = AddNew<engine::Node>("NormalTransform");
  auto* count = AddBadge(*NormalTransform, "panelNumber", engine::Color::Rgb(0xe0342b), nullptr);
  NumberLabel = engine::AddText(*count, "NumberLabel", "", 26, {kBadge, kBadge});
  NumberLabel->label->bold = true;
  // Sits in the same spot as the count badge; UpdateNumber shows one of the two at a time.
  panelBuy_ = AddBadge(*NormalTransform, "panelBuy", engine::Color::Rgb(0x3fa34d), "ui/icon_plus");
  SelectTransform = AddNew<engine::Node>("SelectTransform");
  auto* veil = engine::AddImage(*SelectTransform, "veil", {kSize, kSize}, engine::Color{0.02f, 0.08f, 0.16f, 0.6f});
  veil->sprite->cornerRadius = 26;
  AddBadge(*SelectTransform, "panelCheck", engine::Color::Rgb(0x3fa34d), "ui/icon_check");
  AddListener([this] { ClickUseBooster(); });
  EnableUpdate(true, engine::UpdateKind::Clock);
}

void IBoosterUI::OnStart(BoosterType type, std::function<void(BoosterType)> use) {
  // Must come before Init and CommandOf, whose overrides choose by kind.
  boosterType = type;
  Init();
  action = std::move(use);
  command = CommandOf(type);
  isSelect = false;
  UpdateNumber(CommoditySource::None);
  IconImage->sprite->image = AppearNodeConfig::Get().GetBoosterSprite(type).value_or("");
  UpdateSellect();
}

long long IBoosterUI::Count() const {
  const PackData* pack = PackData::Get();
  return pack ? pack->Held(boosterType) : 0;
}

// Reads the held count again on each update, so units gained or spent elsewhere show up without a
// call to this button.
void IBoosterUI::Update(float) { UpdateNumber(CommoditySource::None); }

void IBoosterUI::UpdateNumber(CommoditySource) {
  const long long count = Count();
  NumberLabel->Parent()->SetActive(count > 0);
  panelBuy_->SetActive(count <= 0);
  engine::SetText(NumberLabel, count > 0 ? std::to_string(count) : "");
}

bool IBoosterUI::IsInUse() const {
  const auto* manager = BoosterManager::TryInstance();
  return manager && manager->IsHasBooster(boosterType);
}

void IBoosterUI::UpdateSellect() {
  const bool inUse = IsInUse();
  // Only ever sets the lock; OnStart is what clears it. The look follows IsInUse alone, so a
  // locked button can still show its normal face.
  if (inUse) isSelect = true;
  SelectTransform->SetActive(inUse);
  NormalTransform->SetActive(!inUse);
}

void IBoosterUI::ClickUseBooster() {
  if (boosterType == BoosterType::None || !InScene(SceneName::DADIDIRUD) || !IsLevelPlaying() || isSelect) return;
  if (IsAvailable() && action) {
    // Locked before the action runs, so a further tap is refused even while the booster isn't yet
    // reported as in use.
    isSelect = true;
    action(boosterType);
  }
  UpdateSellect();
}

// More than a question: with no unit held it also opens the exchange, so call it only once the
// other conditions for a tap are met.
bool IBoosterUI::IsAvailable() {
  if (Count() > 0) return true;
  OpenExchange();
  return false;
}

void IBoosterUI::OpenExchange() {
  if (auto* gm = GameManager::TryInstance()) {
    // The callback keeps a plain pointer to this button, which must still exist when the purchase
    // completes; the call is virtual, so a subclass handles its own purchase.
    gm->OnShowDialog(kExchange, ExchangeBoosterData{boosterType, [this](BoosterType type) { BuyExchangeBooster(type); }, 1});
  }
}

void IBoosterUI::BuyExchangeBooster(BoosterType) {
  // Repeats the whole tap, so the scene and level conditions are checked again and the bought unit
  // is found by IsAvailable.
  ClickUseBooster();
  UpdateSellect();
}

void IBoosterDetailUI::ClickUseBooster() {
  if (boosterType == BoosterType::None || !InScene(SceneName::HOME) || isSelect) return;
  if (IsAvailable()) BuyExchangeBooster(boosterType);
}

void IBoosterDetailUI::BuyExchangeBooster(BoosterType type) {
  PackData* pack = PackData::Get();
  // Only records the pick, and saves only when the pack accepted it; UpdateSellect then locks the
  // button through IsInUse.
  if (pack && pack->AddBoosterType(type)) DadidirudData::Instance()->SaveDadidirud();
  UpdateSellect();
}

bool IBoosterDetailUI::IsInUse() const {
  const PackData* pack = PackData::Get();
  return pack && pack->ContainsBooster(boosterType);
}

// Kinds other than these two keep the visibility they had.
void IBoosterStoreUI::Init() {
  if (boosterType == BoosterType::Wild) SetActive(!TheCardTable().IsTutorial());
  if (boosterType == BoosterType::Rocket) {
    const MapData* map = MapData::Instance();
    SetActive(map && map->IsShowBoosterRocket());
  }
}

std::string IBoosterStoreUI::CommandOf(BoosterType type) const {
  return type == BoosterType::Rocket ? "store-rocket" : type == BoosterType::Wild ? "store-wild" : IBoosterUI::CommandOf(type);
}

void IBoosterStoreUI::ClickUseBooster() {
  if (boosterType == BoosterType::None || !InScene(SceneName::DADIDIRUD) || !IsLevelPlaying()) return;
  const GameDesk* desk = GameDesk::TryInstance();
  if (!desk || !desk->IsTapAccepted()) return;  // nothing, not even the exchange, while the table is busy
  // Goes straight to the manager without setting isSelect, so the next tap can use another unit;
  // the button's position is passed along.
  if (IsAvailable()) BoosterManager::Instance()->UserBooster(boosterType, WorldPosition());
}


}  // namespace summit
