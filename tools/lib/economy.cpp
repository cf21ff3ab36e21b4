#include "lib/economy.h"

#include <algorithm>

#include "board/streaks.h"
#include "lib/game_deal.h"
#include "lib/sweep.h"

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

IslandRun PlayIsland(const std::string& assets, int island, int64_t startCoins, int tries) {
  IslandRun run;
  run.coins = run.lowest = startCoins;
  unsigned long long seed = 1;
  for (int level = 20 * (island - 1) + 1; level <= 20 * island; ++level) {
    const auto text = ReadFile(EconomicsPath(assets, level));
    std::string error;
    const auto info = text ? summit::LevelInfoData::Parse(*text, error) : std::nullopt;
    if (!info) {
      run.affordable = false;
      return run;
    }
    for (int attempt = 0; attempt < tries; ++attempt) {
      if (run.coins < info->LevelTicketCoins) {
        run.affordable = false;
        return run;
      }
      run.coins -= info->LevelTicketCoins;
      run.lowest = std::min(run.lowest, run.coins);
      const auto deal = DealFromGame({assets, island, level, seed++, false});
      if (!deal) {
        run.affordable = false;
        return run;
      }
      const auto play = PlayHeuristic(*deal);
      ++run.plays;
      run.coins += PlayEarnings(*info, play, static_cast<int>(deal->draw.size()));
      if (play.won) {
        ++run.won;
        break;
      }
    }
  }
  return run;
}

}  // namespace content
