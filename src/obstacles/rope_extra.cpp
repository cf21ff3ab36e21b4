/*
 * Clears a cobweb from its card in the ways a match, a golden card, a rocket or a booster calls
 * for. The routes differ in whether a collected card is used up first and whether the desk card is
 * collected too. They all end in RemoveAnimtor, which is why quest progress is counted there and
 * nowhere else.
 */
#include "obstacles/rope_extra.h"

#include "board/base_card.h"
#include "board/board_timing.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "engine/tween.h"
#include "core/quest_reports.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

RopeExtra::RopeExtra() : DebuffExtra("RopeExtra") {
  // A tenth wider and 2% taller than the card, so the web reaches past its edges.
  AddPicture("Games/Extras/cobweb", {BaseCard::PokerWidth * 1.1f, BaseCard::PokerHeight * 1.02f});
}

void RopeExtra::RemoveAnimtor(std::function<void()> action) {
  tw::NewSequence(this)
      .Append(tw::Fade(*this, 0, T::kRopeFade))
      .Join(tw::Scale(*this, 2, T::kRopeFade))
      .OnComplete([action = std::move(action)] {
        // Counted before `action`, which destroys the rope in the callers here.
        TheQuests().DoQuest(QuestType::ClearRope, 1);
        if (action) action();
      });
}

bool RopeExtra::DestoryByMatch(BaseCard* /*card*/) {
  BaseCard* card = baseCard;
  GameDesk::Instance()->LinkOnce(card->WorldPosition());
  card->RemoveExtra(this);
  // The web starts to burn only when the flying card arrives; `burning_` then keeps a booster from
  // starting it twice.
  FlyTopCard([this] { DestoryByBooster(); });
  return true;
}

bool RopeExtra::DestoryByGolden() {
  BaseCard* card = baseCard;
  auto* desk = GameDesk::Instance();
  desk->RemoveCard(card);
  desk->LinkOnce(card->WorldPosition());
  card->RemoveExtra(this);
  FlyTopCard([this, card] {
    RemoveAnimtor([this] { Destroy(); });
    // FlyTopCard has already taken the old top card off the pile, so the desk card joins the pile
    // after it has gone.
    HandCardSystem::Instance()->FromDeskToRightHandCard(card);
    GameDesk::Instance()->CalcTopCard(nullptr);
  });
  return true;
}

bool RopeExtra::DestoryByRocket() {
  BaseCard* card = baseCard;
  GameDesk::Instance()->LinkOnce(card->WorldPosition());
  // The routes that fly a card get this from FlyTopCard; the rocket flies none and must clear the
  // undo steps itself.
  OperatingHelper::Instance()->ClearStep();
  card->RemoveExtra(this);
  RemoveAnimtor([this] {
    Destroy();
    GameDesk::Instance()->DestopChanged();
  });
  return true;
}

void RopeExtra::DestoryByBooster() {
  if (burning_) return;  // it stays on its card while it fades: asked again, it burns once
  burning_ = true;
  RemoveAnimtor([this] {
    baseCard->RemoveExtra(this);
    Destroy();
    GameDesk::Instance()->DestopChanged();
  });
}

}  // namespace summit
