/*
 * Gives the level boosters their effects and registers their classes. Those that act at the start
 * change the desk cards in OnStart, then show the banner and call the action, which lets the
 * manager's start queue go on. BurnRopeBooster acts from OpenPoker instead, which the manager
 * calls after desk changes. RegisterBoosterClasses has to run before the manager can create one of
 * them by type.
 */
#include "boosters/level_boosters.h"

#include "board/board_timing.h"
#include "board/desk.h"
#include "board/fork_snake.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "boosters/booster_manager.h"
#include "obstacles/bomb_extra.h"
#include "obstacles/rope_extra.h"

namespace summit {

namespace {
constexpr const char* kBurn = "BurnRope";

// The banner, then the start goes on.
void Announce(BaseBooster& booster, const std::function<void()>& action) {
  booster.ShowEffectEveryOnce();
  // Called at once, without waiting for the banner to end. The action is empty when the booster
  // comes from the bar.
  if (action) action();
}

void ForEachDeskCard(const std::function<void(BaseCard&)>& fn) {
  // Walks a copy of Pokers, because fn may take cards off the desk and change the list during the
  // loop.
  for (BaseCard* card : std::vector<BaseCard*>(GameDesk::Instance()->Pokers)) fn(*card);
}

template <class T>
void Add(BoosterType type) {
  BoosterClasses::Table()[type] = [] { return std::make_unique<T>(); };
}
}  // namespace

void FullFlipBooster::OnStart(std::function<void()> action) {
  ForEachDeskCard([](BaseCard& card) { card.TryOpenCard(true); });
  OperatingHelper::Instance()->ClearStep();
  Announce(*this, action);
}

void MultipleStreaksBooster::OnStart(std::function<void()> action) { Announce(*this, action); }

void BellaBlessingBooster::OnStart(std::function<void()> action) { Announce(*this, action); }

// Only PutBooster calls this, after OnStart; the level start path does not, so no second card is
// added there.
void BellaBlessingBooster::OnPut() { HandCardSystem::Instance()->AppendSpecialCard(HandConfig::GetBella().Random()); }

bool BurnRopeBooster::OpenPoker() {
  // Returning false keeps the banner from showing when there is no web to burn.
  if (GameDesk::Instance()->GetExtras<RopeExtra>().empty()) return false;
  Invoke(kBurn, BoardTiming::kBurnRopeDelay, [] {
    if (!IsLevelPlaying()) return;
    // The webs open now: a card uncovered meanwhile loses its web too.
    for (RopeExtra* rope : GameDesk::Instance()->GetExtras<RopeExtra>()) rope->DestoryByBooster();
  });
  return true;
}

void SnakeEliminateBooster::OnStart(std::function<void()> action) {
  ForEachDeskCard([](BaseCard& card) {
    if (dynamic_cast<ForkCard*>(&card) || dynamic_cast<SnakeCard*>(&card)) card.DestoryByBooster();
  });
  Announce(*this, action);
}

void BombEliminateBooster::OnStart(std::function<void()> action) {
  ForEachDeskCard([](BaseCard& card) {
    if (BombExtra* bomb = card.GetExtra<BombExtra>()) bomb->DestoryByBooster();
  });
  Announce(*this, action);
}

void RegisterBoosterClasses() {
  Add<FullFlipBooster>(BoosterType::FullFlip);
  Add<MultipleStreaksBooster>(BoosterType::MultipleStreaks);
  Add<BellaBlessingBooster>(BoosterType::BellaBlessing);
  Add<BurnRopeBooster>(BoosterType::BurnRope);
  Add<SnakeEliminateBooster>(BoosterType::SnakeEliminate);
  Add<BombEliminateBooster>(BoosterType::BombEliminate);
}

}  // namespace summit
