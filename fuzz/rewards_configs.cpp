// The coin bank's tiers, the slot machine's symbols and the game's addresses: any text gives a
// configuration (what does not parse is left out), and what the game asks of it is answered.
#include "config/addresses.h"
#include "data/coin_bank_data.h"
#include "fuzz/fuzz.h"
#include "rewards/coin_bank.h"
#include "rewards/slot_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogging();
  const std::string text = fuzz::Text(data, size);
  const summit::BankConfig bank = summit::BankConfig::Parse(text);
  for (int level : {-1, 0, 1, 7, 1000}) {
    summit::CoinBankData record;
    record.Level = level;
    record.IsOpened = true;
    summit::CoinBank coins(record, bank);
    coins.PutCoinsInBank(5000);
    fuzz::Check(record.CoinsInBank >= 0, "the bank never holds less than nothing");
    (void)coins.GetProcess();
    (void)coins.GetLowCoinsLabel();
    (void)coins.GetFullCoinsLabel();
  }
  const summit::SlotConfig slots = summit::SlotConfig::Parse(text);
  for (int id = -1; id <= summit::SlotConfig::kSymbols; ++id) (void)slots.getSymbolById(id);
  (void)summit::Addresses::Parse(text);
  engine::ClearLoggedLines();
  return 0;
}
