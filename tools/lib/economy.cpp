/*
 * Simulates a player's coin balance over a run of levels. PlayLevels pays a level's ticket, has
 * the game deal the level, lets PlayAs choose the solver that plays it and adds what PlayEarnings
 * makes of the result. One balance carries over from try to try and from island to island.
 */
#include "lib/economy.h"

#include <algorithm>

#include "board/streaks.h"
#include "lib/game_deal.h"
#include "lib/players.h"
#include "lib/sweep.h"

namespace content {

int64_t LeftCardsPayout(const summit::LevelInfoData& info, int left) {
  int64_t coins = 0;
  for (int i = 0; i < left; ++i) coins += summit::PlayStreaksSystem::GetNumber(&info, i);
  return coins;
}

int64_t PlayEarnings(const summit::LevelInfoData& info, const PlayResult& play, int drawPileSize) {
  constexpr int kLinksPerGrade = 5, kPaidGrades = 3;
  int64_t coins = 0;
  int grades = 0;
  for (int run : play.runs) {
    for (int link = 1; link <= run; ++link) coins += summit::PlayStreaksSystem::GetNumber(&info, link);
    // Grades count on across the play's runs, while links left over in a run are lost: runs of 12
    // and 7 give 2 + 1 = 3 grades, the last paid from entry 2. Later grades, or those beyond the
    // record's list, pay nothing.
    for (int g = 0; g < run / kLinksPerGrade; ++g) {
      ++grades;
      if (grades <= kPaidGrades && grades <= static_cast<int>(info.StreaksNodeRewardCoin.size())) {
        coins += info.StreaksNodeRewardCoin[static_cast<size_t>(grades - 1)];
      }
    }
  }
  // The deal's draw list begins with the card already open in the hand, hence the extra 1: a list
  // of 20 after 15 draws leaves 4 cards.
  if (play.won) coins += LeftCardsPayout(info, std::max(0, drawPileSize - 1 - play.draws)) + info.CompletionCoin;
  return coins;
}

const char* PlayerName(Player player) { return player == Player::Casual ? "casual" : "heuristic"; }

PlayResult PlayAs(Player player, const Deal& deal, uint64_t seed) {
  return player == Player::Casual ? PlayCasual(deal, seed) : PlayHeuristic(deal);
}

RunRules CasualRules() {
  RunRules rules;
  rules.freeEvery = 10;
  rules.freeCoins = 1000;
  return rules;
}

CoinRun PlayLevels(const std::string& assets, int first, int last, Player player, const RunRules& rules) {
  CoinRun run;
  int64_t coins = rules.startCoins;
  for (int level = first; level <= last && run.affordable; ++level) {
    const int island = WorldOfLevel(level);
    // A new island starts with the balance before its first ticket, so `lowest` can only fall from
    // there.
    if (run.islands.empty() || run.islands.back().island != island) run.islands.push_back({island, 0, 0, coins, coins});
    IslandCoins& now = run.islands.back();
    const auto text = ReadFile(EconomicsPath(assets, level));
    std::string error;
    const auto info = text ? summit::LevelInfoData::Parse(*text, error) : std::nullopt;
    for (int attempt = 0; info && attempt < rules.tries; ++attempt) {
      if (coins < info->LevelTicketCoins) {
        run.affordable = false;
        run.shortAt = level;
        break;
      }
      coins -= info->LevelTicketCoins;
      now.lowest = std::min(now.lowest, coins);
      // Level 12 gets seeds 12001, 12002 and so on, so seeds of different levels stay apart for up
      // to 1000 tries.
      const uint64_t seed = static_cast<uint64_t>(level) * 1000 + static_cast<uint64_t>(attempt) + 1;
      const auto deal = DealFromGame({assets, island, level, seed, false});
      if (!deal) break;
      const auto play = PlayAs(player, *deal, seed);
      ++now.plays;
      coins += PlayEarnings(*info, play, static_cast<int>(deal->draw.size()));
      if (play.won) {
        ++now.won;
        break;
      }
    }
    // A missing or unreadable record ends the run through the same fields as an unpaid ticket.
    if (!info) {
      run.affordable = false;
      run.shortAt = level;
    }
    if (rules.freeEvery > 0 && level % rules.freeEvery == 0) coins += rules.freeCoins;
    now.coins = coins;
  }
  return run;
}

}  // namespace content
