#pragma once

// The owner of the save record: loads or creates it at start-up, runs the day-change check,
// decides where the player re-enters, and offers every operation that changes the wallet, the
// level results and the booster inventory. Every change writes the whole record at once.

#include <functional>
#include <span>
#include <string>

#include "core/wheel_data.h"
#include "data/local_data.h"
#include "shell/mono_singleton.h"
#include "shell/shell_types.h"

namespace engine {
class PrefsStore;
}

namespace summit {

// Where a start of the game goes: into a world's island map when results are stored (the world
// of the level after the highest one), else straight into the first level.
struct JoinChoice {
  ScheduleData key;
  const char* scene = SceneName::HOME;
  bool joinWorld = true;  // true: JoinWorld(key.world, key.level); false: join key's level at once
};
JoinChoice ChooseJoin(const MapData& map, const UserData& user);

// Whether two local times lie on different calendar days.
bool IsNewDay(int64_t lastLogin, int64_t now);

// Start-up steps that belong to subsystems that come later; each fills its own in.
struct DataStartupLinks {
  std::function<void()> putAchievementConfigs;     // AchievementData.PutConfig with the catalogue
  std::function<void()> addFacebookLoginListener;  // the inbox's login handler on FacebookManager
  std::function<void()> loginFacebook;             // FacebookManager.LoginFacebook
  std::function<void()> loginLeaderboard;          // LeaderboardManager.LogIn
  std::function<void(const JoinChoice&)> join;     // JoinGameHelper: JoinWorld, or the level at once
};

class DadidirudData : public MonoSingleton<DadidirudData> {
 public:
  static constexpr bool kRunLong = true;
  DadidirudData() : MonoSingleton("DadidirudData") {}

  // Start-up, once the loading bar is full: LoadRecord, OpenApp, JoinGame.
  void LoadLocalData();
  // Loads the stored record, or creates and saves a new one. A text that cannot be read is kept
  // under "DADIDIRUD_DATA.broken.<ticks>" and a new record takes its place.
  void LoadRecord();
  bool IsLoaded() const { return loaded_; }
  DadidirudLocalData& GetDadidirudLocalData() { return data_; }
  // Writes the whole record; true when the store has it durably. A store that cannot be written
  // is logged and the game goes on in memory.
  bool SaveDadidirud();
  // Runs `change` with the saves inside it held back, then saves once: a kill at any moment finds
  // the stored record from before the whole change or from after it. The result is that save's.
  bool SaveAsOne(const std::function<void()>& change);
  void OpenApp();
  void CheckLogin();
  void JoinGame();

  void PutPlayLevelData(LevelMapData level);
  LevelMapData* GetPlayerData(const ScheduleData& key) { return data_.MapData.GetLevelPlayerData(key); }
  bool CheckLockLevel(const ScheduleData& key) const;
  QuestData& GetQuestData() { return data_.Quest; }
  UserData& GetUser() { return data_.UserData; }
  void ChangeNickname(const std::string& nickname);
  void ChangeAvatar(const std::string& avatar);

  void AddMoney(long long money);
  bool SubMoney(long long money);  // false, with nothing changed, when the coins do not cover it
  // Takes back up to `money` coins, as far as the balance covers; returns the coins taken.
  long long ForceSubMoney(long long money);
  void AddDiamond(long long diamond);
  bool SubDiamond(long long diamond);
  void RewardFacebook(bool isReward);
  void PutBoosterCommodity(BoosterType boosterType, CommoditySource source, long long number, bool changed = false);
  bool UseBoosterCommodity(BoosterType type, long long number);
  // Pays every line (coins, diamonds for CoinBank, booster units from `source` with their change
  // noted; None is nothing) and, for a level number of 0 or more, marks its lucky card game
  // played, all in memory and then one save: a stop at any moment keeps all of it or none.
  void PayRewards(std::span<const WheelData> rewards, CommoditySource source, int luckyLevel = -1);
  void ClearALl();  // erases the whole store; the record in memory is written again by the next save

  DataStartupLinks links;

 private:
  engine::PrefsStore* Store() const;
  void KeepUnreadable(const std::string& text, int64_t now);
  void ReportSave(bool ok, const char* reason);
  void NotifyMoney();
  void NotifyDiamond();
  void PutCommodity(BoosterType type, CommoditySource source, long long number, bool changed);

  DadidirudLocalData data_;
  bool loaded_ = false;
  bool keepStored_ = false;  // the stored text could not be kept elsewhere, so it is never overwritten
  bool saveFailing_ = false;
  bool quietNoticeGiven_ = false;
  int holdSaves_ = 0;
  bool savePending_ = false;
};

}  // namespace summit
