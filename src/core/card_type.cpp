/*
 * Turns a card kind into its enumerator's text through a switch that keeps no state.
 */
#include "core/card_type.h"

namespace summit {

std::string CardTypeName(CardType type) {
  switch (type) {
    case CardType::Number: return "Number";
    case CardType::Wild: return "Wild";
    case CardType::Color: return "Color";
    case CardType::Scarecrow: return "Scarecrow";
    case CardType::Fork: return "Fork";
    case CardType::Snake: return "Snake";
    case CardType::Fox: return "Fox";
    case CardType::Golden: return "Golden";
    case CardType::Rocket: return "Rocket";
    case CardType::SellRocket: return "SellRocket";
    case CardType::Coin: return "Coin";
    case CardType::Swallowed: return "Swallowed";
    case CardType::Seagull: return "Seagull";
  }
  // Values no case names end up here, such as 7, which gives "7"; a new enumerator needs its own
  // case.
  return std::to_string(static_cast<int>(type));
}

}  // namespace summit
