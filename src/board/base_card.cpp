/*
 * Drives a card as two faces on one turning pivot, with its obstacles hung on the front face.
 * OnStart copies the config, sets both pictures, runs the kind's own setup and then shows the
 * card; ExtraInitialized adds the obstacles afterwards. Two flags track the side: Config.IsOpen is
 * the logical state and changes at once in TryOpenCard, while opening follows only when the flip
 * has ended. Each way of taking a card asks the obstacles first and goes on to DestoryCollect when
 * none of them answers true.
 */
#include "board/base_card.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "board/board_timing.h"
#include "board/card_manager.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "config/appear_node_config.h"
#include "engine/tween.h"
#include "board/base_extra.h"
#include "board/board_data.h"
#include "shell/sound_manager.h"

namespace summit {

namespace {
constexpr engine::Vec3 kFrontShown{0, 180, 0};
constexpr engine::Vec3 kBackShown{0, 0, 0};

engine::Sprite FaceSprite(const std::string& image) {
  engine::Sprite s;
  s.image = image;
  s.size = {BaseCard::PokerWidth, BaseCard::PokerHeight};
  s.doubleSided = false;  // a turning card shows whichever face looks at the camera
  return s;
}
}  // namespace

CardPoker::CardPoker(std::string name) : engine::Node(std::move(name)) {
  sprite = FaceSprite({});
  layer = engine::SortingLayer::Card;
}

void CardPoker::UpdateLayer(int layer) {
  cardSpirte->order = layer + 1;
  for (engine::Node* ornament : ornaments) ornament->order = layer + 2;
}

void CardPoker::UpdateColor(bool white) {
  const engine::Color tint = white ? engine::Color::White() : engine::Color::Grey();
  cardSpirte->tint = tint;
  for (engine::Node* ornament : ornaments) ornament->tint = tint;
}

// Replaces only the default back, so a kind whose GetBackground names another picture keeps it.
// The comparison needs the sprite OnStart has already set. When the chosen back is not found or
// has no picture, the default stays.
void CardBGPoker::InitPoker() {
  if (cardSpirte->sprite->image != BaseCard::kDefaultBack) return;
  if (const PokerModel* back = AppearNodeConfig::Get().GetUserPoker(BoardData::UserPoker()); back && !back->spr.empty()) SetSprite(back->spr);
}

void CardPoker::UpdateLayer(const std::string& layerName) {
  static constexpr std::pair<const char*, engine::SortingLayer> kLayers[] = {
      {"Default", engine::SortingLayer::Default}, {"Card", engine::SortingLayer::Card},
      {"Scene", engine::SortingLayer::Scene},     {"UI", engine::SortingLayer::UI},
      {"Loading", engine::SortingLayer::Loading}};
  // An unknown name matches no entry and leaves the layer as it was.
  for (auto [name, value] : kLayers) {
    if (layerName == name) cardSpirte->layer = value;
  }
}

// Codes count through 13 ranks per suit: 14 gives i = 13, suit 1 and rank 13 % 13 + 1 = 1, so
// "b1"; 52 gives i = 51, suit 3 and rank 13, so "d13".
std::string CardPoker::NumberSpriteName(int index) {
  const int i = index - 1;
  static constexpr char kSuits[] = {'a', 'b', 'c', 'd'};
  const int suit = (i / 13) % 4;
  if (suit < 0) return {};
  return kSuits[suit] + std::to_string(i % 13 + 1);
}

void CardPoker::UpdateNumber(int index) {
  auto* manager = CardManager::Instance();
  // Codes outside 1 to 52 are looked up by their plain decimal text. Without a manager or a
  // matching picture the face keeps its present one.
  const std::string name = index >= 1 && index <= 52 ? NumberSpriteName(index) : std::to_string(index);
  if (auto found = manager ? manager->GetCardSpriteById(name) : std::nullopt) SetSprite(*found);
}

BaseCard::BaseCard() : engine::Node("Card") {
  layer = engine::SortingLayer::Card;
  collider = engine::BoxCollider{{PokerWidth, PokerHeight, 1}, {0, 0, 0}, true};
  PokerTransform = AddNew<engine::Node>("PokerTransform");
  BackgroundPoker = PokerTransform->AddNew<CardBGPoker>();
  FrontPoker = PokerTransform->AddNew<CardPoker>("FrontPoker");
  FrontPoker->SetLocalEuler(kFrontShown);  // faces the camera when the pivot turns the card over
}

void BaseCard::SetFontSprite(bool state, int /*index*/) { FrontPoker->SetActive(state); }

void BaseCard::OnStart(const CardConfig& config) {
  Config = config;
  FrontPoker->SetSprite(GetFont());
  BackgroundPoker->SetSprite(GetBackground());
  // Must come before Initialized: a kind may replace Config.Index here, as the wild and golden
  // cards do, and Initialized reads it.
  StartInitialized();
  Initialized();
  FrontPoker->InitPoker();
  BackgroundPoker->InitPoker();
}

void BaseCard::Initialized() {
  SetActive(true);
  SetBoxCollider(true);
  SetSprite(Config.IsOpen, Config.Index);
  UpdateOrderLayer(Config.zIndex);
}

void BaseCard::ExtraInitialized() {
  auto* manager = ExtraManager::Instance();
  for (const ExtraConfig& config : Config.ExtraConfigs) {
    spdlog::info("CO EXTRA CONFIG: {}: the card carries this obstacle", ExtraTypeName(config.ClassType));
    auto created = manager->CreateExtraByType(config.ClassType);
    if (!created) continue;
    // The front face takes ownership and extras keeps only a plain pointer, so an obstacle has to
    // leave that list before its node is destroyed.
    auto* extra = static_cast<BaseExtra*>(FrontPoker->AddChild(std::move(created)));
    extra->SetLocalPosition({0, 0, 0});
    extra->OnStart(this, config.Index);
    extras.push_back(extra);
  }
  // The card lies face down after this, whatever its entry said; TryOpenCard turns it up.
  Config.IsOpen = false;
  // Initialized set the drawing order before these obstacles were in the list, so it is applied
  // again to reach them.
  UpdateOrderLayer(Config.zIndex);
  UpdateFaceWithConfig();
}

void BaseCard::UpdateOrderLayer(int zIndex) {
  order = zIndex + 1;  // taps reach the card drawn in front first
  FrontPoker->UpdateLayer(zIndex);
  BackgroundPoker->UpdateLayer(zIndex);
  // The base obstacle adds one more to the index it gets. With zIndex 10 the faces are drawn at
  // 11, ornaments at 12, the first obstacle at 10 + 3 + 1 = 14 and the second at 15.
  for (size_t i = 0; i < extras.size(); ++i) extras[i]->UpdateOrderLayer(zIndex, static_cast<int>(i) + 3);
}

void BaseCard::ShowFaces(bool front, bool back) {
  FrontPoker->SetActive(front);
  BackgroundPoker->SetActive(back);
}

void BaseCard::UpdateFaceWithConfig() {
  ShowFaces(Config.IsOpen, !Config.IsOpen);
  PokerTransform->SetLocalEuler(Config.IsOpen ? kFrontShown : kBackShown);
}

// Settles the shown side without turning the pivot; callers that need the pose set it themselves.
void BaseCard::SetSprite(bool state, int index) {
  opening = state;
  SetFontSprite(state, index);
  BackgroundPoker->SetActive(!state);
  for (BaseExtra* e : extras) e->SetState(state);
}

// Shows the front without changing Config.IsOpen or opening, so UpdateFaceWithConfig can still
// restore the real side.
void BaseCard::SetMagicEye() {
  ShowFaces(true, false);
  PokerTransform->SetLocalEuler(kFrontShown);
}

void BaseCard::SetPokerFaceAllShow() {
  ShowFaces(true, true);
  for (BaseExtra* e : extras) e->SetState(true);
}

void BaseCard::PlayOpenAnimtor(bool isOpen) {
  // Already on the wanted side: the pose is set directly, with no animation.
  if (opening == isOpen) {
    ShowFaces(isOpen, !isOpen);
    PokerTransform->SetLocalEuler(isOpen ? kFrontShown : kBackShown);
    return;
  }
  // Both faces stay active during the turn, because either may look at the camera; the
  // single-sided sprites pick the visible one.
  SetPokerFaceAllShow();
  // A shake still running would end on the old face; it ends now, and a newer flip replaces an older one.
  engine::tween::Complete(ShakeId());
  engine::tween::Kill(FlipId());
  isAnimtoring = true;
  engine::tween::Rotate(*PokerTransform, isOpen ? kFrontShown : kBackShown, BoardTiming::kFlip)
      .SetId(FlipId())
      .OnComplete([this, isOpen] {
        // Only here does opening take the new side and the other face get hidden. Doing it at the
        // start would make a face vanish in mid-turn.
        SetSprite(isOpen, Config.Index);
        isAnimtoring = false;
      });
}

// The turn and the tint are applied even when the logical state stays the same; the return value
// compares Config.IsOpen alone.
bool BaseCard::TryOpenCard(bool open) {
  PlayOpenAnimtor(open);
  if (open) {
    const GameDesk* desk = GameDesk::TryInstance();
    // Grey is kept for a card that lies on the desk and is not upper there. Without a desk, or
    // away from it, the card is white.
    const bool white = !desk || !desk->IsOnDesk(this) || desk->IsUpper(this);
    FrontPoker->UpdateColor(white);
    for (BaseExtra* e : extras) e->UpdateColor(white);
  }
  if (Config.IsOpen == open) return false;
  Config.IsOpen = open;
  return true;
}

void BaseCard::SetBoxCollider(bool enabled) { collider->enabled = enabled; }

engine::Vec3 BaseCard::GetHalfExtents() const {
  // The x-scale serves all three axes, as in GetBox. At scale 1 the half sizes are 0.835, 1.23 and
  // 0.5.
  const float s = WorldScale().x * 0.5f;
  return {collider->size.x * s, collider->size.y * s, collider->size.z * s};
}

// A card without obstacles is free, since all_of is true for an empty list.
bool BaseCard::IsFree() const {
  return std::all_of(extras.begin(), extras.end(), [](const BaseExtra* e) { return e->IsFree(); });
}

// The answer is true for a missed match even when MatchedError skips the shake because a flip is
// running.
bool BaseCard::DoCheckMiss(const BaseCard* top) {
  if (!top || !IsFree() || !CalcClickMatch(top)) return false;
  MatchedError();
  return true;
}

void BaseCard::MatchedError() {
  // A flip turns the same pivot, and the two animations would fight over its rotation.
  if (isAnimtoring) return;
  UpdateFaceWithConfig();
  engine::tween::Complete(ShakeId());
  // Each step of the shake keeps this y, so an open card swings around 180 and never shows its
  // back. At normal speed one loop takes 0.05 + 0.1 + 0.05 = 0.2 seconds, and three loops 0.6.
  const float y = opening ? 180.0f : 0.0f;
  // Rotations run component by component, so the swing to the other side goes to −10 degrees
  // rather than the long way round to 350.
  auto& pivot = *PokerTransform;
  engine::tween::NewSequence(&pivot)
      .Append(engine::tween::Spin(pivot, {0, y, 10}, BoardTiming::kShakeIn))
      .Append(engine::tween::Spin(pivot, {0, y, -10}, BoardTiming::kShakeSwing))
      .Append(engine::tween::Spin(pivot, {0, y, 0}, BoardTiming::kShakeOut))
      .SetLoops(BoardTiming::kShakeLoops)
      .SetId(ShakeId());
}

void BaseCard::OnHandChange() {
  // Works on a copy, because an obstacle may call RemoveExtra on this card while it answers, which
  // would upset a loop over the live list.
  const auto snapshot = extras;
  for (BaseExtra* e : snapshot) {
    if (e->ActiveSelf()) e->OnHandChange();
  }
}

void BaseCard::Undo(bool match) {
  const auto snapshot = extras;
  for (BaseExtra* e : snapshot) {
    if (e->ActiveSelf()) e->OnUndo(match);
  }
}

void BaseCard::ClearCard() {
  // This loop walks the live list, so an OnRemoveCard override must not add or remove obstacles of
  // this card.
  for (BaseExtra* e : extras) e->OnRemoveCard();
}

// Only unlinks the obstacle; its node remains a child until the obstacle destroys itself.
void BaseCard::RemoveExtra(BaseExtra* extra) { std::erase(extras, extra); }

// The nodes are hidden but not destroyed: they stay under the front face, and the card no longer
// asks or updates them.
void BaseCard::HideAndRemoveAllExtra() {
  for (BaseExtra* e : extras) e->SetActive(false);
  extras.clear();
}

bool BaseCard::IsOnDesk() const {
  const GameDesk* desk = GameDesk::TryInstance();
  return desk && desk->IsOnDesk(this);
}

void BaseCard::DestoryByMatch(BaseCard* top) {
  if (!IsOnDesk()) return;
  const auto snapshot = extras;
  for (BaseExtra* e : snapshot) {
    // An obstacle that answers true has taken over, including any collecting: the base one calls
    // DestoryCollect itself. Later obstacles are not asked.
    if (e->DestoryByMatch(top)) return;
  }
  DestoryCollect(true);
}

void BaseCard::DestoryByGolden() {
  if (!IsOnDesk()) return;
  const auto snapshot = extras;
  for (BaseExtra* e : snapshot) {
    if (e->DestoryByGolden()) return;
  }
  DestoryCollect(false);
}

void BaseCard::DestoryByRocket() {
  if (!IsOnDesk()) return;
  const auto snapshot = extras;
  for (BaseExtra* e : snapshot) {
    if (e->DestoryByRocket()) return;
  }
  DestoryCollect(false);
  // Heard only when no obstacle absorbed the rocket.
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_ui_booster_blitzballlight");
}

void BaseCard::DestoryByColor() {
  if (!IsOnDesk()) return;
  const auto snapshot = extras;
  for (BaseExtra* e : snapshot) {
    if (e->DestoryByColor()) return;
  }
  DestoryCollect(false);
}

void BaseCard::DestoryCollect(bool /*step*/) {
  auto* desk = GameDesk::Instance();
  // When the desk refuses the removal nothing else happens, so a card cannot join the collected
  // pile twice. The later desk updates rely on the card having left.
  if (!desk->RemoveCard(this)) return;
  HandCardSystem::Instance()->FromDeskToRightHandCard(this);
  desk->ClearCard();
  desk->LinkOnce(WorldPosition());
  desk->DestopChanged();
  desk->CalcTopCard(nullptr);
}

}  // namespace summit
