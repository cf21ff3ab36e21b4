#pragma once

namespace summit {

// What a quest asks of the player; stored in the save record and the quest configuration.
enum class QuestType : int {
  CollectNumberCard = 0,
  CollectColorCard = 1,
  CollectSuitCard = 2,
  Play = 3,
  WinGame = 4,
  WinCoins = 5,
  WinGameInScene = 6,
  UseWild = 7,
  UseRocket = 8,
  ClearRope = 9,
  ClearBomb = 10,
  ClearSnake = 11,
  ClearNumberUpDown = 12,
  GetNewStar = 13,
  GetStreak = 14,
  WinRow = 15,
};

}  // namespace summit
