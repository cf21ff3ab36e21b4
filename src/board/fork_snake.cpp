/*
 * Takes a fork and a snake off the desk as a pair. Collecting either one looks up the first free
 * card of the other kind among the desk's uncovered cards, removes both from the desk and hands
 * them to one sequence on the fork, which destroys both at its end. A card without a partner, or
 * one taken by a booster, spins away alone instead.
 */
#include "board/fork_snake.h"

#include "board/board_distances.h"
#include "board/board_timing.h"
#include "board/desk.h"
#include "board/operating_helper.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

namespace {
// Ten below the eater, so the fork is drawn over the snake it lands on.
constexpr int kEatenOrder = 32667;
constexpr int kEaterOrder = 32677;
constexpr engine::Vec3 kAwayLeft{-5, 8.2f, 0};
constexpr engine::Vec3 kAwayRight{5, 8.2f, 0};

// Spins about the card's own axis by two turns while it moves to `to`.
engine::Tween& SpinAway(engine::Sequence& sequence, BaseCard& card, engine::Vec3 to, float duration, bool join) {
  auto& move = tw::Move(card, to, duration);
  // Appended, the move waits for the steps before it; joined, it runs beside the previous one. The
  // spin is joined either way.
  if (join) {
    sequence.Join(move);
  } else {
    sequence.Append(move);
  }
  auto& spin = tw::Spin(card, {0, 0, 720}, duration).SetRelative();
  sequence.Join(spin);
  return move;
}

// A fork or snake taken off by a booster flies away on its own.
void FlyAwayAlone(BaseCard& card) {
  auto* desk = GameDesk::Instance();
  // If the desk does not remove the card, nothing follows: no flight, no busy time, no Destroy.
  if (!desk->RemoveCard(&card)) return;
  card.SetBoxCollider(false);
  auto& sequence = tw::NewSequence(&card);
  SpinAway(sequence, card, card.WorldPosition() + kAwayRight, T::kBoosterFlyAway, false);
  sequence.OnComplete([&card] {
    card.Destroy();
    auto* table = GameDesk::Instance();
    table->CalcTopCard(nullptr);
    table->DestopChanged();
  });
  desk->AppendBusyTime(T::kBoosterFlyAway);
}
}  // namespace

template <class K>
K* FindPartner() {
  for (BaseCard* card : GameDesk::Instance()->Uppers) {
    if (auto* partner = dynamic_cast<K*>(card); partner && partner->IsFree()) return partner;
  }
  return nullptr;
}
// The template's body is in this source file, so another kind of card needs its own instantiation
// here before other files can link to it.
template ForkCard* FindPartner<ForkCard>();
template SnakeCard* FindPartner<SnakeCard>();

// The card on the collected pile plays no part, so the argument is ignored.
bool ForkCard::CalcClickMatch(const BaseCard*) const { return FindPartner<SnakeCard>() != nullptr; }
bool SnakeCard::CalcClickMatch(const BaseCard*) const { return FindPartner<ForkCard>() != nullptr; }

void ForkCard::DestoryCollect(bool /*step*/) {
  auto* desk = GameDesk::Instance();
  desk->DestopChanged();
  SnakeCard* snake = FindPartner<SnakeCard>();
  if (!snake) {  // only a booster asks without a snake in sight
    FlyAwayAlone(*this);
    return;
  }
  const engine::Vec3 position = WorldPosition();
  if (!desk->RemoveCard(this)) return;
  // Recorded steps are dropped, and no step is added for this pair.
  OperatingHelper::Instance()->ClearStep();
  SetBoxCollider(false);
  snake->SetBoxCollider(false);
  desk->RemoveCard(snake);
  EatSnakeCard(snake);
  desk->LinkOnce(position);
}

void SnakeCard::DestoryCollect(bool /*step*/) {
  auto* desk = GameDesk::Instance();
  desk->DestopChanged();
  ForkCard* fork = FindPartner<ForkCard>();
  if (!fork) {
    FlyAwayAlone(*this);
    return;
  }
  const engine::Vec3 position = WorldPosition();
  if (!desk->RemoveCard(this)) return;
  desk->LinkOnce(position);
  OperatingHelper::Instance()->ClearStep();
  SetBoxCollider(false);
  fork->SetBoxCollider(false);
  desk->RemoveCard(fork);
  fork->EatSnakeCard(this);
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_card_sharkremove");
}

void ForkCard::EatSnakeCard(BaseCard* snake) {
  auto* desk = GameDesk::Instance();
  desk->ClearCard();
  snake->UpdateOrderLayer(kEatenOrder);
  UpdateOrderLayer(kEaterOrder);
  const engine::Vec3 at = snake->WorldPosition();
  // The snake's own flight belongs to the fork's sequence, so both end together.
  auto& sequence = tw::NewSequence(this)
                       .Append(tw::Jump(*this, at, BoardDistance::kEatJumpHeight, 1, T::kEatJump))
                       .AppendCallback([] { GameDesk::Instance()->CalcTopCard(nullptr); });
  // With the snake at (1, 0, 0) the fork leaves for (-4, 8.2, 0) and the snake for (6, 8.2, 0).
  SpinAway(sequence, *this, at + kAwayLeft, T::kEatFlyAway, false);
  SpinAway(sequence, *snake, at + kAwayRight, T::kEatFlyAway, true);
  sequence.OnComplete([this, snake] {
    snake->Destroy();
    Destroy();
    GameDesk::Instance()->DestopChanged();
  });
  // The two exits run side by side, so their time counts once.
  desk->AppendBusyTime(T::kEatJump + T::kEatFlyAway);
}

void ForkCard::DestoryByBooster() { FlyAwayAlone(*this); }
void SnakeCard::DestoryByBooster() { FlyAwayAlone(*this); }

}  // namespace summit
