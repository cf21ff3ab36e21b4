/*
 * Answers the card table's questions from the save records, with a fallback wherever a record does
 * not exist yet.
 */
#include "board/board_data.h"

#include "data/dadidirud_data.h"
#include "data/map_data.h"
#include "data/pack_data.h"
#include "data/poker_data.h"
#include "data/user_data.h"

namespace summit::BoardData {

bool ContainsBooster(BoosterType type) {
  auto* pack = PackData::Get();
  return pack && pack->ContainsBooster(type);
}

bool IsShowCommomBooster() {
  auto* map = MapData::Instance();
  return map && map->IsShowCommomBooster();
}

bool HasLevelData(const ScheduleData& key) {
  auto* map = MapData::Instance();
  return map && map->HasLevelData(key);
}

bool IsFirstPlay() {
  auto* user = UserData::Instance();
  // No user record counts as a first play, whereas FinishFirstPlay answers false when it has no
  // data to change.
  return !user || user->isFirstPlay;
}

bool FinishFirstPlay(long long reward) {
  auto* data = DadidirudData::Instance();
  if (!data || !data->GetUser().isFirstPlay) return false;
  data->GetUser().isFirstPlay = false;
  if (reward > 0) {
    data->AddMoney(reward);  // saves the cleared flag with the coins
  } else {
    // With no coins to pay, AddMoney is not called, so the cleared flag has to be saved here.
    data->SaveDadidirud();
  }
  return true;
}

int UserPoker() {
  auto* poker = PokerData::Instance();
  return poker ? poker->poker : 1;
}

std::any NewLevelMapData(bool starComplete, bool starTime, bool starSteaks, const ScheduleData& schedule) {
  // A reader must any_cast to exactly LevelMapData.
  LevelMapData record;
  record.StarComplete = starComplete;
  record.StarTime = starTime;
  record.StarSteaks = starSteaks;
  record.ScheduleData = schedule;
  return record;
}

}  // namespace summit::BoardData
