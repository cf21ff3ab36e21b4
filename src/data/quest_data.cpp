/*
 * Reads quest dates, works out deadlines and progress, and keeps the list of held quests with the
 * identifiers handed out. A QuestConfig is copied into a QuestInfo by Make, which fixes the
 * deadline; from then on expiry is judged from that stored deadline and the progress. QuestData
 * adds and drops such records and keeps its daily and bonus counts beside them. Times are passed
 * in by the caller as `now`, in the same local ticks that the dates are parsed to.
 */
#include "data/quest_data.h"

#include <algorithm>
#include <charconv>
#include <spdlog/spdlog.h>

#include "data/dadidirud_data.h"
#include "engine/wall_clock.h"

namespace summit {

namespace {
// One decimal number of `text` from `at` up to `stop` (or the end); `at` moves past it.
std::optional<int> Number(const std::string& text, size_t& at, char stop) {
  // A `stop` of 0 takes the rest of the text, which is how the day is read.
  const size_t end = stop ? text.find(stop, at) : text.size();
  if (end == std::string::npos || end == at) return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, value);
  // The whole span has to be digits after an optional minus: "6x" or " 6" gives none.
  if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
  at = end + (stop ? 1 : 0);
  return value;
}
}  // namespace

// For "2018/6/4" `at` moves from 0 to 5 to 7. A part that fails makes the later ones empty too, so
// testing `d` first covers `y` and `m` before they are dereferenced.
std::optional<int64_t> ParseQuestDate(const std::string& text) {
  size_t at = 0;
  const auto y = Number(text, at, '/');
  const auto m = y ? Number(text, at, '/') : std::nullopt;
  const auto d = m ? Number(text, at, 0) : std::nullopt;
  if (!d || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  const engine::DateTime date{*y, *m, *d};
  const int64_t ticks = engine::ToTicks(date);
  if (engine::FromTicks(ticks) != date) return std::nullopt;  // 2018/2/30
  return ticks;
}

std::string FormatQuestDate(int64_t ticks) {
  const engine::DateTime t = engine::FromTicks(ticks);
  return std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
}

std::optional<int64_t> QuestConfig::GetStartTime() const {
  if (StartTime.empty()) return std::nullopt;
  const auto start = ParseQuestDate(StartTime);
  // The flag is mutable because this const method is asked repeatedly, through IsStart and
  // IsInvalid, and would otherwise log each time.
  if (!start && !startTimeReported) {
    spdlog::error("QUEST START TIME UNREADABLE: '{}' of quest '{}'; the quest is invalid", StartTime, identifier);
    startTimeReported = true;
  }
  return start;
}

bool QuestConfig::IsStart(int64_t now) const {
  if (StartTime.empty()) return true;
  const auto start = GetStartTime();
  return !start || now >= *start;
}

bool QuestConfig::IsInvalid(int64_t now) const {
  if (StartTime.empty()) return false;
  const auto start = GetStartTime();
  // The end is exclusive: with Hours 24, a start of 2018/6/4 has run out at 2018/6/5 00:00.
  return !start || now >= *start + Hours * engine::kTicksPerHour;
}

QuestInfo QuestInfo::Make(summit::QuestStyle style, const QuestConfig& config, int64_t now) {
  QuestInfo info;
  info.QuestStyle = style;
  info.identifier = config.identifier;
  info.Config = config;
  const int64_t lifetime = config.Hours * engine::kTicksPerHour;
  if (style == QuestStyle::Event) {
    const auto start = config.GetStartTime();
    info.Ticks = start ? *start + lifetime : 0;  // an unreadable start has already run out
  } else {
    info.Ticks = now + lifetime;
  }
  return info;
}

// The stored count itself is cut, so IsComplete, GetStep and IsInvalid can change the record as
// well. A count of 23 with a goal of 20 becomes 20.
int QuestInfo::GetCurrentCount() {
  // A goal of zero or less is met from the start; the count never goes below zero for it.
  if (Config && CurrentCount > Config->NeedCount) CurrentCount = std::max(Config->NeedCount, 0);
  return CurrentCount;
}

bool QuestInfo::IsInvalid(int64_t now) {
  if (!Config) return true;
  if (!Config->StartTime.empty() && !Config->GetStartTime()) return true;
  // Tested before the deadline, so a completed quest does not expire with time.
  if (IsComplete()) return false;
  const int64_t remaining = Ticks - now;
  // Exactly one day left is still valid, so a 24-hour daily quest holds from the moment it is
  // made. If the clock is then set back an hour, 25 hours remain and it counts as expired.
  return remaining > engine::kTicksPerDay || remaining <= 0;
}

float QuestInfo::GetStep() {
  // Also keeps the division below away from a zero goal.
  if (!Config || Config->NeedCount <= 0) return 1;
  return std::clamp(static_cast<float>(GetCurrentCount()) / static_cast<float>(Config->NeedCount), 0.0f, 1.0f);
}

std::string QuestInfo::GetStepString() {
  return std::to_string(GetCurrentCount()) + "/" + std::to_string(Config ? Config->NeedCount : 0);
}

bool SameQuest(const QuestInfo& a, const QuestInfo& b) {
  if (a.QuestStyle != b.QuestStyle || a.identifier != b.identifier || a.Ticks != b.Ticks) return false;
  if (!a.Config || !b.Config) return !a.Config && !b.Config;
  const QuestConfig &x = *a.Config, &y = *b.Config;
  return x.identifier == y.identifier && x.QuestType == y.QuestType && x.ScheduleData == y.ScheduleData &&
         x.NeedCount == y.NeedCount && x.BoosterType == y.BoosterType && x.RewardCount == y.RewardCount &&
         x.StartTime == y.StartTime && x.Hours == y.Hours;
}

QuestData* QuestData::Get() {
  auto* data = DadidirudData::Instance();
  return data ? &data->GetQuestData() : nullptr;
}

// Quests stay in the list even when expired; the counts are rebuilt from the valid ones, and event
// quests enter neither.
void QuestData::RestbyNewDay(int64_t now) {
  QuestOpen = false;
  QuestCount = 0;
  QuestBonusCount = 0;
  for (auto& quest : quests) {
    if (quest.IsInvalid(now)) continue;
    if (quest.QuestStyle == QuestStyle::Daily) ++QuestCount;
    if (quest.QuestStyle == QuestStyle::Bouns) ++QuestBonusCount;
  }
}

// The returned reference points into `quests`, so adding or dropping a quest afterwards can
// invalidate it.
QuestInfo& QuestData::AppendQuest(QuestStyle style, const QuestConfig& config, int64_t now) {
  if (style == QuestStyle::Bouns) ++QuestBonusCount;
  if (style == QuestStyle::Daily) ++QuestCount;
  quests.push_back(QuestInfo::Make(style, config, now));
  receives.push_back(config.identifier);
  return quests.back();
}

bool QuestData::DropQuest(const QuestInfo& data) {
  auto held = std::find_if(quests.begin(), quests.end(), [&](const QuestInfo& q) { return SameQuest(q, data); });
  if (held == quests.end()) return false;
  // An event quest's identifier stays in `receives`, so Contains still finds it after the quest is
  // gone. This must be read before `held` is erased.
  if (held->QuestStyle != QuestStyle::Event) {
    if (auto key = std::find(receives.begin(), receives.end(), held->identifier); key != receives.end()) receives.erase(key);
  }
  quests.erase(held);
  return true;
}

void QuestData::RemoveQuest(const QuestInfo& data) {
  DropQuest(data);
  // Saves even when DropQuest found nothing.
  if (auto* owner = DadidirudData::TryInstance()) owner->SaveDadidirud();
}

bool QuestData::Contains(const std::string& key) const {
  return std::find(receives.begin(), receives.end(), key) != receives.end();
}

bool QuestData::Contains(QuestStyle style) const {
  return std::any_of(quests.begin(), quests.end(), [style](const QuestInfo& q) { return q.QuestStyle == style; });
}

void QuestData::UpdateQuestReceives(const std::vector<std::string>& keys) {
  // An empty `keys` clears the whole list.
  std::erase_if(receives, [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) == keys.end(); });
}

}  // namespace summit
