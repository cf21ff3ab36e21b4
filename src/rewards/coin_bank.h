#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/coin_bank_data.h"
#include "shell/mono_singleton.h"

namespace summit {

// One tier of the coin bank: collectable from MinCoins, full at MaxCoins.
struct BankItemData {
  std::string Id;
  int MinCoins = 0;
  int MaxCoins = 0;
};

// The coin bank's tiers and the share of a level's coins it keeps, authored in
// "Games/Configs/BankConfig". No screen offers the bank yet: its record stays closed and empty.
struct BankConfig {
  static constexpr const char* kPath = "Games/Configs/BankConfig";
  std::vector<BankItemData> Banks;
  float OnceGameCoins = 0;

  static BankConfig Parse(const std::string& text);
  static const BankConfig& Get();  // read once per run
  // The tier of `level`, the last one past the end; a zero tier when there are none.
  const BankItemData& GetBankItem(int level) const;
};

class BankConfigHolder : public MonoSingleton<BankConfigHolder> {
 public:
  static constexpr bool kRunLong = true;
  BankConfigHolder() : MonoSingleton("BankConfigHolder") {}
  std::optional<BankConfig> config;
};

// The bank's rules over its stored record and the tiers.
class CoinBank {
 public:
  CoinBank(CoinBankData& record, const BankConfig& config) : record_(record), config_(config) {}

  bool IsBankRunning() const { return record_.IsOpened; }
  bool IsBankOpening() const { return true; }
  bool IsFull() const { return IsFull(record_.CoinsInBank); }
  bool IsFull(int number) const { return number >= Tier().MaxCoins; }
  int GetFullCoins() const { return Tier().MaxCoins; }
  bool IsBankCollecting() const { return record_.CoinsInBank >= Tier().MinCoins; }
  // An open bank keeps its share of a level's coins, up to the tier's capacity.
  void PutCoinsInBank(int coins);
  void RestBank();  // empty, and on to the next tier
  std::string GetLowCoinsLabel() const;
  std::string GetFullCoinsLabel() const;
  // The fill of a bar in two halves: up to MinCoins, then on to MaxCoins.
  float GetProcess() const;

 private:
  const BankItemData& Tier() const { return config_.GetBankItem(record_.Level); }
  CoinBankData& record_;
  const BankConfig& config_;
};

}  // namespace summit
