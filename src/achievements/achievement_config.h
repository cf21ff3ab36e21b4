#pragma once

// The achievement catalogue: the authored configuration text followed by the two achievements of
// every island, read once and kept for the run, and the names its texts and pictures take.

#include <string>
#include <vector>

#include "data/achievement_data.h"

namespace summit {

// How achievements are grouped for display.
enum class AchievementStyle : int {
  Special = 0,
  Journey = 1,
  JourneyMaster = 2,
  Social = 3,
  SocialMaster = 4,
  ExploreIslands = 5,
  ExploreIslandsMaster = 6,
};

// The grouping tests: special with a Date; journey when not special and not the social login;
// social for the social login; of island `world` when it collects that island's stars.
bool IsSpecialStyle(const AchievementConfig& config);
bool IsJourneyStyle(const AchievementConfig& config);
bool IsSocialStyle(const AchievementConfig& config);
bool IsIslandStyle(const AchievementConfig& config, int world);
// The group a tile is drawn as: special, social, an island's stars, an island's levels, else journey.
AchievementStyle GetStyle(const AchievementConfig& config);

// The shown name of island `island`; every number outside 2 to 10 reads as the first island's.
std::string IslandName(int island);

class AchievementConfigGroup {
 public:
  static constexpr const char* kPath = "Games/Configs/AchievementConfigs";
  static constexpr int kIslands = 10;
  static constexpr int kIslandStars = 60;

  // The running World's catalogue, read on first use.
  static const AchievementConfigGroup& Get();
  // Reads a configuration text; entries that do not parse, or whose identifier an island's
  // achievement or an earlier entry has, are logged and left out.
  static AchievementConfigGroup Parse(const std::string& text);

  std::vector<AchievementConfig> Configs;  // as the text has them

  // The text's configs followed by the completion and the all-stars achievement of each island.
  std::vector<AchievementConfig> GetConfigs() const;
  // "<world>_<chapter>" for an island (every world but 0, and every master); otherwise entry
  // `chapter` of a fixed list, and the default avatar for a chapter beyond it.
  static std::string GetAvatarName(int world, int chapter, bool master);
};

}  // namespace summit
