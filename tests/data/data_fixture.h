#pragma once

// A World with a preference store in a fresh folder, the save record's owner and the profile
// hub, and a simulated wall clock.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "data/dadidirud_data.h"
#include "data/user_profile.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/world.h"

namespace summit::testing {

// A folder removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("summit-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline int64_t Ticks(const char* text) { return engine::ToTicks(*engine::ParseDateTime(text)); }

// The text of a new record with LastLogin written as 0.
inline constexpr const char* kNewRecordText =
    R"({"MapData":{"worlds":[],"LuckGames":[]},"Quest":{"quests":[],"receives":[],"QuestCount":0,"QuestBonusCount":0,"QuestOpen":false},"PackData":{"commoditys":[],"boosters":[]},"Poker":{"poker":1,"unlocks":[1],"isTip":false},"AchievementData":{"AchievementDatas":[]},"UserData":{"deviceId":"","nickname":"Guest","avatar":"1","coin":13000,"diamond":3,"star":0,"isRate":false,"isFirstPlay":true,"facebook":{"id":"","isLogin":false,"nickname":"","avatar":"","isReward":false},"tip":{"isBuyStepCard":false,"isBuyVideoCard":false,"isInboxTip":false,"isMapTip":false,"isWorldTip":false,"isFreeCoin":false},"isLoginGoogle":false,"CoinBankReward":0,"WatchVideoRewardWildCount":0},"CoinBankData":{"CoinsInBank":0,"Level":0,"IsOpened":false},"LastLogin":0,"isNewDay":true})";

class DataWorld {
 public:
  explicit DataWorld(const char* now = "2024-03-05 10:00:00", std::string assets = "") {
    engine::InstallLogging(false);
    engine::ClearLoggedLines();
    OpenStore();
    engine::WorldOptions options;
    options.assetsRoot = std::move(assets);
    world = std::make_unique<engine::World>(options);
    world->SetPrefs(&prefs);
    world->Clock().SetSimulated(Ticks(now));
    data = world->PersistentRoot().AddNew<DadidirudData>();
    profile = world->PersistentRoot().AddNew<UserProfile>();
  }

  std::filesystem::path StoreFile() const { return folder.Path() / "prefs.db"; }
  void OpenStore() { prefs.Open(StoreFile()); }
  std::string Stored() const { return prefs.Get(GameDefine::DADIDIRUD_DATA).value_or(""); }
  // What the next start finds: the stored text, read back from the disk.
  std::string StoredOnDisk() const {
    engine::PrefsStore other;
    other.Open(StoreFile());
    return other.Get(GameDefine::DADIDIRUD_DATA).value_or("");
  }
  void Advance(double seconds) { world->Clock().Advance(seconds); }
  UserData& User() { return data->GetUser(); }
  DadidirudLocalData& Record() { return data->GetDadidirudLocalData(); }

  TempFolder folder;
  engine::PrefsStore prefs;
  std::unique_ptr<engine::World> world;
  DadidirudData* data = nullptr;
  UserProfile* profile = nullptr;
};

// The stored text with LastLogin set to 0, to compare with the new record's text.
inline std::string WithoutLastLogin(std::string text) {
  const std::string key = "\"LastLogin\":";
  const size_t at = text.find(key);
  if (at == std::string::npos) return text;
  const size_t end = text.find_first_of(",}", at + key.size());
  return text.replace(at + key.size(), end - at - key.size(), 1, '0');
}

// The stored text with the achievement progress left out, to compare with a record stored before
// the start-up aligned it with the catalogue.
inline std::string WithoutAchievements(std::string text) {
  const std::string key = "\"AchievementDatas\":[";
  const size_t at = text.find(key);
  if (at == std::string::npos) return text;
  const size_t end = text.find(']', at + key.size());  // its entries hold no lists
  return text.erase(at + key.size(), end - at - key.size());
}

inline bool Logged(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace summit::testing
