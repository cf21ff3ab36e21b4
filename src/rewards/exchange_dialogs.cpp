/*
 * Sells boosters for diamonds in two ways: a single offer handed in by whoever opens it, and a
 * grid of the kinds the catalogue gives for a key. Both go through Buy, which takes the diamonds
 * first and adds one unit only when that succeeded. The single offer then hides itself and calls
 * back, while a grid cell refreshes its own count and opens a small dialog showing what was
 * received.
 */
#include "rewards/exchange_dialogs.h"

#include "config/appear_node_config.h"
#include "data/dadidirud_data.h"
#include "rewards/item_grid.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace summit {

namespace {
constexpr const char* kSelect = "Sounds/effect/effect_ui_booster_select";
const engine::Color kBuyColor = engine::Color::Rgb(0x3fa34d);
const engine::Color kShortColor = engine::Color::Rgb(0x6d7b88);

std::string Picture(BoosterType type) { return AppearNodeConfig::Get().GetBoosterSprite(type).value_or(""); }

// A buy button with the price in diamonds on it.
engine::Button* AddBuyButton(engine::Node& parent, const std::string& command, engine::Vec2 size, engine::Node*& price) {
  // The picture and text scale with the button: a height of 110 gives a 55 point price, and 76
  // gives 38. `price` hands the text node back so the caller can fill it in later.
  auto* button = parent.AddNew<engine::Button>("btBuy", command, size);
  button->sprite->color = kBuyColor;
  auto* gem = engine::AddImage(*button, "imgDiamond", {size.y * 0.62f, size.y * 0.62f}, engine::Color::White(), "ui/diamond");
  gem->SetLocalPosition({-size.x * 0.18f, 2, 0});
  price = engine::AddText(*button, "txtPrice", "1", size.y * 0.5f, {size.x * 0.4f, size.y}, engine::Color::White(),
                          engine::TextAlign::Left);
  price->label->bold = true;
  price->SetLocalPosition({size.x * 0.14f, 0, 0});
  return button;
}

// Takes the price and adds one unit bought; false, with nothing changed, when diamonds are short.
bool Buy(BoosterType type, long long price) {
  auto* data = DadidirudData::Instance();
  // SubDiamond both checks and charges, so the unit below is added only once it is paid for.
  if (!data->SubDiamond(price)) {
    GameManager::Instance()->ShowNotification("Not enough diamonds");
    return false;
  }
  SoundManager::Instance()->PlaySound(kSelect);
  data->PutBoosterCommodity(type, CommoditySource::Buy, 1);
  return true;
}

// Only reads the balance, for display; the purchase itself is decided by SubDiamond.
bool Affords(long long price) { return DadidirudData::Instance()->GetUser().diamond >= price; }
}  // namespace

ExchangeBooster::ExchangeBooster() : BaseDialog("ExchangeBooster", {820, 660}) {
  txtName = AddTitle("");
  imgIcon = engine::AddImage(*panel, "imgIcon", {190, 190}, engine::Color::White());
  imgIcon->SetLocalPosition({0, 110, 0});
  txtDescription = engine::AddText(*panel, "txtDescription", "", 38, {700, 120}, engine::Color::Rgb(0xd6e4f2));
  txtDescription->SetLocalPosition({0, -55, 0});
  engine::Button* buy = AddBuyButton(*panel, "buy", {300, 110}, txtDiamond);
  buy->SetLocalPosition({0, -220, 0});
  buy->AddListener([this] { ClickBuy(); });
  AddCloseButton();
}

void ExchangeBooster::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  // shownWith has been moved from by now, so the offer is read from `data`. The pointer form of
  // any_cast gives null for a missing or different type instead of throwing, and a default offer
  // takes its place.
  const auto* given = std::any_cast<ExchangeBoosterData>(&data);
  booster = given ? *given : ExchangeBoosterData{};
  diamond = booster.money;
  const AppearNodeConfig& catalogue = AppearNodeConfig::Get();
  engine::SetText(txtName, catalogue.GetBoosterTitle(booster.type));
  engine::SetText(txtDescription, catalogue.GetBoosterDescription(booster.type));
  imgIcon->sprite->image = Picture(booster.type);
  engine::SetText(txtDiamond, std::to_string(diamond));
  // The text's parent is the buy button. Only its colour tells that diamonds are short: a press
  // still reaches Buy, which shows the notice.
  txtDiamond->Parent()->sprite->color = IsAvalible() ? kBuyColor : kShortColor;
}

bool ExchangeBooster::IsAvalible() const { return Affords(diamond); }

void ExchangeBooster::ClickBuy() {
  // An offer of no kind is turned away before Buy, so it can never cost diamonds.
  if (booster.type == BoosterType::None || !Buy(booster.type, diamond)) return;
  // The hide is requested before the callback runs, so a callback that opens another dialog does
  // so after this one was told to close.
  GameManager::Instance()->OnHideDialog(this);
  if (booster.callback) booster.callback(booster.type);
}

ExchangeItem::ExchangeItem() : engine::Node("ExchangeItem") {
  auto* frame = engine::AddImage(*this, "frame", {230, 290}, engine::Color::Rgb(0x173049), "ui/panel");
  frame->sprite->cornerRadius = 28;
  imgIcon = engine::AddImage(*frame, "imgIcon", {130, 130}, engine::Color::White());
  imgIcon->SetLocalPosition({0, 58, 0});
  txtOwn = engine::AddText(*frame, "txtOwn", "", 30, {210, 44}, engine::Color::Rgb(0xb9d3ee));
  txtOwn->SetLocalPosition({0, -42, 0});
  btBuy = AddBuyButton(*frame, "buy", {180, 76}, txtPrice);
  btBuy->SetLocalPosition({0, -100, 0});
  btBuy->AddListener([this] { ClickBuy(); });
}

// Runs when the cell is made and again after each purchase, so everything it shows is set from the
// type and the current pack.
void ExchangeItem::ParseExchange(BoosterType boosterType) {
  type = boosterType;
  // Adds the kind's number so that cells of different kinds have different commands: the kind
  // numbered 3 gets "buy 3".
  btBuy->command = "buy " + std::to_string(static_cast<int>(type));
  imgIcon->sprite->image = Picture(type);
  const PackData* pack = PackData::Get();
  engine::SetText(txtOwn, "OWN: " + std::to_string(pack ? pack->Held(type) : 0));
  engine::SetText(txtPrice, std::to_string(diamond));
}

bool ExchangeItem::IsAvalible() const { return Affords(diamond); }

void ExchangeItem::ClickBuy() {
  if (!Buy(type, diamond)) return;
  ParseExchange(type);  // the count it shows follows the purchase
  // The kind travels as a std::any, so it must be passed as a BoosterType: ExchangeReceive casts
  // to exactly that type and would otherwise fall back to None.
  GameManager::Instance()->OnShowDialog(ExchangeReceive::kPath, type);
}

ExchangeDialog::ExchangeDialog() : BaseDialog("ExchangeDialog", {1200, 800}) {
  AddTitle("Exchange");
  panelExchange = panel->AddNew<engine::Node>("panelExchange");
  panelExchange->SetLocalPosition({0, -50, 0});
  AddCloseButton();
}

void ExchangeDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  const auto* key = std::any_cast<ScheduleData>(&data);
  // Opened without a key, the dialog asks the catalogue with the empty one.
  key_ = key ? *key : ScheduleData::Empty();
  ShowExchange();
}

void ExchangeDialog::ShowExchange() {
  // Old cells go first, so showing the dialog again does not stack a second grid on the first.
  for (ExchangeItem* item : items) item->Destroy();
  items.clear();
  const std::vector<BoosterType> kinds = AppearNodeConfig::Get().GetBoosters(key_);
  const ItemGrid grid{static_cast<int>(kinds.size()), 4, 2, {260, 310}};
  for (BoosterType type : kinds) {
    auto* item = panelExchange->AddNew<ExchangeItem>();
    // The new cell is not yet in `items`, so the size is its index: the first is placed at 0.
    item->SetLocalPosition(grid.Place(static_cast<int>(items.size())));
    item->SetLocalScale(grid.Scale());
    item->ParseExchange(type);
    items.push_back(item);
  }
}

// The cells are dropped with the dialog, and the next showing builds them again with current
// counts.
void ExchangeDialog::OnHide() {
  for (ExchangeItem* item : items) item->Destroy();
  items.clear();
  BaseDialog::OnHide();
}

ExchangeReceive::ExchangeReceive() : BaseDialog("ExchangeReceive", {700, 560}) {
  AddTitle("You got");
  imgIcon = engine::AddImage(*panel, "imgIcon", {180, 180}, engine::Color::White());
  imgIcon->SetLocalPosition({0, 60, 0});
  txtName = engine::AddText(*panel, "txtName", "", 46, {620, 70}, engine::Color::Rgb(0xffd45c));
  txtName->label->bold = true;
  txtName->SetLocalPosition({0, -80, 0});
  engine::Button* ok = AddButton("btOk", "ok", "OK", {0, -190}, {260, 100});
  ok->sprite->color = kBuyColor;
  ok->AddListener([this] { ClickBuy(); });
}

void ExchangeReceive::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  const auto* kind = std::any_cast<BoosterType>(&data);
  type = kind ? *kind : BoosterType::None;
  const AppearNodeConfig& catalogue = AppearNodeConfig::Get();
  imgIcon->sprite->image = Picture(type);
  // The "X1" is fixed text and matches the single unit that Buy adds for each purchase.
  engine::SetText(txtName, "X1 " + catalogue.GetBoosterTitle(type));
}

// Nothing is bought here: the unit was added before this dialog opened, so OK only closes it.
void ExchangeReceive::ClickBuy() { GameManager::Instance()->OnHideDialog(this); }

}  // namespace summit
