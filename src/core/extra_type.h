#pragma once

#include <string>

namespace summit {

// Kinds of obstacle; stored in level files. Each value names its template "Games/Extras/<name>".
enum class ExtraType : int {
  Batter = 1,
  GrowBatter = 2,
  Bomb = 3,
  Color = 4,
  Contagion = 5,
  Rope = 7,
  Key = 9,
  Lock = 10,
  Vine = 13,
  NumberGrow = 14,
  Swallowed = 16,
  Clearance = 21,
  Skeleton = 22,
};

// The member's name, or the number itself for a value outside the enumeration.
std::string ExtraTypeName(ExtraType type);

}  // namespace summit
