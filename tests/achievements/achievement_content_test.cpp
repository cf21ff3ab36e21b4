/*
 * Checks the achievement files in the source tree's assets folder, not fixtures, so an edit to
 * that data can fail here without any code change. The first test parses the catalogue and holds
 * each entry to rules on type, goal, picture and date. The second checks the text table that
 * supplies the island titles.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "achievements/achievement_config.h"
#include "achievements/avatars.h"
#include "data/quest_data.h"
#include "engine/log.h"

namespace {

using namespace summit;
using A = AchievementType;

// A file that cannot be opened gives an empty text and no error here. It surfaces in the parsing
// instead, where nlohmann's parse throws.
std::string Shipped(const std::string& path) {
  std::ifstream in(std::string(SUMMIT_SOURCE_DIR) + "/assets/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShippedAchievements, EveryEntryReadsCountsAReportedTypeAndRewardsAPictureOfItsOwn) {
  engine::InstallLogging(false);
  // Drops earlier lines, so whatever is taken after the parse was logged by it.
  engine::ClearLoggedLines();
  const auto group = AchievementConfigGroup::Parse(Shipped("Games/Configs/AchievementConfigs.json"));
  EXPECT_TRUE(engine::TakeLoggedLines().empty()) << "the text reads without a fault";
  ASSERT_FALSE(group.Configs.empty());
  // Only these types are reported by the game; an achievement of another would never move.
  const std::set<A> reported{A::Win, A::Quest, A::UseBooster, A::UseSnake, A::UseWild, A::UseRocket};
  std::set<std::string> avatars, days;
  size_t special = 0;
  for (const AchievementConfig& config : group.Configs) {
    EXPECT_TRUE(reported.count(config.achievementType)) << config.identifier;
    EXPECT_GT(config.NeedCount, 0) << config.identifier;
    EXPECT_TRUE(IsAvatarName(config.AvaterFileName)) << config.identifier << ": " << config.AvaterFileName;
    // insert reports false in second for a name already in the set, which is how a shared picture
    // is caught.
    EXPECT_TRUE(avatars.insert(config.AvaterFileName).second) << config.identifier << " shares its picture";
    // Undated entries are done here; the date rules below are for the special ones.
    if (config.Date.empty()) continue;
    ++special;
    EXPECT_TRUE(ParseQuestDate(config.Date)) << config.identifier;
    EXPECT_TRUE(days.insert(config.Date).second) << config.identifier << ": one special achievement a day";
  }
  EXPECT_GE(special, 3u);
  // GetConfigs also returns the generated island entries, whose pictures must be known names too.
  for (const AchievementConfig& config : group.GetConfigs()) EXPECT_TRUE(IsAvatarName(config.AvaterFileName)) << config.identifier;
  EXPECT_FALSE(avatars.count(kDefaultAvatar)) << "the default avatar is no reward";
  for (int island = 1; island <= AchievementConfigGroup::kIslands; ++island) {
    // Island 1's picture is \"1_1\", for example, and a catalogue entry may not hand it out as
    // well.
    EXPECT_FALSE(avatars.count(AchievementConfigGroup::GetAvatarName(island, island, false))) << "island " << island << "'s picture";
  }
}

TEST(ShippedAchievements, TheTextTableTitlesTheIslands) {
  const auto table = nlohmann::json::parse(Shipped("Games/Configs/Languages/Localization_achievement.json"));
  std::set<std::string> keys;
  for (const auto& entry : table["datas"]) {
    keys.insert(entry["key"].get<std::string>());
    EXPECT_NE(entry["English"].get<std::string>().find("{0}"), std::string::npos) << "names the island";
  }
  EXPECT_TRUE(keys.count("Island_completed"));
}

}  // namespace
