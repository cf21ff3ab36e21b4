#pragma once

#include <string>

namespace summit {

// Kinds of card; stored in level files. Each value names its template "Games/Prefabs/Cards/<name>".
enum class CardType : int {
  Number = 0,
  Wild = 1,
  Color = 2,
  Scarecrow = 3,
  Fork = 4,
  Snake = 5,
  Fox = 10,
  Golden = 11,
  Rocket = 12,
  SellRocket = 13,
  Coin = 14,
  Swallowed = 15,
  Seagull = 16,
};

// The member's name, or the number itself for a value outside the enumeration.
std::string CardTypeName(CardType type);

}  // namespace summit
