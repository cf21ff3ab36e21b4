/*
 * Turns an obstacle kind into its enumerator's text through a switch that keeps no state.
 */
#include "core/extra_type.h"

namespace summit {

std::string ExtraTypeName(ExtraType type) {
  switch (type) {
    case ExtraType::Batter: return "Batter";
    case ExtraType::GrowBatter: return "GrowBatter";
    case ExtraType::Bomb: return "Bomb";
    case ExtraType::Color: return "Color";
    case ExtraType::Contagion: return "Contagion";
    case ExtraType::Rope: return "Rope";
    case ExtraType::Key: return "Key";
    case ExtraType::Lock: return "Lock";
    case ExtraType::Vine: return "Vine";
    case ExtraType::NumberGrow: return "NumberGrow";
    case ExtraType::Swallowed: return "Swallowed";
    case ExtraType::Clearance: return "Clearance";
    case ExtraType::Skeleton: return "Skeleton";
  }
  // The enumeration has gaps, so a stored 6 or 8 matches no case and comes back as "6" or "8"; a
  // new enumerator needs its own case.
  return std::to_string(static_cast<int>(type));
}

}  // namespace summit
