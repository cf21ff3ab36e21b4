/*
 * Gives booster kinds a printable name and decides which kinds may be offered. The two functions
 * are independent and keep no state; LevelConfig::GetInsideBoosters uses the second one to filter
 * its list.
 */
#include "core/booster_type.h"

#include <string>

namespace summit {

std::string BoosterTypeName(BoosterType type) {
  using B = BoosterType;
  // There is no default case, so a compiler that checks enumeration switches can point out a kind
  // without a name. Values that match no case drop to the return below and come out as digits.
  switch (type) {
    case B::None: return "None";
    case B::FreePlay: return "FreePlay";
    case B::Coins: return "Coins";
    case B::Wild: return "Wild";
    case B::Rocket: return "Rocket";
    case B::FreeWheelPlay: return "FreeWheelPlay";
    case B::FreeSlotsPlay: return "FreeSlotsPlay";
    case B::UnlimitedPlay: return "UnlimitedPlay";
    case B::ExpiredPlay: return "ExpiredPlay";
    case B::BuyStep: return "BuyStep";
    case B::Undo: return "Undo";
    case B::Poker: return "Poker";
    case B::DoubleStar: return "DoubleStar";
    case B::World: return "World";
    case B::ClubStore: return "ClubStore";
    case B::CoinBank: return "CoinBank";
    case B::WildEvent: return "WildEvent";
    case B::UnlimitedDoubleStar: return "UnlimitedDoubleStar";
    case B::GuessGame: return "GuessGame";
    case B::RandomBooster: return "RandomBooster";
    case B::FullFlip: return "FullFlip";
    case B::MultipleStreaks: return "MultipleStreaks";
    case B::BellaBlessing: return "BellaBlessing";
    case B::BurnRope: return "BurnRope";
    case B::SnakeEliminate: return "SnakeEliminate";
    case B::BombEliminate: return "BombEliminate";
    case B::NumberGrowEliminate: return "NumberGrowEliminate";
    case B::CheeseTactics: return "CheeseTactics";
    case B::VineEliminate: return "VineEliminate";
    case B::BatterEliminate: return "BatterEliminate";
    case B::ColorEliminate: return "ColorEliminate";
    case B::LockEliminate: return "LockEliminate";
    case B::DoubleSeagull: return "DoubleSeagull";
    case B::NOContagion: return "NOContagion";
    case B::NOSkeleton: return "NOSkeleton";
  }
  return std::to_string(static_cast<int>(type));
}

bool IsOfferedBooster(BoosterType type) {
  const int value = static_cast<int>(type);
  // Shuts out the whole run of values from NumberGrowEliminate to NOSkeleton, both ends included,
  // so a kind numbered between them is excluded too. None gets no special treatment here;
  // GetInsideBoosters turns it away itself.
  return value < static_cast<int>(BoosterType::NumberGrowEliminate) || value > static_cast<int>(BoosterType::NOSkeleton);
}

}  // namespace summit
