#pragma once

#include <string>

namespace summit {

// What an achievement counts; stored and configured as its integer value.
enum class AchievementType : int {
  InviteFriend = 0,
  HelpFriend = 1,
  AskHelp = 2,
  ClearSuitCard = 3,
  Play = 4,
  Win = 5,
  WinIn = 6,
  Quest = 7,
  UseBooster = 8,
  UseWild = 9,
  RowDay = 10,
  CompeletedLevel = 11,
  CompeletedChapter = 12,
  CollectedAllStarsInChapter = 13,
  LoginFacebook = 14,
  Streaks = 15,
  Join = 16,
  UseRocket = 17,
  UseSnake = 18,
};

// The member's name, or the number itself for a value outside the enumeration.
std::string AchievementTypeName(AchievementType type);

}  // namespace summit
