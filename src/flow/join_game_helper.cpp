/*
 * Takes the player from the map into a level and back, and keeps the schedule of the level in
 * hand. PayEntry only collects the fee; JoinGame stores it with the schedule, so that
 * LevelLoadFailed can return it. After a level, NextLevel, ReplayLevel and CloseLevel each set
 * nextLevel and meet in LeaveResult, which may show the quest screen before PlayGame picks the
 * next scene.
 */
#include "flow/join_game_helper.h"

#include <spdlog/spdlog.h>

#include "board/board_data.h"
#include "config/map_manager.h"
#include "data/dadidirud_data.h"
#include "data/play_stats.h"
#include "data/map_data.h"
#include "engine/world.h"
#include "flow/islands.h"
#include "quests/quest_helper.h"
#include "services/analytics_manager.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
// The held units of a kind, without adding an empty entry to the inventory.
const BoosterCommodity* Held(const PackData& pack, BoosterType type) {
  for (const auto& commodity : pack.commoditys) {
    if (commodity.boosterType == type && commodity.GetTotal() > 0) return &commodity;
  }
  return nullptr;
}

// The source the next unit is spent from: the highest one that still holds units.
CommoditySource NextSpentSource(const BoosterCommodity& commodity) {
  // The first entry with units left wins, so the answer rests on the order of sourceNumbers.
  for (const auto& number : commodity.sourceNumbers) {
    if (number.current > 0) return number.source;
  }
  return CommoditySource::None;
}
}  // namespace

void JoinGameHelper::SetSchedule(const ScheduleData& schedule) {
  scheduleData = schedule;
  prevSchedule = schedule;
}

bool JoinGameHelper::IsFirstPlay() const { return scheduleData == ScheduleData(1, 0, 0); }

// The first three levels of world 1 count as lessons only while the board has no level data for
// them.
bool JoinGameHelper::IsTutorial() const {
  const auto& s = scheduleData;
  const bool lesson = s.world == 1 && s.chapter == 0 && s.level >= 0 && s.level <= 2;
  return lesson && !BoardData::HasLevelData(s);
}

void JoinGameHelper::JoinIsLand(int world, int level) {
  SetSchedule(ScheduleData(world, 0, level));
  GameManager::Instance()->OnLoadScene(SceneName::ISLAND);
}

void JoinGameHelper::JoinWorld(int world) { JoinWorld(world, scheduleData.level); }

// With five islands shipped, a request for world 7 opens world 5 and leaves a notice. If none
// ships, the world is kept as asked.
void JoinGameHelper::JoinWorld(int world, int level) {
  if (!Islands::Ships(world)) {
    const int last = Islands::ShippedCount();
    if (last > 0) {
      spdlog::error("ISLAND NOT SHIPPED: {}; island {} opens instead", world, last);
      if (world > last) pendingNotice = kComingSoonNotice;
      world = last;
    }
  }
  SetSchedule(ScheduleData(world, 0, level));
  // Raised here and lowered in WaitingJoinWorld; a new way out of that routine must lower it too.
  ++joining_;
  GetWorld()->StartRoutine(this, WaitingJoinWorld());
}

engine::Routine JoinGameHelper::WaitingJoinWorld() {
  co_await engine::NextFrame();
  // The world is read from the schedule after a frame has passed, so a SetSchedule call in between
  // decides what is loaded.
  MapManager::Instance()->LoadData(GetSchedule().world);
  co_await engine::NextFrame();
  --joining_;
  GameManager::Instance()->OnLoadScene(SceneName::HOME);
}

void JoinGameHelper::JoinGame(const ScheduleData& schedule, const LevelInfoData& levelInfo, const EntryFee& fee) {
  SetSchedule(schedule);
  levelPlayerData = levelInfo;
  paidFee_ = fee;
  // The fee is stamped with the schedule really joined, since LevelLoadFailed compares the two
  // before it pays anything back.
  paidFee_.schedule = schedule;
  PlayStats::Instance()->BeginLevel(schedule, fee.coins);
  AnalyticsManager::Instance()->LogLevelPlay(schedule);
  GameManager::Instance()->OnLoadScene(SceneName::DADIDIRUD);
}

void JoinGameHelper::JoinWithoutFee(const ScheduleData& schedule, std::function<void(bool)> done) {
  SetSchedule(schedule);
  ++joining_;
  // The callback holds copies of the schedule and of done, as the caller's reference may no longer
  // be valid when the data arrives.
  MapManager::Instance()->LoadData(schedule.world, [this, schedule, done = std::move(done)] {
    --joining_;
    const LevelInfoData* info = MapManager::Instance()->GetLevelInfoData(schedule);
    if (!info) {
      spdlog::error("KHONG LOAD DC LEVEL INFO DATA: level {} has no economics record, so it is not joined", schedule.ToJson());  // fixed text: tests read it
      if (done) done(false);
      return;
    }
    JoinGame(schedule, *info);
    if (done) done(true);
  });
}

// Tries a FreePlay ticket, then an ExpiredPlay one, then coins, and takes only one of them. An
// empty result means the coins could not be taken, so the level must not be joined.
std::optional<EntryFee> JoinGameHelper::PayEntry(const LevelInfoData& levelInfo, const ScheduleData& schedule) {
  auto* data = DadidirudData::Instance();
  EntryFee fee;
  fee.schedule = schedule;
  const PackData& pack = data->GetDadidirudLocalData().PackData;
  for (BoosterType ticket : {BoosterType::FreePlay, BoosterType::ExpiredPlay}) {
    const BoosterCommodity* held = Held(pack, ticket);
    if (!held) continue;
    // Noted before the unit is spent, because afterwards that source may be empty and another
    // would be found. GiveBack returns the ticket to this source.
    const CommoditySource source = NextSpentSource(*held);
    if (!data->UseBoosterCommodity(ticket, 1)) continue;
    fee.ticket = ticket;
    fee.source = source;
    return fee;
  }
  // A negative price counts as 0.
  const long long price = std::max(0, levelInfo.LevelTicketCoins);
  if (!data->SubMoney(price)) return std::nullopt;
  fee.coins = price;
  return fee;
}

// False means there was nothing to return, as after JoinWithoutFee, and the player's message then
// mentions no fee.
bool JoinGameHelper::GiveBack(const EntryFee& fee) {
  auto* data = DadidirudData::Instance();
  if (fee.ticket != BoosterType::None) {
    data->PutBoosterCommodity(fee.ticket, fee.source, 1);
    return true;
  }
  if (fee.coins > 0) {
    data->AddMoney(fee.coins);
    return true;
  }
  return false;
}

void JoinGameHelper::LevelLoadFailed() {
  const EntryFee fee = paidFee_;
  // Cleared before anything is paid back, so a second failure cannot return the same fee again. A
  // fee stamped with another schedule is not returned.
  paidFee_ = {};
  const bool refunded = fee.schedule == scheduleData && GiveBack(fee);
  if (refunded) spdlog::error("ENTRY FEE GIVEN BACK: {}", scheduleData.ToJson());
  const std::string text = refunded ? "This level could not be loaded.\nYour entry fee has been given back."
                                    : "This level could not be loaded.";
  // Nothing can be played on an empty table: the player is told and goes back to the map.
  GameManager::Instance()->ShowMessageBox("", text, MESSAGETYPE::OK,
                                          [] { GameManager::Instance()->OnLoadScene(SceneName::HOME); });
}

void JoinGameHelper::Awake() {
  MonoSingleton::Awake();
  // A duplicate instance must not register itself as the LevelFlow service.
  if (!IsDuplicate()) engine::ProvideService<LevelFlow>(this, *this);
}

void JoinGameHelper::NextLevel() {
  gameType = GameType::Next;
  // Stored rather than passed on, because PlayGame may run only after the quest screen is done.
  nextLevel = scheduleData.level + 1;
  LeaveResult();
}

void JoinGameHelper::ReplayLevel() {
  gameType = GameType::Replay;
  nextLevel = scheduleData.level;
  LeaveResult();
}

void JoinGameHelper::CloseLevel() {
  gameType = GameType::None;
  nextLevel = scheduleData.level;
  LeaveResult();
}

// Showing the dialog is the last condition because it is the one that acts; if any condition
// fails, PlayGame follows at once.
void JoinGameHelper::LeaveResult() {
  auto* quests = QuestHelper::Instance();
  auto* map = MapData::Instance();
  // The quest screen goes on with PlayGame when it is continued or closed.
  if (quests->HasQuest() && map && map->IsShowQuest() && GetWorld()->GetResources().HasTemplate(kQuestDialog) &&
      GameManager::Instance()->OnShowDialog(kQuestDialog)) {
    return;
  }
  PlayGame();
}

void JoinGameHelper::PlayGame() {
  SetSchedule(ScheduleData(scheduleData.world, scheduleData.chapter, nextLevel));
  auto* gm = GameManager::Instance();
  // True when nextLevel opens an island: 21 gives 20 % 20 = 0. Level 1 would pass the modulo too,
  // hence the first test.
  if (nextLevel > 1 && (nextLevel - 1) % Islands::kLevelsPerIsland == 0) {
    const int island = Islands::WorldOfLevel(nextLevel);
    if (!Islands::Ships(island)) {
      // The islands after the last shipped one are still being built: back to this island's map.
      gm->ShowMessageBox(kMoreIslandsTitle, kMoreIslandsText, MESSAGETYPE::OK,
                         [] { GameManager::Instance()->OnLoadScene(SceneName::HOME); });
      return;
    }
    gm->ShowMessageBox("Congratulations", "Unlock new pyramid!", MESSAGETYPE::OK, [this] {
      IsJoinIsLand = true;
      const MapData* map = MapData::Instance();
      // The map data's current world and level win; a missing map or a value of 0 falls back to
      // the schedule set above.
      const int world = map && map->GetCurrentWorld() > 0 ? map->GetCurrentWorld() : scheduleData.world;
      const int level = map && map->GetCurrentLevel() > 0 ? map->GetCurrentLevel() : scheduleData.level;
      JoinIsLand(world, level);
    });
    return;
  }
  gm->OnLoadScene(SceneName::HOME);
}

}  // namespace summit
