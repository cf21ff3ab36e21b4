/*
 * Keeps achievement progress in step with the catalogue and passes play reports on to it.
 * PutConfig has to run first: an entry without a config ignores reports, is never complete and has
 * no target. A report then goes from AchievementData to each entry of its type, which checks
 * completion and date before its target changes the count. Titles, descriptions and progress come
 * from the same target, with plain fallbacks when there is none.
 */
#include "data/achievement_data.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "data/dadidirud_data.h"
#include "data/quest_data.h"
#include "data/user_data.h"
#include "engine/wall_clock.h"

namespace summit {

namespace {
// "ddd, d MMM yyyy": "Fri, 25 Dec 2026".
std::string FormatDay(int64_t ticks) {
  static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const engine::DateTime t = engine::FromTicks(ticks);
  const int64_t days = ticks / engine::kTicksPerDay;  // day 0, 1 January of year 1, was a Monday
  // The table starts at Sunday while day 0 was a Monday, hence the + 1: day 0 gives index 1,
  // "Mon", and day 6 gives 7 % 7 = 0, "Sun".
  return std::string(kDays[static_cast<size_t>((days + 1) % 7)]) + ", " + std::to_string(t.day) + " " +
         kMonths[static_cast<size_t>(t.month - 1)] + " " + std::to_string(t.year);
}
}  // namespace

void AchievementInfo::PutConfig(const AchievementConfig& attached) {
  config = attached;
  // The identifier is copied out of the config because it is the key by which Find matches a
  // stored entry to the catalogue.
  identifier = attached.identifier;
}

const IAchievementTarget* AchievementInfo::Target() const {
  return config ? TheAchievementTargets().GetTarget(config->achievementType) : nullptr;
}

void AchievementInfo::DoAchievement(const ScheduleData& data) {
  // Completion is tested before the target runs, so a finished achievement's count no longer
  // moves.
  if (!config || IsComplete() || !IsActive()) return;
  if (const IAchievementTarget* target = Target()) target->DOAchievement(*this, data);
}

std::string AchievementInfo::GetDescription() const {
  const IAchievementTarget* target = Target();
  std::string text = target ? target->GetDescription(*this) : config ? AchievementTypeName(config->achievementType) : "";
  if (!IsSpecial()) return text;
  const auto day = ParseQuestDate(config->Date);
  // A date that does not parse is shown as written, though IsActive never lets such an achievement
  // count.
  return "On Day " + (day ? FormatDay(*day) : config->Date) + ": " + text;
}

std::string AchievementInfo::GetTitle() const {
  if (const IAchievementTarget* target = Target()) return target->GetTitle(*this);
  return config ? AchievementTypeName(config->achievementType) : "";
}

float AchievementInfo::GetProgress() const {
  const IAchievementTarget* target = Target();
  if (!target) return 0;
  const int total = target->GetTotal(*this);
  // A total of 0 would divide by zero below, so the result is then all or nothing.
  if (total <= 0) return IsComplete() ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(target->GetCurrent(*this)) / static_cast<float>(total), 0.0f, 1.0f);
}

std::string AchievementInfo::GetProgressString() const {
  const IAchievementTarget* target = Target();
  if (!target) return "0/0";
  return std::to_string(target->GetCurrent(*this)) + "/" + std::to_string(target->GetTotal(*this));
}

bool AchievementInfo::IsComplete() const { return config && (config->NeedCount <= 0 || CurrentCount >= config->NeedCount); }

bool AchievementInfo::IsSpecial() const { return config && !config->Date.empty(); }

bool AchievementInfo::IsActive() const {
  if (!config) return false;
  if (config->Date.empty()) return true;
  const auto day = ParseQuestDate(config->Date);
  if (!day) return false;
  const engine::DateTime date = engine::FromTicks(*day), today = engine::FromTicks(NowTicks());
  // Only the calendar day is compared, so the achievement counts from midnight to midnight.
  return date.year == today.year && date.month == today.month && date.day == today.day;
}

void AchievementData::PutConfig(std::span<const AchievementConfig> configs) {
  std::unordered_set<std::string> known;
  for (const AchievementConfig& config : configs) {
    known.insert(config.identifier);
    AchievementInfo* entry = Find(config.identifier);
    // A new entry has an empty identifier until PutConfig fills it in. The pointer is fetched anew
    // in each round because emplace_back may move the vector's elements.
    if (!entry) entry = &AchievementDatas.emplace_back();
    entry->PutConfig(config);
  }
  // Runs last, when every entry worth keeping has its identifier in the set; an empty catalogue
  // therefore drops all stored progress.
  std::erase_if(AchievementDatas, [&](const AchievementInfo& info) { return !known.count(info.identifier); });
}

AchievementInfo* AchievementData::Find(const std::string& identifier) {
  auto it = std::find_if(AchievementDatas.begin(), AchievementDatas.end(),
                         [&](const AchievementInfo& info) { return info.identifier == identifier; });
  return it == AchievementDatas.end() ? nullptr : &*it;
}

void AchievementData::PutAchievement(AchievementType type, const ScheduleData& schedule) {
  for (AchievementInfo& info : AchievementDatas) {
    if (info.config && info.config->achievementType == type) info.DoAchievement(schedule);
  }
}

void AchievementData::DoAchievement(AchievementType type, int delta) {
  // The int overload turns delta into the key (delta, delta, delta). The save comes last so that
  // it includes the new counts.
  PutAchievement(type, delta);
  TheAchievementTargets().OnProgress();
  if (auto* data = DadidirudData::TryInstance()) data->SaveDadidirud();
}

int AchievementData::GetNeedTipsAchievementCount() const {
  return static_cast<int>(std::count_if(AchievementDatas.begin(), AchievementDatas.end(),
                                        [](const AchievementInfo& info) { return info.IsComplete() && !info.IsTips; }));
}

}  // namespace summit
