/*
 * Turns the weekly event lists into dated quests. Times are ticks, cut down to whole days before
 * any week arithmetic. WeekOf picks the list by the parity of the week number, and each event then
 * works out its own date from its weekday. The longer views build on GetQuests: two weeks joined,
 * then cut at the coming Sunday. Nothing is cached, so each call builds new quests from the parsed
 * lists.
 */
#include "quests/quest_calendar.h"

#include <spdlog/spdlog.h>

#include "config/json_fields.h"
#include "data/pack_data.h"  // the booster kinds' names
#include "engine/wall_clock.h"
#include "quests/quest_helper.h"
#include "quests/quest_target.h"

namespace summit {

namespace {
using nlohmann::json;
constexpr const char* kSource = "QUEST CALENDAR";
constexpr int64_t kDay = engine::kTicksPerDay;

// Drops the time of day, leaving 00:00 of the same date.
int64_t DateOf(int64_t time) { return time - time % kDay; }

bool Read(const json& item, const std::string& where, EventItemConfig& out, std::string& error) {
  JsonFields f(item, where, error);
  f.Int("NeedCount", out.NeedCount);
  f.Int("RewardCount", out.RewardCount);
  out.BoosterType = ReadEnum(item, "BoosterType", out.BoosterType);
  return f.Ok();
}

bool Read(const json& item, const std::string& where, EventConfig& out, std::string& error) {
  JsonFields f(item, where, error);
  f.Int("DayOfWeek", out.DayOfWeek);
  // Stored as a plain number but read by name; the value already in `out` is the fallback handed
  // to ReadEnum.
  out.QuestType = static_cast<int>(ReadEnum(item, "QuestType", static_cast<summit::QuestType>(out.QuestType)));
  f.Schedule("ScheduleData", out.ScheduleData);
  ReadList(item, "Items", where, out.Items, kSource, Read);
  // Checked only when the fields were read well, so an earlier error is not overwritten.
  // GetConfigs relies on this range to stay within one week.
  if (f.Ok() && (out.DayOfWeek < 0 || out.DayOfWeek > 6)) error = where + ".DayOfWeek must be 0 (Sunday) to 6";
  return error.empty();
}

const QuestConfigGroup& EmptyCalendar() {
  static const QuestConfigGroup empty;
  return empty;
}
}  // namespace

std::vector<QuestConfig> EventConfig::GetConfigs(int64_t today) const {
  // Moves from today to the event's weekday in the same Sunday-based week. On a Wednesday (3), a
  // Friday event (5) lands two days ahead and a Sunday event (0) three days back.
  const int64_t date = DateOf(today) + (DayOfWeek - QuestConfigGroup::DayOfWeek(today)) * kDay;
  std::vector<QuestConfig> configs;
  for (const EventItemConfig& item : Items) {
    QuestConfig config;
    config.identifier = config.StartTime = FormatQuestDate(date);
    config.Hours = QuestConfigGroup::kEventHours;
    config.ScheduleData = ScheduleData;
    config.QuestType = QuestType;
    config.NeedCount = item.NeedCount;
    config.BoosterType = item.BoosterType;
    config.RewardCount = item.RewardCount;
    configs.push_back(std::move(config));
  }
  return configs;
}

std::optional<QuestConfig> EventConfig::GetConfig(int64_t today) const {
  // front() on an empty list would be undefined, so an event without items yields no quest.
  if (Items.empty()) return std::nullopt;
  return GetConfigs(today).front();
}

const QuestConfigGroup& QuestConfigGroup::Get() {
  auto* helper = QuestHelper::TryInstance();
  // Both branches give a reference to an object that outlives the call, so callers need no null
  // check.
  return helper ? helper->Calendar() : EmptyCalendar();
}

QuestConfigGroup QuestConfigGroup::Parse(const std::string& text) {
  QuestConfigGroup group;
  std::string error;
  const auto root = JsonFields::ParseObject(text, error);
  if (!root) {
    // Text that is not a JSON object gives an empty calendar rather than stopping the game.
    spdlog::error("{}: {}; no event quests", kSource, error);
    return group;
  }
  ReadList(*root, "QuestSingleWeek", "", group.QuestSingleWeek, kSource, Read);
  ReadList(*root, "QuestDoubleWeek", "", group.QuestDoubleWeek, kSource, Read);
  return group;
}

int64_t QuestConfigGroup::WeekNumber(int64_t time) {
  static const int64_t kFirstMonday = engine::ToTicks({2018, 5, 28});
  const int64_t days = (DateOf(time) - kFirstMonday) / kDay;
  // Nine days after the first Monday gives 9 / 7 = 1, an odd week, so WeekOf returns
  // QuestDoubleWeek.
  return days / 7;
}

int QuestConfigGroup::DayOfWeek(int64_t time) {
  return static_cast<int>((time / kDay + 1) % 7);  // 1 January of year 1 was a Monday
}

const std::vector<EventConfig>& QuestConfigGroup::WeekOf(int64_t time) const {
  return WeekNumber(time) % 2 == 0 ? QuestSingleWeek : QuestDoubleWeek;
}

// The first event listed for the day wins. The pointer leads into this calendar's own list and
// lasts only as long as that list is unchanged.
const EventConfig* QuestConfigGroup::GetDailyEvent(int64_t now) const {
  for (const EventConfig& event : WeekOf(now)) {
    if (event.DayOfWeek == DayOfWeek(now)) return &event;
  }
  return nullptr;
}

std::vector<QuestConfig> QuestConfigGroup::GetQuests(int64_t time) const {
  std::vector<QuestConfig> quests;
  for (const EventConfig& event : WeekOf(time)) {
    if (auto config = event.GetConfig(time)) quests.push_back(std::move(*config));
  }
  return quests;
}

std::vector<QuestConfig> QuestConfigGroup::GetNextQuests(int64_t now) const {
  std::vector<QuestConfig> quests = GetQuests(now);
  // Seven days on, the week number has the other parity, so these quests come from the other list.
  for (auto& next : GetQuests(now + 7 * kDay)) quests.push_back(std::move(next));
  return quests;
}

std::vector<QuestConfig> QuestConfigGroup::GetWeekQuests(int64_t now) const {
  // Midnight at the start of the next Sunday: from a Wednesday, 7 - 3 = 4 days on; from a Sunday,
  // a full week.
  const int64_t weekEnd = DateOf(now) + (7 - DayOfWeek(now)) * kDay;
  spdlog::info("Time Finish： {}", engine::FormatDateTime(engine::FromTicks(weekEnd)));
  std::vector<QuestConfig> quests = GetNextQuests(now);
  // A quest starting exactly at that midnight stays. So do quests already begun, and any without a
  // readable start, which count as 0.
  std::erase_if(quests, [weekEnd](const QuestConfig& q) { return q.GetStartTime().value_or(0) > weekEnd; });
  return quests;
}

}  // namespace summit
