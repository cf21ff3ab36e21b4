/*
 * Owns the player's save record in memory and moves it to and from the preference store. At start
 * the record is loaded, the login day is checked and a first scene is chosen, in that order, since
 * the later steps read the record. Afterwards the methods for money, diamonds, boosters and levels
 * change data_ and then call SaveDadidirud, the one place that writes the record. SaveAsOne holds
 * those saves back so that a group of changes is written once. An unreadable record is copied to
 * another key before anything may replace it.
 */
#include "data/dadidirud_data.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "core/quest_reports.h"
#include "core/saturating.h"
#include "data/local_data_json.h"
#include "data/play_stats.h"
#include "data/user_profile.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
constexpr const char* kBrokenSuffix = ".broken.";
constexpr const char* kReadOnlyTitle = "Progress cannot be saved";
constexpr const char* kReadOnlyText = "The game's data folder is read-only: you can play on, but nothing you win is kept.";

// What the statistics count as a booster used: not the tickets and currencies.
bool IsPlayBooster(BoosterType type) {
  // Kinds not listed count as boosters, so a new ticket or currency has to be added here to stay
  // out of the statistics.
  switch (type) {
    case BoosterType::FreePlay:
    case BoosterType::Coins:
    case BoosterType::FreeWheelPlay:
    case BoosterType::FreeSlotsPlay:
    case BoosterType::UnlimitedPlay:
    case BoosterType::ExpiredPlay:
    case BoosterType::CoinBank: return false;
    default: return true;
  }
}
}  // namespace

JoinChoice ChooseJoin(const MapData& map, const UserData& user) {
  JoinChoice choice;
  if (map.GetCurrentWorld() != -1) {
    const int level = map.GetCurrentLevel();
    // Integer division finds the island: level 45 gives 45 / 20 + 1 = 3, so the key is (3, 0, 45).
    choice.key = ScheduleData(level / kLevelsPerWorld + 1, 0, level);
    choice.scene = SceneName::HOME;
    choice.joinWorld = true;
  } else {
    // With no current world the key stays on island 1, at level 0 for a first play and level 1
    // after that.
    choice.key = ScheduleData(1, 0, user.isFirstPlay ? 0 : 1);
    choice.scene = SceneName::DADIDIRUD;
    choice.joinWorld = false;
  }
  return choice;
}

bool IsNewDay(int64_t lastLogin, int64_t now) {
  // Only the day of the month is compared, as the daily bonus and the quests always have been: a
  // start on the 5th after a last start on the 5th of an earlier month is the same day.
  return engine::FromTicks(lastLogin).day != engine::FromTicks(now).day;
}

engine::PrefsStore* DadidirudData::Store() const {
  // The store is looked up at each use and may be null, which every caller has to check.
  auto* world = engine::World::Current();
  return world ? world->Prefs() : nullptr;
}

void DadidirudData::LoadLocalData() {
  // The record must be in data_ before OpenApp compares login days and JoinGame picks the scene
  // from it.
  LoadRecord();
  OpenApp();
  JoinGame();
}

void DadidirudData::LoadRecord() {
  const int64_t now = NowTicks();
  engine::PrefsStore* store = Store();
  if (store && store->IsReadOnly()) {
    if (auto* gm = GameManager::TryInstance()) gm->HoldNotice(kReadOnlyTitle, kReadOnlyText);
  }
  const std::optional<std::string> text = store ? store->Get(GameDefine::DADIDIRUD_DATA) : std::nullopt;
  // Set before the first save below, because SaveDadidirud refuses to write while loaded_ is
  // false.
  loaded_ = true;
  if (!text) {
    data_ = DadidirudLocalData::New(now);
    SaveDadidirud();
    return;
  }
  LocalDataReading reading = ReadLocalData(*text, now);
  if (!reading.data) {
    spdlog::error("SAVE RECORD UNREADABLE: {}; a new record is started", reading.error);
    // The copy has to be made before the save, which writes the new record under the same key as
    // the unreadable one.
    KeepUnreadable(*text, now);
    data_ = DadidirudLocalData::New(now);
    SaveDadidirud();
    return;
  }
  if (!reading.problems.empty()) {
    for (const auto& problem : reading.problems) spdlog::error("SAVE RECORD MEMBER RESET: {}", problem);
    // Some members were reset, so the full original text is set aside too; the next save replaces
    // it with the repaired record.
    KeepUnreadable(*text, now);
  }
  data_ = std::move(*reading.data);
}

void DadidirudData::KeepUnreadable(const std::string& text, int64_t now) {
  engine::PrefsStore* store = Store();
  if (!store) return;
  int64_t ticks = now;
  std::string key;
  // The key ends in the tick count and must be unused: if tick 500 already holds a different text,
  // 501 is tried, so no earlier copy is overwritten.
  for (;; ++ticks) {
    key = std::string(GameDefine::DADIDIRUD_DATA) + kBrokenSuffix + std::to_string(ticks);
    const auto existing = store->Get(key);
    if (!existing) break;
    if (*existing == text) return;  // kept already
  }
  if (store->Set(key, text)) {
    spdlog::error("SAVE RECORD KEPT: {}", key);
  } else if (store->IsPersistent()) {
    // With no copy made, the stored text is the only one left. This flag makes SaveDadidirud
    // return before it writes, so the text survives.
    keepStored_ = true;
    spdlog::error("SAVE RECORD NOT KEPT: {}; the stored record stays as it is and the game goes on in memory", key);
  }
}

void DadidirudData::ReportSave(bool ok, const char* reason) {
  if (ok) {
    // Only a change of state is logged: three failed saves in a row give one line, and the next
    // good one gives another.
    if (saveFailing_) spdlog::error("SAVE OK AGAIN");
    saveFailing_ = false;
    return;
  }
  // The text is fixed: tests read it.
  if (!saveFailing_) spdlog::error("SAVE FAIL: {}; the game goes on in memory", reason);
  saveFailing_ = true;
}

// Runs a change with saving held back, then writes the record once if a save was asked for. The
// result stays true when none was. Calls may nest: holdSaves_ counts the depth, and only the
// outermost call writes.
bool DadidirudData::SaveAsOne(const std::function<void()>& change) {
  bool saved = true;
  auto run = [&] {
    ++holdSaves_;
    change();
    // At depth 2 the inner call brings the counter to 1 and leaves the pending save to the outer
    // one. At 0 the save below is no longer held and goes through.
    if (--holdSaves_ > 0 || !savePending_) return;
    savePending_ = false;
    saved = SaveDadidirud();
  };
  // Rows that other records add to the store meanwhile (a play result) join the same commit.
  engine::PrefsStore* store = Store();
  // A nested call runs directly, since the outer call has already opened the store's group write.
  if (!store || holdSaves_ > 0) {
    run();
    return saved;
  }
  const bool committed = store->WriteAsOne(run);
  // A failed commit counts only for a persistent store; without one, SaveDadidirud has already
  // reported any save as failed.
  return saved && (committed || !store->IsPersistent());
}

bool DadidirudData::SaveDadidirud() {
  if (holdSaves_ > 0) {
    savePending_ = true;
    // True here means the save is noted, not that it has been written; SaveAsOne returns the real
    // outcome.
    return true;
  }
  engine::PrefsStore* store = Store();
  if (!loaded_ || !store) {
    // Writing a record that was never loaded would replace the player's stored one; without a
    // store (a test's World) there is nowhere to write.
    if (!quietNoticeGiven_) {
      spdlog::warn("SAVE SKIPPED: {}", loaded_ ? "no preference store" : "the record is not loaded yet");
    }
    quietNoticeGiven_ = true;
    return false;
  }
  if (keepStored_) {
    ReportSave(false, "the unreadable stored record could not be kept");
    return false;
  }
  // A store that takes the value but is not persistent still counts as a failure, because the
  // record would be lost on exit.
  const bool ok = store->Set(GameDefine::DADIDIRUD_DATA, WriteLocalData(data_)) && store->IsPersistent();
  ReportSave(ok, "the preference store cannot be written");
  return ok;
}

void DadidirudData::OpenApp() {
  // Configs are not part of the stored record, so they are attached before CheckLogin, whose save
  // then writes the aligned list.
  if (links.putAchievementConfigs) links.putAchievementConfigs();
  CheckLogin();
}

void DadidirudData::CheckLogin() {
  const int64_t now = NowTicks();
  // The comparison needs the previous login time, so LastLogin may be overwritten only after it.
  if (IsNewDay(data_.LastLogin, now)) {
    spdlog::error("Clear New Day");  // fixed text: tests read it
    data_.isNewDay = true;
    data_.Quest.RestbyNewDay(now);
  }
  data_.LastLogin = now;
  if (links.addFacebookLoginListener) links.addFacebookLoginListener();
  if (data_.UserData.IsLoginFacebook() && links.loginFacebook) links.loginFacebook();
  if (data_.UserData.isLoginGoogle && links.loginLeaderboard) links.loginLeaderboard();
  SaveDadidirud();
}

void DadidirudData::JoinGame() {
  // ChooseJoin only decides; the callback does the switching, and without one nothing happens.
  if (links.join) links.join(ChooseJoin(data_.MapData, data_.UserData));
}

void DadidirudData::PutPlayLevelData(LevelMapData level) {
  SaveAsOne([&] {
    // The total is taken before and after, so only newly won stars are reported: 40 before and 42
    // after reports 2, and a replay that adds none reports nothing.
    const int before = data_.MapData.GetTotalStar();
    data_.MapData.PutLevelMapData(std::move(level));
    // Inside SaveAsOne this only marks a save as pending, so changes made by the quest report
    // below go into the same write.
    SaveDadidirud();
    if (const int gained = data_.MapData.GetTotalStar() - before; gained > 0) TheQuests().DoQuest(QuestType::GetNewStar, gained);
  });
}

// True means locked. Level 1 and levels with stored data are open, and so is the one after the
// highest: with 7 as the highest, 8 is open and 9 is locked.
bool DadidirudData::CheckLockLevel(const ScheduleData& key) const {
  if (key.level == 1 || data_.MapData.HasLevelData(key)) return false;
  const LevelMapData* best = data_.MapData.GetMaxLevel();
  if (!best) return true;
  return key.level != best->ScheduleData.level + 1;
}

void DadidirudData::ChangeNickname(const std::string& nickname) {
  data_.UserData.nickname = nickname;
  // The profile may not exist; the nickname is stored either way.
  if (auto* profile = UserProfile::TryInstance()) profile->UpdateChangeNickname();
  SaveDadidirud();
}

void DadidirudData::ChangeAvatar(const std::string& avatar) {
  data_.UserData.avatar = avatar;
  SaveDadidirud();
  if (auto* profile = UserProfile::TryInstance()) profile->UpdateChangeAvatar();
}

void DadidirudData::NotifyMoney() {
  if (auto* profile = UserProfile::TryInstance()) profile->UpdateChangeMoney();
}

void DadidirudData::NotifyDiamond() {
  if (auto* profile = UserProfile::TryInstance()) profile->UpdateChangeDiamond();
}

void DadidirudData::AddMoney(long long money) {
  // The balance is clamped at both ends: 30 coins and an amount of -50 leave 0.
  data_.UserData.coin = AddToBalance(data_.UserData.coin, money);
  PlayStats::CountCoins(money);
  SaveDadidirud();
  NotifyMoney();
}

// All or nothing: a price of 120 against 100 coins returns false and changes nothing.
bool DadidirudData::SubMoney(long long money) {
  // A negative price would pay the player instead.
  if (money < 0 || money > data_.UserData.coin) return false;
  data_.UserData.coin -= money;
  PlayStats::CountCoins(-money);
  SaveDadidirud();
  NotifyMoney();
  return true;
}

long long DadidirudData::ForceSubMoney(long long money) {
  // Takes what there is instead of refusing: 120 asked of 100 coins takes 100. A negative request
  // or balance counts as 0, so the call never adds coins.
  const long long taken = std::min(std::max(0LL, money), std::max(0LL, data_.UserData.coin));
  if (taken == 0) return 0;
  data_.UserData.coin -= taken;
  PlayStats::CountCoins(-taken);
  SaveDadidirud();
  NotifyMoney();
  return taken;
}

void DadidirudData::AddDiamond(long long diamond) {
  data_.UserData.diamond = AddToBalance(data_.UserData.diamond, diamond);
  SaveDadidirud();
  NotifyDiamond();
}

bool DadidirudData::SubDiamond(long long diamond) {
  // The same rule as SubMoney: a negative or unaffordable price is refused before anything
  // changes.
  if (diamond < 0 || diamond > data_.UserData.diamond) return false;
  data_.UserData.diamond -= diamond;
  SaveDadidirud();
  NotifyDiamond();
  return true;
}

void DadidirudData::RewardFacebook(bool isReward) {
  data_.UserData.facebook.isReward = isReward;
  SaveDadidirud();
}

// Changes the pack without saving, so that PayRewards can add a whole list and save once;
// PutBoosterCommodity is the variant that saves at once.
void DadidirudData::PutCommodity(BoosterType type, CommoditySource source, long long number, bool changed) {
  // Unlimited plays are durations, never counted as units.
  if (type != BoosterType::UnlimitedPlay && type != BoosterType::UnlimitedDoubleStar) {
    data_.PackData.GetCommodity(type).Put(source, number, changed);
  }
}

void DadidirudData::PutBoosterCommodity(BoosterType boosterType, CommoditySource source, long long number,
                                        bool changed) {
  PutCommodity(boosterType, source, number, changed);
  SaveDadidirud();
}

void DadidirudData::PayRewards(std::span<const WheelData> rewards, CommoditySource source, int luckyLevel) {
  // The flags collect what changed, so a list with three coin rewards gives one notice, sent after
  // the save.
  bool money = false, diamond = false;
  for (const WheelData& reward : rewards) {
    switch (reward.boosterType) {
      case BoosterType::None: break;
      case BoosterType::Coins:
        data_.UserData.coin += reward.Rewards;
        money = true;
        break;
      case BoosterType::CoinBank:
        data_.UserData.diamond += reward.Rewards;
        diamond = true;
        break;
      default: PutCommodity(reward.boosterType, source, reward.Rewards, true);
    }
  }
  // A negative level means the rewards belong to no lucky game. The mark goes in before the save,
  // so it is stored together with the rewards.
  if (luckyLevel >= 0) data_.MapData.AddLuckyGame(luckyLevel);
  SaveDadidirud();
  if (money) NotifyMoney();
  if (diamond) NotifyDiamond();
}

bool DadidirudData::UseBoosterCommodity(BoosterType type, long long number) {
  // The pack decides first: if it refuses, nothing is counted, deducted or saved.
  if (!data_.PackData.GetCommodity(type).Use(number)) return false;
  if (IsPlayBooster(type)) PlayStats::CountBoosters(number);
  if (type == BoosterType::CoinBank) SubDiamond(number);
  if (type == BoosterType::Coins) SubMoney(number);
  SaveDadidirud();
  return true;
}

void DadidirudData::ClearALl() {
  // Empties the store only; the record in memory is left as it is.
  if (engine::PrefsStore* store = Store()) store->DeleteAll();
}

AchievementData* AchievementData::Instance() {
  auto* data = DadidirudData::Instance();
  // The pointer leads into the record DadidirudData holds, so changes made through it are written
  // by that record's next save.
  return data ? &data->GetDadidirudLocalData().AchievementData : nullptr;
}

PokerData* PokerData::Instance() {
  auto* data = DadidirudData::Instance();
  return data ? &data->GetDadidirudLocalData().Poker : nullptr;
}

bool PokerData::IsLock(int id) const { return std::find(unlocks.begin(), unlocks.end(), id) == unlocks.end(); }

bool PokerData::PutPoker(int id) {
  // An id already unlocked is refused, so the list gains no duplicates and the tip is raised only
  // for a new one. Saving is left to the caller.
  if (!IsLock(id)) return false;
  unlocks.push_back(id);
  isTip = true;
  return true;
}

bool PokerData::OpenPoker() {
  isTip = false;
  return false;
}

CoinBankData* CoinBankData::Instance() {
  auto* data = DadidirudData::Instance();
  return data ? &data->GetDadidirudLocalData().CoinBankData : nullptr;
}

}  // namespace summit
