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
  f.IntList("StreaksRewardCoin", info.StreaksRewardCoin);
  f.IntList("StreaksFormulaParameters", info.StreaksFormulaParameters);
  f.IntList("StreaksNodeRewardCoin", info.StreaksNodeRewardCoin);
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
