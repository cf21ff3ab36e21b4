#include "config/level_info_data.h"

#include "config/json_fields.h"

namespace summit {

std::optional<LevelInfoData> LevelInfoData::Parse(const std::string& text, std::string& error) {
  auto json = JsonFields::ParseObject(text, error);
  if (!json) return std::nullopt;
  LevelInfoData info;
  JsonFields f(*json, "", error);
  f.Int("LevelTicketCoins", info.LevelTicketCoins);
  f.Int("CompletionCoin", info.CompletionCoin);
  f.Int("LimitTime", info.LimitTime);
  f.Int("TimeRewardReferenceCoin", info.TimeRewardReferenceCoin);
  f.Int("TimeRewardMaxLimitCoin", info.TimeRewardMaxLimitCoin);
  // Far longer tables than any level has are refused.
  constexpr size_t kMost = 1000;
  f.IntList("StreaksRewardCoin", info.StreaksRewardCoin, kMost);
  f.IntList("StreaksFormulaParameters", info.StreaksFormulaParameters, kMost);
  f.IntList("StreaksNodeRewardCoin", info.StreaksNodeRewardCoin, kMost);
  if (!f.Ok()) return std::nullopt;
  // Amounts beyond the table build on its last entry, so an empty table has no amounts at all.
  if (info.StreaksRewardCoin.empty()) {
    error = "StreaksRewardCoin must hold at least one amount";
    return std::nullopt;
  }
  if (info.StreaksFormulaParameters.size() < 4) {
    error = "StreaksFormulaParameters must hold four numbers";
    return std::nullopt;
  }
  return info;
}

}  // namespace summit
