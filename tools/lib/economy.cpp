#include "lib/economy.h"

#include <algorithm>

#include "board/streaks.h"

namespace content {

int64_t PlayEarnings(const summit::LevelInfoData& info, const PlayResult& play, int drawPileSize) {
  constexpr int kLinksPerGrade = 5, kPaidGrades = 3;
  int64_t coins = 0;
  int grades = 0;
  for (int run : play.runs) {
    for (int link = 1; link <= run; ++link) coins += summit::PlayStreaksSystem::GetNumber(&info, link);
    for (int g = 0; g < run / kLinksPerGrade; ++g) {
      ++grades;
      if (grades <= kPaidGrades && grades <= static_cast<int>(info.StreaksNodeRewardCoin.size())) {
        coins += info.StreaksNodeRewardCoin[static_cast<size_t>(grades - 1)];
      }
    }
  }
  if (play.won) {
    const int left = std::max(0, drawPileSize - 1 - play.draws);
    for (int i = 0; i < left; ++i) coins += summit::PlayStreaksSystem::GetNumber(&info, i);
    coins += info.CompletionCoin;
  }
  return coins;
}

}  // namespace content
