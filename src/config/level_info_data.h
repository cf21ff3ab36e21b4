#pragma once

#include <optional>
#include <string>
#include <vector>

namespace summit {

// The economics of one level: its ticket price, what winning pays and the streak coin tables.
struct LevelInfoData {
  int LevelTicketCoins = 0;
  int CompletionCoin = 0;
  int LimitTime = 0;
  int TimeRewardReferenceCoin = 0;
  int TimeRewardMaxLimitCoin = 0;
  std::vector<int> StreaksRewardCoin;
  std::vector<int> StreaksFormulaParameters;
  std::vector<int> StreaksNodeRewardCoin;

  // Reads one record; none, with `error` naming the fault, when the text is not a record the coin
  // rules can use (the streak table must hold an entry and the formula four parameters).
  static std::optional<LevelInfoData> Parse(const std::string& text, std::string& error);
};

}  // namespace summit
