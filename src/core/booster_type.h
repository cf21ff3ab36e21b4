#pragma once

#include <string>

namespace summit {

// Every kind of commodity the player can hold; the values are stored and configured.
enum class BoosterType : int {
  None = -1,
  FreePlay = 0,
  Coins = 1,
  Wild = 2,
  Rocket = 3,
  FreeWheelPlay = 4,
  FreeSlotsPlay = 5,
  UnlimitedPlay = 6,
  ExpiredPlay = 7,
  BuyStep = 100,
  Undo = 101,
  Poker = 102,
  DoubleStar = 103,
  World = 104,
  ClubStore = 110,
  CoinBank = 111,
  WildEvent = 120,
  UnlimitedDoubleStar = 121,
  GuessGame = 122,
  RandomBooster = 599,
  FullFlip = 600,
  MultipleStreaks = 601,
  BellaBlessing = 602,
  BurnRope = 603,
  SnakeEliminate = 604,
  BombEliminate = 605,
  NumberGrowEliminate = 606,
  CheeseTactics = 607,
  VineEliminate = 608,
  BatterEliminate = 609,
  ColorEliminate = 610,
  LockEliminate = 611,
  DoubleSeagull = 612,
  NOContagion = 613,
  NOSkeleton = 614,
};

// The member's name, or the number itself for a value outside the enumeration.
std::string BoosterTypeName(BoosterType type);

// Whether a kind may be offered on the booster bar, in a pick or as a prize: every kind but the
// level boosters 606 to 614, which this game does not play. Units of them are kept and shown in
// the bag.
bool IsOfferedBooster(BoosterType type);

}  // namespace summit
