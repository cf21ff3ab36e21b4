/*
 * Reads the coin bank's tiers from JSON and applies them to a stored record. The configuration is
 * loaded on first use and kept in its holder, even when the load failed, so a missing file is not
 * looked for again. CoinBank picks its tier from the record's level each time, so raising the
 * level changes the limits at once.
 */
#include "rewards/coin_bank.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "config/json_fields.h"
#include "engine/world.h"
#include "shell/utils.h"

namespace summit {

namespace {
bool ReadTier(const nlohmann::json& item, const std::string& where, BankItemData& tier, std::string& error) {
  JsonFields f(item, where, error);
  f.String("Id", tier.Id);
  f.Int("MinCoins", tier.MinCoins);
  f.Int("MaxCoins", tier.MaxCoins);
  // An empty range such as 500 to 500 is refused, as the second half of the bar needs a width.
  if (f.Ok() && (tier.MinCoins < 0 || tier.MaxCoins <= tier.MinCoins)) error = where + " needs 0 <= MinCoins < MaxCoins";
  return error.empty();
}
}  // namespace

BankConfig BankConfig::Parse(const std::string& text) {
  BankConfig config;
  std::string error;
  const auto root = JsonFields::ParseObject(text, error);
  if (!root) {
    spdlog::error("BANK CONFIG: {}", error);
    return config;
  }
  JsonFields(*root, "", error).Float("OnceGameCoins", config.OnceGameCoins);
  if (!error.empty()) spdlog::error("BANK CONFIG: {}", error);
  ReadList(*root, "Banks", "", config.Banks, "BANK CONFIG", ReadTier);
  return config;
}

const BankConfig& BankConfig::Get() {
  static const BankConfig empty;
  auto* holder = BankConfigHolder::Instance();
  if (!holder) return empty;
  if (!holder->config) {
    const auto text = holder->GetWorld()->GetResources().LoadText(kPath);
    if (!text) spdlog::error("BANK CONFIG: {} not found", kPath);
    holder->config = text ? Parse(*text) : BankConfig{};
  }
  return *holder->config;
}

const BankItemData& BankConfig::GetBankItem(int level) const {
  static const BankItemData none;
  if (Banks.empty()) return none;
  // With three tiers, level 7 gives the third and level -1 the first, so RestBank can raise the
  // level without a limit.
  return Banks[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(Banks.size()) - 1))];
}

void CoinBank::PutCoinsInBank(int coins) {
  if (!IsBankRunning()) return;
  // The share is rounded down: 0.25 of 50 coins keeps 12. The sum is made in double, so it cannot
  // overflow an int before the cap applies.
  const double share = std::floor(static_cast<double>(config_.OnceGameCoins) * coins);
  const double total = std::min(static_cast<double>(record_.CoinsInBank) + share, static_cast<double>(Tier().MaxCoins));
  record_.CoinsInBank = static_cast<int>(std::max(0.0, total));
}

void CoinBank::RestBank() {
  record_.CoinsInBank = 0;
  record_.Level += 1;
}

std::string CoinBank::GetLowCoinsLabel() const { return Utils::FormatMoneyDot(Tier().MinCoins, ","); }
std::string CoinBank::GetFullCoinsLabel() const { return Utils::FormatMoneyDot(Tier().MaxCoins, ","); }

float CoinBank::GetProcess() const {
  const float c = static_cast<float>(record_.CoinsInBank);
  const float lo = static_cast<float>(Tier().MinCoins), hi = static_cast<float>(Tier().MaxCoins);
  // For a tier of 100 to 300, 50 coins fill 0.25 of the bar, 100 fill 0.5 and 200 fill 0.75.
  if (c < lo) return std::clamp(c / lo * 0.5f, 0.0f, 1.0f);
  // Reached by the zero tier, where dividing by the range would be a division by zero; the bar
  // shows full.
  if (hi <= lo) return 1;
  return std::clamp((c - lo) / (hi - lo), 0.0f, 1.0f) * 0.5f + 0.5f;
}

}  // namespace summit
