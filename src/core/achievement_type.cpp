/*
 * Turns an achievement kind into its name by using the value as a table index, with the digits as
 * fallback.
 */
#include "core/achievement_type.h"

#include <array>

namespace summit {

std::string AchievementTypeName(AchievementType type) {
  // The order must follow the enumeration's values: 11 gives "CompeletedLevel", while 19 is past
  // the end and gives "19".
  static constexpr std::array<const char*, 19> kNames{
      "InviteFriend", "HelpFriend",        "AskHelp",          "ClearSuitCard",
      "Play",         "Win",               "WinIn",            "Quest",
      "UseBooster",   "UseWild",           "RowDay",           "CompeletedLevel",
      "CompeletedChapter", "CollectedAllStarsInChapter", "LoginFacebook", "Streaks",
      "Join",         "UseRocket",         "UseSnake"};
  const int value = static_cast<int>(type);
  if (value >= 0 && static_cast<size_t>(value) < kNames.size()) return kNames[static_cast<size_t>(value)];
  return std::to_string(value);
}

}  // namespace summit
