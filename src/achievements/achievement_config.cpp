/*
 * Reads the configuration text into achievement entries, makes two more for each island in code,
 * and names the style, island and avatar of an entry. Parse reserves the islands' identifiers
 * before it admits an entry of the text, so both sources share one set of unique identifiers. The
 * islands' entries are never kept in Configs: GetConfigs builds them anew on each call and appends
 * them.
 */
#include "achievements/achievement_config.h"

#include <array>
#include <spdlog/spdlog.h>
#include <unordered_set>

#include "achievements/achievement_helper.h"
#include "config/json_fields.h"
#include "data/quest_data.h"

namespace summit {

namespace {
constexpr const char* kSource = "ACHIEVEMENT CONFIGS";
constexpr const char* kDefaultAvatar = "1";

// A missing identifier is reported only when the fields before it were read without error, so the
// first problem is the one that gets logged.
bool ReadConfig(const nlohmann::json& item, const std::string& where, AchievementConfig& config, std::string& error) {
  JsonFields f(item, where, error);
  f.String("Date", config.Date);
  f.String("identifier", config.identifier);
  // The enum is read through an int that starts from the entry's own value, so a read that leaves
  // the int alone keeps the default type.
  int type = static_cast<int>(config.achievementType);
  f.Int("achievementType", type);
  config.achievementType = static_cast<AchievementType>(type);
  f.Schedule("scheduleData", config.scheduleData);
  f.Int("NeedCount", config.NeedCount);
  f.String("AvaterFileName", config.AvaterFileName);
  f.String("Title", config.Title);
  f.Int("OrderIndex", config.OrderIndex);
  if (f.Ok() && config.identifier.empty()) error = f.Where("identifier") + " is missing";
  return error.empty();
}

// The identifier counts islands from 0, while the schedule and the picture count from 1: i = 0
// gives "Compeleted Chapter 0" with the avatar "1_1". Parse and the dialog compare identifiers as
// plain text, so the spelling must stay as it is.
AchievementConfig IslandConfig(int i, bool master) {
  AchievementConfig config;
  const int island = i + 1;
  config.identifier = (master ? "Collected All Stars In Chapter " : "Compeleted Chapter ") + std::to_string(i);
  config.achievementType = master ? AchievementType::CollectedAllStarsInChapter : AchievementType::CompeletedChapter;
  config.scheduleData = ScheduleData(island, island, 0);
  config.NeedCount = master ? AchievementConfigGroup::kIslandStars : 1;
  config.AvaterFileName = AchievementConfigGroup::GetAvatarName(island, island, master);
  config.Title = master ? "Island_completed_master" : "Island_completed";
  // Completions take 100 to 109 and all-stars 200 to 209, so sorting by OrderIndex splits the
  // pairs that GetConfigs emits into two runs.
  config.OrderIndex = i + (master ? 200 : 100);
  return config;
}
}  // namespace

bool IsSpecialStyle(const AchievementConfig& config) { return !config.Date.empty(); }

bool IsJourneyStyle(const AchievementConfig& config) {
  return !IsSpecialStyle(config) && config.achievementType != AchievementType::LoginFacebook;
}

bool IsSocialStyle(const AchievementConfig& config) { return config.achievementType == AchievementType::LoginFacebook; }

bool IsIslandStyle(const AchievementConfig& config, int world) {
  return config.achievementType == AchievementType::CollectedAllStarsInChapter && config.scheduleData.world == world;
}

// The date is tested first, so a dated entry is Special whatever its type, even where
// IsSocialStyle or IsIslandStyle also holds for it.
AchievementStyle GetStyle(const AchievementConfig& config) {
  if (IsSpecialStyle(config)) return AchievementStyle::Special;
  if (IsSocialStyle(config)) return AchievementStyle::Social;
  if (config.achievementType == AchievementType::CollectedAllStarsInChapter) return AchievementStyle::ExploreIslandsMaster;
  if (config.achievementType == AchievementType::CompeletedChapter) return AchievementStyle::ExploreIslands;
  return AchievementStyle::Journey;
}

std::string IslandName(int island) {
  static constexpr std::array<const char*, 9> kNames{"Skull", "Pyramid", "Ice",   "Volcano", "Fung Fu",
                                                     "Easter", "Candy",  "Tigridia", "Tortoise"};
  // The bounds keep island - 2 inside the nine names: 2 gives "Skull", 10 gives "Tortoise".
  if (island < 2 || island > 10) return "Bella";
  return kNames[static_cast<size_t>(island - 2)];
}

const AchievementConfigGroup& AchievementConfigGroup::Get() { return AchievementHelper::Instance()->Catalogue(); }

AchievementConfigGroup AchievementConfigGroup::Parse(const std::string& text) {
  AchievementConfigGroup group;
  std::string error;
  const auto json = JsonFields::ParseObject(text, error);
  if (!json) {
    spdlog::error("{}: {}", kSource, error);
    return group;
  }
  std::vector<AchievementConfig> read;
  ReadList(*json, "Configs", "", read, kSource, ReadConfig);
  // An identifier names one achievement: the islands' own, or the first entry that has it.
  std::unordered_set<std::string> seen;
  // Configs is still empty here, so this yields the islands' 20 entries alone; it has to run
  // before the loop below adds to the group.
  for (const AchievementConfig& island : group.GetConfigs()) seen.insert(island.identifier);
  for (AchievementConfig& config : read) {
    if (!seen.insert(config.identifier).second) {
      spdlog::error("{}: the identifier '{}' is taken already; this entry is left out", kSource, config.identifier);
      continue;
    }
    // A bad date is only logged: the entry stays in the catalogue and, as its Date is not empty,
    // is still styled Special.
    if (!config.Date.empty() && !ParseQuestDate(config.Date)) {
      spdlog::error("{}: '{}' has the date '{}', which is not yyyy/M/d; it never counts", kSource, config.identifier,
                    config.Date);
    }
    group.Configs.push_back(std::move(config));
  }
  return group;
}

std::vector<AchievementConfig> AchievementConfigGroup::GetConfigs() const {
  std::vector<AchievementConfig> configs = Configs;
  for (int i = 0; i < kIslands; ++i) {
    configs.push_back(IslandConfig(i, false));
    configs.push_back(IslandConfig(i, true));
  }
  return configs;
}

std::string AchievementConfigGroup::GetAvatarName(int world, int chapter, bool master) {
  // World 3, chapter 3 gives "3_3". In world 0 the chapter is an index into the list: 0 gives
  // "13", 9 gives "205", and -1 or 10 gives the default.
  if (world != 0 || master) return std::to_string(world) + "_" + std::to_string(chapter);
  static constexpr std::array<const char*, 10> kNames{"13", "17", "15", "14", "16", "33", "35", "37", "39", "205"};
  if (chapter < 0 || static_cast<size_t>(chapter) >= kNames.size()) return kDefaultAvatar;
  return kNames[static_cast<size_t>(chapter)];
}

}  // namespace summit
