/*
 * Runs two short-lived effects that take cards off the desk by themselves, and registers what
 * boosters are built from. BoosterManager::AppendNormalBooster creates an effect and calls
 * OnStart, then OnInit, which holds taps and schedules the first AutoRemove. From there AutoRemove
 * drives a chain that takes at most one card per round and leads to the next round. The rocket
 * effect looks for targets afresh each time, while the colour effect works down a list gathered at
 * the start.
 */
#include "boosters/booster_effects.h"

#include <algorithm>
#include <cmath>

#include "board/board_timing.h"
#include "board/desk.h"
#include "board/fork_snake.h"
#include "board/hand_piles.h"
#include "board/number_card.h"
#include "board/operating_helper.h"
#include "boosters/booster_buttons.h"
#include "boosters/booster_manager.h"
#include "boosters/level_boosters.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

namespace {
constexpr const char* kAutoRemove = "AutoRemove";

void HoldTaps() { BoosterManager::Instance()->HoldTaps(); }
void ReleaseTaps() { BoosterManager::Instance()->ReleaseTaps(); }

template <class K>
int CountOpen(const std::vector<BaseCard*>& uppers) {
  return static_cast<int>(std::count_if(uppers.begin(), uppers.end(), [](const BaseCard* c) { return dynamic_cast<const K*>(c); }));
}

BaseCard* PickOne(std::vector<BaseCard*>& cards, engine::World& world) {
  // Needs a non-empty list, which both callers check first. The card is also erased from the
  // caller's list, and that is how ColorMatchBooster works through freeTops.
  const int i = world.PlayRandom().Range(0, static_cast<int>(cards.size()));
  BaseCard* card = cards[static_cast<size_t>(i)];
  cards.erase(cards.begin() + i);
  return card;
}
}  // namespace

void RocketBooster::OnInit(int number) {
  Number = number;
  OperatingHelper::Instance()->ClearStep();
  LaserCount = kRockets;
  HoldTaps();
  Invoke(kAutoRemove, T::kBoosterStartDelay, [this] { AutoRemove(); });
}

bool RocketBooster::IsMatch(const BaseCard* card) const {
  if (!card) return false;
  const auto& uppers = GameDesk::Instance()->Uppers;
  // With 1 fork and 2 snakes open, the fork matches (2 >= 1) and the snakes do not (1 >= 2); with
  // 2 of each, both kinds match.
  if (dynamic_cast<const ForkCard*>(card)) return CountOpen<SnakeCard>(uppers) >= CountOpen<ForkCard>(uppers);
  if (dynamic_cast<const SnakeCard*>(card)) return CountOpen<ForkCard>(uppers) >= CountOpen<SnakeCard>(uppers);
  return dynamic_cast<const NumberCard*>(card) != nullptr;
}

void RocketBooster::AutoRemove() {
  if (!IsLevelPlaying()) return;
  auto* desk = GameDesk::Instance();
  std::vector<BaseCard*> targets;
  for (BaseCard* card : desk->Uppers) {
    if (IsMatch(card)) targets.push_back(card);
  }
  // LaserCount drops by one per launch, so the seventh rocket leaves 0 and the round after its
  // landing ends here.
  if (LaserCount <= 0 || targets.empty()) {
    desk->DestopChanged();
    ReleaseTaps();
    Destroy();
    return;
  }
  Launch(PickOne(targets, *GetWorld()));
}

void RocketBooster::Launch(BaseCard* target) {
  auto& resources = GetWorld()->GetResources();
  std::unique_ptr<engine::Node> made = resources.Instantiate(kRocketTemplate);
  // Without a template a bare node flies instead, because the end of its flight is what leads to
  // the next round.
  if (!made) made = std::make_unique<engine::Node>("rocket");
  engine::Node* rocket = AddChild(std::move(made));
  const engine::Vec3 from = HandCardSystem::Instance()->_RightHandGroup->WorldPosition();
  const engine::Vec3 to = target->WorldPosition();
  rocket->SetWorldPosition(from);
  // Its nose (local up) points at the target.
  const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265f - 90.0f;
  // atan2 measures from the x axis but the nose is on the y axis, hence the 90 taken off: a target
  // straight above gives 90 - 90 = 0, one to the right 0 - 90 = -90.
  rocket->SetLocalEuler({0, 0, degrees});
  tw::Move(*rocket, to, T::kRocketFlight).OnComplete([this, rocket, target] {
    rocket->Destroy();
    // Nothing else takes cards while the rockets fly; a level that ended meanwhile keeps its desk.
    if (IsLevelPlaying() && GameDesk::Instance()->IsUpper(target)) target->DestoryByRocket();
    // Called whether or not the target was hit, so a rocket whose target had gone is still spent.
    AutoRemove();
  });
  LaserCount -= 1;
}

void ColorMatchBooster::OnStart(std::function<void()> action) {
  if (action) action();
}

bool ColorMatchBooster::IsMatch(const BaseCard* card) const {
  return dynamic_cast<const NumberCard*>(card) && card->GetColor() == Number;
}

void ColorMatchBooster::OnInit(int number) {
  Number = number;
  OperatingHelper::Instance()->ClearStep();
  freeTops.clear();
  for (BaseCard* card : GameDesk::Instance()->Uppers) {
    // The list is fixed here: a matching card uncovered later by these removals is not added.
    if (IsMatch(card)) freeTops.push_back(card);
  }
  HoldTaps();
  Invoke(kAutoRemove, T::kBoosterStartDelay, [this] { AutoRemove(); });
}

void ColorMatchBooster::AutoRemove() {
  auto* desk = GameDesk::Instance();
  // A target taken some other way meanwhile is passed over.
  std::erase_if(freeTops, [desk](BaseCard* card) { return !desk->IsOnDesk(card); });
  if (IsLevelPlaying() && !freeTops.empty()) {
    PickOne(freeTops, *GetWorld())->DestoryByColor();
    // Three targets take three steps, and a fourth call finds the list empty and reports the desk
    // change once for them all.
    Invoke(kAutoRemove, T::kColorMatchStep, [this] { AutoRemove(); });
    return;
  }
  if (IsLevelPlaying()) {
    desk->DestopChanged();
    HandCardSystem::Instance()->CheckRightHandCard({});
    OperatingHelper::Instance()->ClearStep();
  }
  // Also reached when the level has ended, so the hold taken in OnInit is let go then too.
  Finish();
}

void ColorMatchBooster::Finish() {
  ReleaseTaps();
  CancelInvoke(kAutoRemove);
  Destroy();
}

void RegisterBoosterTemplates(engine::World& world) {
  RegisterBoosterClasses();
  world.GetResources().RegisterTemplate(IBoosterUI::kTemplate, [] { return std::make_unique<IBoosterUI>(); });
  world.GetResources().RegisterTemplate(RocketBooster::kRocketTemplate, [] {
    auto rocket = std::make_unique<engine::Node>("rocket");
    engine::Sprite sprite;
    sprite.image = RocketBooster::kRocketTemplate;
    sprite.size = {0.55f, 1.1f};
    rocket->sprite = sprite;
    rocket->layer = engine::SortingLayer::Scene;
    return rocket;
  });
}

}  // namespace summit
