/*
 * Turns achievement reports into counts, and counts into the titles, descriptions and figures
 * shown to the player. RegisterAchievementTargets fills a table of factories by type. A target
 * keeps no progress itself: it works on the AchievementInfo passed in and on the configuration
 * that points to. The report's world field is a plain amount for the counting targets, but a suit
 * or an island for others. The two island targets take their shown figure from the map's records
 * instead of the count.
 */
#include "achievements/achievement_targets.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "achievements/achievement_config.h"
#include "data/map_data.h"

namespace summit {

namespace {
constexpr const char* kTextTable = "Localization_achievement.json";

// Replaces the first occurrence of the mark; a text without it, such as "Login Facebook", comes
// back unchanged.
std::string Replace(std::string text, const std::string& mark, const std::string& with) {
  if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), with);
  return text;
}

// An achievement without a configuration gets one shared default, so callers can read its fields
// without a null check.
const AchievementConfig& ConfigOf(const AchievementInfo& info) {
  static const AchievementConfig none;
  return info.config ? *info.config : none;
}

// The island a CompeletedChapter achievement names is its chapter; a CollectedAllStarsInChapter
// one names its world.
int ChapterIsland(const AchievementInfo& info) { return ConfigOf(info).scheduleData.chapter; }
int StarIsland(const AchievementInfo& info) { return ConfigOf(info).scheduleData.world; }

// The level is left out of the comparison, unlike in ACompleteLevel, which matches the whole key.
bool IsIslandReport(const AchievementInfo& info, const ScheduleData& data) {
  const ScheduleData& own = ConfigOf(info).scheduleData;
  return data.world == own.world && data.chapter == own.chapter;
}

const WorldData* IslandRecord(int world) {
  const MapData* map = MapData::Instance();
  // Callers must expect null; both GetCurrent methods turn it into 0.
  return map ? map->GetWorldData(world) : nullptr;
}

// The text table's entry for `key`; without one, `fallback`.
std::string TableText(const std::string& key, const std::string& fallback) {
  for (const LanguageModel& entry : LocalizationUtility::Instance(kTextTable).Entries()) {
    // An entry with an empty English text is passed over, so the fallback is used rather than a
    // blank title.
    if (entry.key == key && !entry.English.empty()) return entry.English;
  }
  return fallback;
}

template <class T>
void Register(AchievementType type) {
  // Stores a factory, not an object; registering a type again would replace its earlier entry.
  AchievementTargetClasses::Table()[type] = [] { return std::make_unique<T>(); };
}
}  // namespace

void RegisterAchievementTargets() {
  using A = AchievementType;
  Register<AInviteFriendTarget>(A::InviteFriend);
  Register<AHelpFriendTarget>(A::HelpFriend);
  Register<AClearSuitCardTarget>(A::ClearSuitCard);
  Register<APlayTarget>(A::Play);
  Register<AWinTarget>(A::Win);
  Register<AQuestTarget>(A::Quest);
  Register<AUseBoosterTarget>(A::UseBooster);
  Register<AUseWildTarget>(A::UseWild);
  Register<ARowDayTarget>(A::RowDay);
  Register<ACompleteLevel>(A::CompeletedLevel);
  Register<ACompleteChapter>(A::CompeletedChapter);
  Register<ACollectAllStarTarget>(A::CollectedAllStarsInChapter);
  Register<ALoginFBTarget>(A::LoginFacebook);
  Register<AStreakTarget>(A::Streaks);
  Register<AJoinTarget>(A::Join);
  Register<ARocketTarget>(A::UseRocket);
  Register<AUseSnakeTarget>(A::UseSnake);
}

void ACountTarget::Add(AchievementInfo& info, long long n) {
  // The sum is made in long long and then clamped, so a count at INT_MAX stays there when 1 is
  // added instead of overflowing.
  info.CurrentCount = static_cast<int>(std::clamp<long long>(info.CurrentCount + n, INT_MIN, INT_MAX));
}

// Here world is the amount to add: the report of 1 made for a won level raises the count by 1.
void ACountTarget::DOAchievement(AchievementInfo& info, const ScheduleData& data) const { Add(info, data.world); }

// With a NeedCount of 50 and the name "Heart", "Clear {0} {1} cards" becomes "Clear 50 Heart
// cards". An empty name simply removes "{1}".
std::string ACountTarget::Describe(const AchievementInfo& info, const std::string& name) const {
  return Replace(Replace(description_, "{0}", std::to_string(ConfigOf(info).NeedCount)), "{1}", name);
}

std::string ACountTarget::GetDescription(const AchievementInfo& info) const { return Describe(info, ""); }

int ACountTarget::GetTotal(const AchievementInfo& achievementInfo) const { return ConfigOf(achievementInfo).NeedCount; }

void AClearSuitCardTarget::DOAchievement(AchievementInfo& info, const ScheduleData& data) const {
  if (data.world == ConfigOf(info).scheduleData.world) Add(info, 1);
}

std::string AClearSuitCardTarget::GetDescription(const AchievementInfo& info) const {
  static constexpr std::array<const char*, 4> kSuits{"Spade", "Heart", "Club", "Diamond"};
  const int suit = ConfigOf(info).scheduleData.world;
  // The range check keeps the index inside the array; a suit outside 0 to 3 reads "Spade".
  return Describe(info, suit >= 0 && suit < 4 ? kSuits[static_cast<size_t>(suit)] : "Spade");
}

void ACompleteLevel::DOAchievement(AchievementInfo& info, const ScheduleData& data) const {
  if (data == ConfigOf(info).scheduleData) Add(info, 1);
}

std::string ACompleteLevel::GetDescription(const AchievementInfo& /*info*/) const {
  return "Complete level 1 in Master Level";
}

void ACompleteChapter::DOAchievement(AchievementInfo& info, const ScheduleData& data) const {
  if (IsIslandReport(info, data)) info.CurrentCount += 1;
}

std::string ACompleteChapter::GetDescription(const AchievementInfo& info) const {
  return "Complete all levels in " + IslandName(ChapterIsland(info)) + " island";
}

std::string ACompleteChapter::GetTitle(const AchievementInfo& info) const {
  // The configuration's Title is a key into the text table, not the text itself. Without an entry
  // the title is built from "{0} Island".
  return Replace(TableText(ConfigOf(info).Title, "{0} Island"), "{0}", IslandName(ChapterIsland(info)));
}

int ACompleteChapter::GetCurrent(const AchievementInfo& achievementInfo) const {
  const WorldData* island = IslandRecord(ConfigOf(achievementInfo).scheduleData.world);
  // Capped at 20 so that the figure cannot pass GetTotal.
  return island ? std::min(20, static_cast<int>(island->levels.size())) : 0;
}

void ACollectAllStarTarget::DOAchievement(AchievementInfo& info, const ScheduleData& data) const {
  // The report is just the trigger; the number comes from the map. The maximum keeps the count
  // from falling: with a count of 45 and 48 stored stars it becomes 48, and a later total of 40
  // would leave it there.
  if (IsIslandReport(info, data)) info.CurrentCount = std::max(info.CurrentCount, GetCurrent(info));
}

std::string ACollectAllStarTarget::GetDescription(const AchievementInfo& info) const {
  return "Collect all Stars in " + IslandName(StarIsland(info)) + " island";
}

std::string ACollectAllStarTarget::GetTitle(const AchievementInfo& info) const {
  return IslandName(StarIsland(info)) + " Island";
}

// Reads the map directly, so the shown stars can be ahead of CurrentCount until the next report of
// the island.
int ACollectAllStarTarget::GetCurrent(const AchievementInfo& achievementInfo) const {
  const WorldData* island = IslandRecord(StarIsland(achievementInfo));
  return island ? island->GetTotalStar() : 0;
}

}  // namespace summit
