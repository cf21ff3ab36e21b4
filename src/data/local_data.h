#pragma once

// The save record: everything the player has, stored as one JSON text.

#include <cstdint>

#include "data/achievement_data.h"
#include "data/coin_bank_data.h"
#include "data/map_data.h"
#include "data/pack_data.h"
#include "data/poker_data.h"
#include "data/quest_data.h"
#include "data/user_data.h"

namespace summit {

struct DadidirudLocalData {
  summit::MapData MapData;
  QuestData Quest;
  summit::PackData PackData;
  PokerData Poker;
  summit::AchievementData AchievementData;
  summit::UserData UserData;
  summit::CoinBankData CoinBankData;
  int64_t LastLogin = 0;  // ticks of the last start of the game
  bool isNewDay = true;   // today's daily bonus has not been collected yet

  static DadidirudLocalData New(int64_t now) {
    DadidirudLocalData data;
    data.LastLogin = now;
    return data;
  }
};

}  // namespace summit
