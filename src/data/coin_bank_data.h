#pragma once

// The coin bank's stored state. The bank screens grow it.

namespace summit {

struct CoinBankData {
  int CoinsInBank = 0;
  int Level = 0;
  bool IsOpened = false;

  static CoinBankData* Instance();  // the loaded save record's
};

}  // namespace summit
