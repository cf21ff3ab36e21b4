#include "board/number_card.h"

#include <cstdlib>

#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"

namespace summit {

bool NumberCard::Matches(int top, int card) {
  return std::abs(top - card) == 1 || (top == 12 && card == 0) || (top == 0 && card == 12);
}

bool NumberCard::CalcClickMatch(const BaseCard* top) const {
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
  const bool cleared = desk->CalcTopCard(&opened);
  if (!cleared && step && !desk->IsGameOver) {  // once the level is won nothing is taken back
    // Only the cards this one was covering turn back when the match is undone.
    std::erase_if(opened, [&](BaseCard* card) { return !engine::Overlaps(box, card->GetBox()); });
    OperatingHelper::Instance()->AppendStep(std::make_unique<MatchStep>(std::move(opened)));
  }
  desk->DestopChanged();
  desk->LinkOnce(position);
}

}  // namespace summit
