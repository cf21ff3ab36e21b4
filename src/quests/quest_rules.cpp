/*
 * Answers what a quest says and does by looking up the target of its type number and passing the
 * question on. A number without a target gives false, an empty text or no progress instead of a
 * failure. The event announcement, the reward amount and the readable key need no target's wording
 * and are put together here from the quest's own fields.
 */
#include "quests/quest_rules.h"

#include "config/appear_node_config.h"
#include "engine/wall_clock.h"
#include "quests/quest_target.h"

namespace summit {

namespace {
constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "ddd, d MMM yyyy": Mon, 4 Jun 2018.
std::string LongDate(int64_t ticks) {
  const engine::DateTime t = engine::FromTicks(ticks);
  // Day 0 gives index 1, Mon, and day 6 gives 7 % 7 = 0, Sun. The ticks must not be negative, or
  // the index could be too.
  const int64_t dayOfWeek = (ticks / engine::kTicksPerDay + 1) % 7;  // 1 January of year 1 was a Monday
  return std::string(kDays[dayOfWeek]) + ", " + std::to_string(t.day) + " " + kMonths[t.month - 1] + " " +
         std::to_string(t.year);
}

// Names the world where the type has a word for it and otherwise gives the world plus one, since
// worlds count from 0: for number cards 10 reads "J" and 1 reads "2". The order of the tables must
// match the names in the card targets.
std::string IdDetail(const QuestConfig& config) {
  static const char* const kFaces[] = {"J", "Q", "K"};
  static const char* const kColors[] = {"BlackCard", "RedCard"};
  static const char* const kSuits[] = {"Spade", "Heart", "Club", "Diamond"};
  const int w = config.ScheduleData.world;
  switch (static_cast<QuestType>(config.QuestType)) {
    case QuestType::CollectNumberCard:
      if (w >= 10 && w <= 12) return kFaces[w - 10];
      break;
    case QuestType::CollectColorCard:
      if (w >= 0 && w <= 1) return kColors[w];
      break;
    case QuestType::CollectSuitCard:
      if (w >= 0 && w <= 3) return kSuits[w];
      break;
    default:
      break;
  }
  return std::to_string(w + 1);
}
}  // namespace

bool IsKnownQuestType(int questType) { return GetQuestTarget(questType) != nullptr; }

std::string QuestTypeName(int questType) { return EnumUtility::GetName(static_cast<QuestType>(questType)); }

std::string GetDescription(const QuestConfig& config) {
  const QuestTarget* target = GetQuestTarget(config.QuestType);
  return target ? target->GetDescription(config) : std::string();
}

std::string GetLeftDescription(const QuestConfig& config) {
  const QuestTarget* target = GetQuestTarget(config.QuestType);
  return target ? target->GetLeftDescription(config) : std::string();
}

std::string GetRightDescription(const QuestConfig& config) {
  const QuestTarget* target = GetQuestTarget(config.QuestType);
  return target ? target->GetRightDescription(config) : std::string();
}

std::string GetDescriptionInBox(const QuestConfig& config) {
  const auto start = config.GetStartTime();
  // A start time that cannot be read is shown as the text stored in the quest.
  const std::string date = start ? LongDate(*start) : config.StartTime;
  const std::string reward = std::to_string(config.RewardCount) + " " +
                             AppearNodeConfig::Get().GetBoosterQuestTitle(config.BoosterType);
  return "ON " + date + ":\nWIN " + reward;
}

std::string RewardText(int rewardCount) {
  // Whole thousands only, the rest is cut off: 1001 and 1999 both read "x1K".
  return rewardCount <= 1000 ? "x" + std::to_string(rewardCount) : "x" + std::to_string(rewardCount / 1000) + "K";
}

void DoQuest(QuestInfo& questInfo, const ScheduleData& value, int64_t now) {
  if (questInfo.IsInvalid(now)) return;
  // The rule is dereferenced here; QuestHelper::DoQuest passes on just the quests that have one.
  if (const QuestTarget* target = GetQuestTarget(questInfo.Config->QuestType)) target->DoQuest(questInfo, value);
}

bool IsEnable(QuestType type) {
  const QuestTarget* target = GetQuestTarget(static_cast<int>(type));
  return target && target->IsEnable();
}

// Empty for a quest without a rule. Identifier and dates are left out, so two quests with the same
// goal and reward share a key.
std::string GetId(const QuestInfo& questInfo) {
  if (!questInfo.Config) return {};
  const QuestConfig& c = *questInfo.Config;
  return QuestTypeName(c.QuestType) + "_" + std::to_string(c.NeedCount) + "_" + IdDetail(c) + "_" +
         BoosterTypeName(c.BoosterType) + "_" + std::to_string(c.RewardCount);
}

}  // namespace summit
