/*
 * Counts a bomb down on an uncovered desk card and loses the level when the time runs out, unless
 * the card is taken first. Update drives the count and calls LifeStep, LifeUpdate and LifeOver in
 * that order within one frame. The removal methods clear `playing` before anything else, so the
 * count stops before the card leaves. They then take the card off the desk and hand it to
 * RemoveAnimtor, which drops and destroys it.
 */
#include "obstacles/bomb_extra.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "board/base_card.h"
#include "board/board_distances.h"
#include "board/board_timing.h"
#include "board/desk.h"
#include "board/operating_helper.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "core/quest_reports.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

namespace {
constexpr engine::Vec3 kOnCard{0, 1, 0};
constexpr engine::Vec3 kFallBy{1.5f, -6, 0};

void PlaySound(const char* path) { SoundManager::Instance()->PlaySound(path); }
void ReportCleared() { TheQuests().DoQuest(QuestType::ClearBomb, 1); }
}  // namespace

TimeExtra::TimeExtra(std::string name) : DebuffExtra(std::move(name)) { EnableUpdate(); }

// The count starts from Index, so a subclass that fixes its own length must set Index before
// calling this.
void TimeExtra::StartInitialized() {
  playing = true;
  TimeStep = static_cast<float>(Index);
}

void TimeExtra::Update(float dt) {
  if (!IsRunning() || TimeStep < 0) return;
  const GameDesk* desk = GameDesk::TryInstance();
  if (!desk || !baseCard || !desk->IsUpper(baseCard)) return;  // covered: the count waits
  if (!desk->IsPlaying || desk->IsGameOver) return;  // it counts only while the level is being played
  if (const auto* gm = GameManager::TryInstance(); gm && (gm->FrontDialog() || gm->ShownMessageBox())) return;  // nor behind a dialog
  const float old = TimeStep;
  TimeStep = old - dt;
  // Compares whole seconds, so the step fires once per change: 12.01 to 11.99 gives a step showing
  // 11. From 0.01 to -0.01 both truncate to zero, so the end comes without a further step.
  if (std::trunc(old) != std::trunc(TimeStep)) LifeStep();
  LifeUpdate();
  if (TimeStep <= 0) LifeOver();
}

BombExtra::BombExtra() : TimeExtra("BombExtra") {
  AddPicture("Games/Extras/bomb", {1.15f, 1.15f});
  txtTime = AddNew<engine::Node>("txtTime");
  engine::Label label;
  label.text = "30";
  label.fontSize = 0.42f;
  label.bold = true;
  label.outline = 0.04f;
  txtTime->label = label;
  txtTime->layer = engine::SortingLayer::Card;
  txtTime->SetLocalPosition({0, -0.08f, 0});
  mesh = txtTime;
}

void BombExtra::StartInitialized() {
  SetLocalPosition(kOnCard);
  Index = static_cast<int>(T::kBombSeconds);  // whatever the level file says
  TimeExtra::StartInitialized();
}

void BombExtra::UpdateOrderLayer(int zIndex, int index) {
  TimeExtra::UpdateOrderLayer(zIndex, index);
  txtTime->layer = engine::SortingLayer::Card;
  // The label is a node of its own and gets its order here: a card at 40 puts the digits at 45.
  txtTime->order = zIndex + 5;
}

void BombExtra::LifeStep() {
  engine::SetText(txtTime, std::to_string(static_cast<int>(std::trunc(TimeStep))));
  PlaySound("Sounds/effect/effect_card_boomclick");
}

void BombExtra::LifeOver() {
  playing = false;  // the level ends once
  spdlog::error("......Game Over.: a bomb went off, so the level is lost");
  PlaySound("Sounds/effect/effect_card_boom");
  auto* desk = GameDesk::Instance();
  // A level that is already over keeps its outcome; the flag is set only when the bomb is what
  // ends it.
  if (!desk->IsGameOver) desk->BombWentOff = true;
  desk->GiveUp();
}

void BombExtra::RemoveAnimtor(std::function<void()> action) {
  BaseCard* card = baseCard;
  card->SetPokerFaceAllShow();
  auto* world = card->GetWorld();
  // A random vector no longer than 1 times 1080 degrees: up to three turns about a random axis,
  // added to the present rotation.
  const engine::Vec3 tumble = world->LookRandom().InsideUnitSphere() * (360.0f * 3);
  tw::Spin(*card, tumble, T::kBombFallSpin).SetRelative();
  // Off the bottom of the screen; with less motion a short drop, fading out.
  const bool reduced = PlayerSettings::IsReducedMotion();
  if (reduced) tw::Fade(*card, 0, T::kBombFall);
  const engine::Vec3 fall = reduced ? engine::Vec3{0, -BoardDistance::kReducedTravel, 0} : kFallBy;
  // The callback holds the card, not the bomb, because Defuse may have destroyed the bomb before
  // the fall ends. `action` runs while the card still exists.
  tw::Move(*card, WorldPosition() + fall, T::kBombFall).OnComplete([card, action = std::move(action)] {
    if (action) action();
    card->Destroy();
  });
}

// Detaches before destroying, so that the card does not keep an extra that is going away.
void BombExtra::Defuse() {
  if (baseCard) baseCard->RemoveExtra(this);
  Destroy();
}

bool BombExtra::DestoryByGolden() {
  playing = false;
  BaseCard* card = baseCard;
  auto* desk = GameDesk::Instance();
  desk->RemoveCard(card);
  // Read before the flight, since FlyTopCard runs its callback at once when the pile has no card
  // to give.
  const engine::Vec3 at = card->WorldPosition();
  FlyTopCard([this] {
    auto* table = GameDesk::Instance();
    table->ClearCard();
    table->DestopChanged();
    ReportCleared();
    Defuse();
    RemoveAnimtor({});
    table->CalcTopCard(nullptr);
  });
  desk->LinkOnce(at);
  return true;
}

bool BombExtra::DestoryByRocket() {
  playing = false;
  BaseCard* card = baseCard;
  auto* desk = GameDesk::Instance();
  // When the desk does not give up the card, the hit still counts as handled, but nothing falls
  // and no quest progress is reported.
  if (!desk->RemoveCard(card)) return true;
  desk->ClearCard();
  desk->CalcTopCard(nullptr);
  OperatingHelper::Instance()->ClearStep();
  desk->LinkOnce(card->WorldPosition());
  Defuse();
  RemoveAnimtor([] { GameDesk::Instance()->DestopChanged(); });
  ReportCleared();
  return true;
}

void BombExtra::DestoryByBooster() {
  playing = false;
  BaseCard* card = baseCard;
  auto* desk = GameDesk::Instance();
  if (!desk->RemoveCard(card)) return;
  desk->ClearCard();
  desk->CalcTopCard(nullptr);
  OperatingHelper::Instance()->ClearStep();
  desk->LinkOnce(card->WorldPosition());
  RemoveAnimtor([] { GameDesk::Instance()->DestopChanged(); });  // the bomb goes with its card
  ReportCleared();
}

}  // namespace summit
