/*
 * Decides when number cards match and moves collected number and coin cards to the collected pile.
 * A number card can record a step with the cards it uncovered, so that the match can be undone. A
 * coin card pays its purse at once and clears the recorded steps instead. Both leave the desk
 * before it works out anew which cards are uncovered.
 */
#include "board/number_card.h"

#include <cstdlib>

#include "board/card_table.h"
#include "board/effects.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "board/streaks.h"
#include "data/dadidirud_data.h"
#include "shell/sound_manager.h"

namespace summit {

// Numbers run in a ring from 0 to 12: 5 matches 4 and 6 but not 5, and 12 and 0 match each other.
bool NumberCard::Matches(int top, int card) {
  return std::abs(top - card) == 1 || (top == 12 && card == 0) || (top == 0 && card == 12);
}

bool NumberCard::CalcClickMatch(const BaseCard* top) const {
  // The cast gives null for an empty pile or another kind of card, and neither matches.
  const auto* number = dynamic_cast<const NumberCard*>(top);
  return number && Matches(number->GetNumber(), GetNumber());
}

void NumberCard::SetFontSprite(bool state, int index) {
  FrontPoker->UpdateNumber(index);
  BaseCard::SetFontSprite(state, index);
}

void NumberCard::DestoryCollect(bool step) {
  auto* desk = GameDesk::Instance();
  const engine::OrientedBox box = GetBox();  // where it lay, before it starts to fly
  const engine::Vec3 position = WorldPosition();
  desk->RemoveCard(this);
  desk->ClearCard();
  HandCardSystem::Instance()->FromDeskToRightHandCard(this);
  std::vector<BaseCard*> opened;
  // Runs after RemoveCard, since this card would otherwise still cover those below.
  const bool cleared = desk->CalcTopCard(&opened);
  if (!cleared && step && !desk->IsGameOver) {  // once the level is won nothing is taken back
    // Only the cards this one was covering turn back when the match is undone.
    std::erase_if(opened, [&](BaseCard* card) { return !engine::Overlaps(box, card->GetBox()); });
    OperatingHelper::Instance()->AppendStep(std::make_unique<MatchStep>(std::move(opened)));
  }
  desk->DestopChanged();
  desk->LinkOnce(position);
}

CoinCard::CoinCard() {
  engine::Node* coin = FrontPoker->AddNew<engine::Node>("imgCoin");
  engine::Sprite sprite;
  sprite.image = "ui/coin";
  sprite.size = {0.62f, 0.62f};
  coin->sprite = sprite;
  coin->layer = engine::SortingLayer::Card;
  coin->SetLocalPosition({0, -0.62f, 0});
  FrontPoker->ornaments.push_back(coin);
}

void CoinCard::StartInitialized() { SoundManager::Instance()->PlaySound("Sounds/effect/effect_card_wildcard"); }

int64_t CoinCard::Purse(int link) {
  const LevelInfoData* info = TheCardTable().LevelInfo();
  const int64_t ticket = info ? info->LevelTicketCoins : 0;
  // Whole-number division: a ticket of 101 adds 50. Without level info the ticket counts as 0.
  return PlayStreaksSystem::Instance()->GetNumber(link - 1) + ticket / 2;
}

void CoinCard::DestoryCollect(bool /*step*/) {
  auto* desk = GameDesk::Instance();
  desk->RemoveCard(this);
  const int64_t amount = Purse(OperatingHelper::Instance()->GetLink());
  auto* streaks = PlayStreaksSystem::Instance();
  streaks->StreaksCoins += amount;
  // Placed before the card starts its flight, so the coins appear where it lay.
  TheEffects().CreateCoinEffect(WorldPosition(), amount, 1);
  DadidirudData::Instance()->AddMoney(amount);
  streaks->StreaksOnce();
  HandCardSystem::Instance()->FromDeskToRightHandCard(this);
  desk->ClearCard();
  desk->DestopChanged();
  desk->CalcTopCard(nullptr);
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_ui_dailybonus_total");
  OperatingHelper::Instance()->ClearStep();
}

}  // namespace summit
