/*
 * Keeps the stack of moves that can be taken back and reverses the newest one. AppendStep stamps a
 * step with the link count and streak counters of that moment, so it must run before the move
 * changes them. UndoStep pops the step, whose Undo flies a card back and restores those counters,
 * and isBusy refuses another undo until the flight's callback runs.
 */
#include "board/operating_helper.h"

#include <algorithm>
#include <cmath>

#include "board/board_boosters.h"
#include "board/card_table.h"
#include "board/base_card.h"
#include "board/board_distances.h"
#include "board/board_timing.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/streaks.h"
#include "data/play_stats.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "shell/sound_manager.h"

namespace summit {

namespace tw = engine::tween;

void CardStep::Undo(std::function<void()> action) {
  HandCardSystem::Instance()->FlyRightToLeft(std::move(action));
  OperatingHelper::Instance()->UndoLinkCount(TotalStreaksCount);
  PlayStreaksSystem::Instance()->SetCurrentLink(StreaksGrade, StreaksLevel, RealLinkCount);
}

void MatchStep::Undo(std::function<void()> action) {
  for (BaseCard* card : opening) card->TryOpenCard(false);
  BaseCard* card = HandCardSystem::Instance()->FlyRightCard();
  PlayStreaksSystem::Instance()->SetCurrentLink(StreaksGrade, StreaksLevel, RealLinkCount);
  auto* desk = GameDesk::Instance();
  // With no card to fly, the callback still has to run here; otherwise isBusy would stay true and
  // CanUndo would refuse later undos.
  if (!card) {
    if (action) action();
    return;
  }
  card->SetParent(desk, true);
  tw::Kill(card->MoveId());
  // From its turn on the pile, taken between 0 and 360 degrees, it spins k whole turns home.
  engine::Vec3 euler = card->LocalEuler();
  // fmod keeps the sign, so 450 becomes 90 at once, while -30 stays -30 and needs the added turn
  // to become 330.
  euler.z = std::fmod(euler.z, 360.0f);
  if (euler.z < 0) euler.z += 360.0f;
  card->SetLocalEuler(euler);
  const int turns = card->GetWorld()->LookRandom().Range(3, 5);
  const engine::Vec2 home = card->Config.GetPosition();
  tw::NewSequence(card)
      .Append(tw::Rotate(*card, {0, 0, 360.0f * turns + card->Config.EulerAngles}, BoardTiming::kUndoMatchMove))
      .Join(tw::LocalJump(*card, {home.x, home.y, 0}, BoardDistance::kCollectJump, 1, BoardTiming::kUndoMatchMove))
      .Join(tw::Scale(*card, 1, BoardTiming::kUndoMatchMove))
      .OnComplete([card, action = std::move(action)] {
        card->Initialized();
        auto* table = GameDesk::Instance();
        table->CalcTopCard(nullptr);
        table->DestopChanged();
        if (action) action();
      });
  // The card rejoins the list before it lands, so the loop at the end of UndoStep reaches it too.
  desk->Pokers.push_back(card);
  OperatingHelper::Instance()->UndoLinkCount(TotalStreaksCount);
  desk->AppendBusyTime(BoardTiming::kUndoMatchMove);
}

void OperatingHelper::AppendStep(std::unique_ptr<CardStep> step) {
  auto* streaks = PlayStreaksSystem::Instance();
  step->TotalStreaksCount = TotalStreaksCount;
  step->StreaksGrade = streaks->StreaksGrade;
  step->StreaksLevel = streaks->StreaksLevel;
  step->RealLinkCount = streaks->RealLinkCount;
  TheCardTable().SetUndoButtonVisable(true);
  _cardSteps.push_back(std::move(step));
}

void OperatingHelper::ClearStep() {
  TheCardTable().SetUndoButtonVisable(false);
  _cardSteps.clear();
}

void OperatingHelper::ClearStepOnlyOne() {
  // The size check keeps end() - 1 valid on an empty list; of three steps the older two go and the
  // newest stays.
  if (_cardSteps.size() > 1) _cardSteps.erase(_cardSteps.begin(), _cardSteps.end() - 1);
  TheCardTable().SetUndoButtonVisable(!_cardSteps.empty());
}

bool OperatingHelper::CanUndo() const {
  const auto* desk = GameDesk::Instance();
  return !_cardSteps.empty() && !desk->IsAnimionBusy() && !desk->IsBusyHandBusy() && !isBusy;
}

bool OperatingHelper::UndoStep() {
  if (!CanUndo()) return false;
  // Set before Undo, because the callback may run inside that call; set afterwards, it would never
  // be cleared.
  isBusy = true;
  PlayStats::CountUndo();
  std::unique_ptr<CardStep> step = std::move(_cardSteps.back());
  _cardSteps.pop_back();
  step->Undo([this] { isBusy = false; });
  TheCardTable().SetUndoButtonVisable(!_cardSteps.empty());
  const bool match = step->IsMatch();
  // Walks a copy, so a card's Undo may change Pokers without breaking the loop.
  for (BaseCard* card : std::vector<BaseCard*>(GameDesk::Instance()->Pokers)) card->Undo(match);
  return true;
}

// Advances the run as well as returning it: from 13 with a factor of 2 it returns 15, while the
// sound stops at number 14.
int OperatingHelper::GetLink() {
  TotalStreaksCount += TheBoosters().MultipleStreaks();
  const int sound = std::min(TotalStreaksCount, 14);
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_card_tripeaks" + std::to_string(sound));
  return TotalStreaksCount;
}

void OperatingHelper::UndoLinkCount(int count) {
  // The coins are worked out from the count still in force, so this must come before the count is
  // replaced.
  PlayStreaksSystem::Instance()->UndoStreakCoin(TotalStreaksCount);
  TotalStreaksCount = count;
}

}  // namespace summit
