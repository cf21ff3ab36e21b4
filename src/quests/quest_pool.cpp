/*
 * Turns authored JSON into pools and draws random quests from them. Load reads a pool through
 * Parse, whose nested Read overloads fill the groups, and QuestHelper keeps the result that Get
 * returns. RandomQuestConfig draws one tier and uses its index for the goal, the reward and the
 * lifetime, so the three lists must be authored in the same tier order. The number of tiers is
 * that of the reward levels.
 */
#include "quests/quest_pool.h"

#include <algorithm>
#include <climits>
#include <spdlog/spdlog.h>

#include "config/appear_node_config.h"
#include "config/json_fields.h"
#include "data/map_data.h"
#include "data/pack_data.h"
#include "engine/world.h"
#include "quests/quest_helper.h"
#include "quests/quest_rules.h"
#include "quests/quest_target.h"

namespace summit {

namespace {
using nlohmann::json;
constexpr const char* kSource = "QUEST POOL";

// Each Read handles one element type and is handed to ReadList by the Read of the enclosing type.
// Inner types must stay above outer ones, since a body sees just the overloads declared before it.
bool Read(const json& item, const std::string& where, DailyInfo& out, std::string& error) {
  JsonFields f(item, where, error);
  f.Int("NeedCount", out.NeedCount);
  f.Schedule("scheduleData", out.scheduleData);
  return f.Ok();
}

// Returns true whatever the list held, so a tier without usable goals keeps its place. Tiers are
// matched by index, and dropping one would pair the later goals with the wrong rewards.
bool Read(const json& item, const std::string& where, DailyLevel& out, std::string& /*error*/) {
  ReadList(item, "dailyInfos", where, out.dailyInfos, kSource, Read);
  return true;
}

bool Read(const json& item, const std::string& where, DailyConfig& out, std::string& error) {
  JsonFields f(item, where, error);
  f.String("Type", out.Type);
  ReadList(item, "dailyLevels", where, out.dailyLevels, kSource, Read);
  return f.Ok();
}

bool Read(const json& item, const std::string& where, DailyReward& out, std::string& error) {
  JsonFields f(item, where, error);
  f.String("boosterType", out.boosterType);
  f.Int("count", out.count);
  f.Int("weight", out.weight);
  return f.Ok();
}

// Keeps its place even when empty, as for goals; RandomQuestConfig then reports the missing
// rewards if this tier is drawn.
bool Read(const json& item, const std::string& where, DailyRewardLevel& out, std::string& /*error*/) {
  ReadList(item, "dailyRewards", where, out.dailyRewards, kSource, Read);
  return true;
}

bool Read(const json& item, const std::string& where, DailyTime& out, std::string& error) {
  JsonFields f(item, where, error);
  f.Int("hours", out.hours, 1, 24 * 7);  // a lifetime of an hour to a week
  return f.Ok();
}

bool Read(const json& item, const std::string& where, DailyTimeLevel& out, std::string& /*error*/) {
  ReadList(item, "dailyTimes", where, out.dailyTimes, kSource, Read);
  return true;
}

// A uniform draw in [0, bound) from the play stream.
int Draw(int bound) {
  // Without a world the answer is 0, which makes every choice the first entry.
  auto* world = engine::World::Current();
  return world ? world->PlayRandom().Range(0, bound) : 0;
}

// Entry `t` of a list shorter than the tiers is its last entry.
template <class T>
const T& Tier(const std::vector<T>& list, int t) {
  // With 3 entries and t = 4 the index is min(4, 2) = 2. The list must not be empty, as size() - 1
  // would wrap round; callers check with Missing first.
  return list[std::min(static_cast<size_t>(t), list.size() - 1)];
}

// Hands the flag back so that a check and its log line fit into one condition.
bool Missing(bool empty, const char* what) {
  if (empty) spdlog::error("QUEST POOL EMPTY: no {}; no random quest is made", what);
  return empty;
}

// The result points into the list, so the list must outlive it; null means the list was empty and
// that has been logged.
template <class T>
const T* DrawFrom(const std::vector<T>& list, const char* what) {
  if (Missing(list.empty(), what)) return nullptr;
  return &list[static_cast<size_t>(Draw(static_cast<int>(list.size())))];
}

// Where the player stands on the map, for the boosters a random reward may be.
ScheduleData PlayerKey() {
  const MapData* map = MapData::Instance();
  const LevelMapData* best = map ? map->GetMaxLevel() : nullptr;
  return best ? best->ScheduleData : ScheduleData(1, 0, 1);
}

// A static object, so that Get can return a reference even when no QuestHelper exists.
const DailyConfigUtility& EmptyPool() {
  static const DailyConfigUtility empty{DailyGroup{}};
  return empty;
}
}  // namespace

QuestType DailyConfig::GetQuestType() const {
  spdlog::info("QUest Type: {}", Type);
  return EnumUtility::GetEnumType(Type, QuestType::Play);
}

// Qualified because the member of the same name would otherwise hide the free function, which asks
// the type's target.
bool DailyConfig::IsEnable() const { return summit::IsEnable(GetQuestType()); }

int DailyRewardLevel::TotalWeight() const {
  // Summed in 64 bits and clamped at the end, so large weights cannot overflow the int result.
  long long total = 0;
  for (const auto& reward : dailyRewards) total += reward.weight;
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// Null just for an empty list. With weights 5 and 3, r = 6 leaves 1 after the first entry and -2
// after the second, so the second is picked.
const DailyReward* DailyRewardLevel::Pick(int r) const {
  if (dailyRewards.empty()) return nullptr;
  if (TotalWeight() <= 0) return &dailyRewards.front();
  long long left = r;
  for (const auto& reward : dailyRewards) {
    left -= reward.weight;
    if (left <= 0) return &reward;
  }
  // Reached when r is larger than the weights together can use up.
  return &dailyRewards.front();
}

DailyGroup DailyGroup::Parse(const std::string& text, const std::string& source) {
  DailyGroup group;
  std::string error;
  const auto root = JsonFields::ParseObject(text, error);
  if (!root) {
    spdlog::error("{}: {}; the pool is empty", source, error);
    return group;
  }
  ReadList(*root, "dailyConfigs", "", group.dailyConfigs, kSource, Read);
  ReadList(*root, "dailyRewardLevels", "", group.dailyRewardLevels, kSource, Read);
  ReadList(*root, "dailyTimeLevels", "", group.dailyTimeLevels, kSource, Read);
  return group;
}

const DailyConfigUtility& DailyConfigUtility::Get(QuestStyle style) {
  auto* helper = QuestHelper::TryInstance();
  return helper ? helper->Pool(style) : EmptyPool();
}

// Reads the text anew on each call; the caching is done by QuestHelper::Pool. A missing world or
// text gives an empty pool, from which RandomQuestConfig returns nothing.
DailyConfigUtility DailyConfigUtility::Load(QuestStyle style) {
  const char* path = style == QuestStyle::Daily ? kDailyPath : kBonusPath;
  auto* world = engine::World::Current();
  const auto text = world ? world->GetResources().LoadText(path) : std::nullopt;
  if (!text) {
    spdlog::error("QUEST POOL: {} not found; the pool is empty", path);
    return DailyConfigUtility(DailyGroup{});
  }
  return DailyConfigUtility(DailyGroup::Parse(*text, path));
}

// Each list is checked before it is indexed, and the quest is filled in only after all draws have
// succeeded, so a gap in the pool never yields a half-made quest.
std::optional<QuestConfig> DailyConfigUtility::RandomQuestConfig() const {
  const auto& tiers = group_.dailyRewardLevels;
  if (Missing(tiers.empty(), "tiers")) return std::nullopt;
  const int t = Draw(static_cast<int>(tiers.size()));
  // Disabled types are filtered out before the draw, so the enabled ones share equal odds and one
  // draw is enough. The pointers refer to entries of group_.
  std::vector<const DailyConfig*> enabled;
  for (const DailyConfig& c : group_.dailyConfigs) {
    if (c.IsEnable()) enabled.push_back(&c);
  }
  const DailyConfig* const* config = DrawFrom(enabled, "enabled quest types");
  // A type without any goal levels has to stop here, since Tier cannot take an empty list.
  if (!config || Missing((*config)->dailyLevels.empty(), "goals")) return std::nullopt;
  const DailyInfo* info = DrawFrom(Tier((*config)->dailyLevels, t).dailyInfos, "goals for the tier");
  if (!info) return std::nullopt;
  const DailyRewardLevel& rewards = tiers[static_cast<size_t>(t)];
  if (Missing(rewards.dailyRewards.empty(), "rewards for the tier")) return std::nullopt;
  const int total = rewards.TotalWeight();
  // Cannot be null, because the empty list was turned away above. Without a positive total no
  // number is drawn and Pick falls back to the first reward.
  const DailyReward* reward = rewards.Pick(total > 0 ? Draw(total) : 0);
  if (Missing(group_.dailyTimeLevels.empty(), "lifetimes")) return std::nullopt;
  const DailyTime* time = DrawFrom(Tier(group_.dailyTimeLevels, t).dailyTimes, "lifetimes for the tier");
  if (!time) return std::nullopt;

  QuestConfig quest;
  quest.identifier = NewGuid();
  quest.QuestType = static_cast<int>((*config)->GetQuestType());
  quest.ScheduleData = info->scheduleData;
  quest.NeedCount = info->NeedCount;
  quest.RewardCount = reward->count;
  // A name that is no booster kind becomes RandomBooster too, and so is replaced by a drawn kind
  // below.
  quest.BoosterType = EnumUtility::GetEnumType(reward->boosterType, BoosterType::RandomBooster);
  if (quest.BoosterType == BoosterType::RandomBooster) {
    // Settled now, so the quest shows and stores a definite kind; QuestHelper refuses to pay
    // RandomBooster.
    quest.BoosterType = AppearNodeConfig::Get().GetRandomBooster(PlayerKey());
  }
  quest.Hours = time->hours;
  return quest;
}

QuestConfig DailyConfigUtility::QuestEasyConfig() {
  QuestConfig quest;
  quest.QuestType = static_cast<int>(QuestType::CollectSuitCard);
  // World 0 is the first suit in CollectSuitCardTarget's names, the spades.
  quest.ScheduleData = ScheduleData(0, 0, 0);
  quest.NeedCount = 20;
  quest.BoosterType = BoosterType::BurnRope;
  quest.RewardCount = 1;
  quest.Hours = 24;
  return quest;
}

std::string NewGuid() {
  auto* world = engine::World::Current();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string guid;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
    // Taken from the look stream, so making an identifier does not shift the play stream that the
    // quest draws use. Without a world each digit starts as 0.
    int digit = world ? world->LookRandom().Range(0, 16) : 0;
    if (i == 12) digit = 4;                  // a random identifier, version 4
    // Keeps the two low bits and sets the top one: 13 & 3 = 1 gives 9, and the outcome is one of
    // 8, 9, a and b.
    if (i == 16) digit = 8 + (digit & 3);    // of the standard variant
    guid += kHex[digit];
  }
  return guid;
}

}  // namespace summit
