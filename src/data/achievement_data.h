#pragma once

// The stored achievement progress and the rules that need nothing but the records and the clock:
// alignment with the catalogue, reports, completion and the dates of one-day achievements. What a
// type counts and how it reads on screen is its target's, which the catalogue provides.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/achievement_type.h"
#include "core/schedule_data.h"
#include "engine/services.h"

namespace summit {

// One achievement of the catalogue, read from the configuration text or made for an island.
struct AchievementConfig {
  std::string Date;  // empty for a lasting achievement; "yyyy/M/d" (as quest dates): it counts on that local day only
  std::string identifier;
  AchievementType achievementType = AchievementType::Win;
  ScheduleData scheduleData;
  int NeedCount = 0;
  std::string AvaterFileName;  // the picture "Games/Images/Avatars/<name>"
  std::string Title;           // a key of the achievement text table
  int OrderIndex = 0;
};

struct AchievementInfo;

// How one achievement type counts a report and reads on screen. Targets hold no state, so one of
// each serves every achievement.
class IAchievementTarget {
 public:
  virtual ~IAchievementTarget() = default;
  virtual void DOAchievement(AchievementInfo& info, const ScheduleData& data) const = 0;
  virtual std::string GetDescription(const AchievementInfo& info) const = 0;
  virtual std::string GetTitle(const AchievementInfo& info) const = 0;
  virtual int GetCurrent(const AchievementInfo& achievementInfo) const = 0;
  virtual int GetTotal(const AchievementInfo& achievementInfo) const = 0;
};

// Where the records find the target of a type; the achievement catalogue provides it. With none
// provided no type has a target, so reports change nothing and texts are the types' names.
class AchievementTargets {
 public:
  virtual ~AchievementTargets() = default;
  virtual const IAchievementTarget* GetTarget(AchievementType /*type*/) { return nullptr; }
  // A report has run over the held achievements.
  virtual void OnProgress() {}
};

inline AchievementTargets& TheAchievementTargets() { return engine::Service<AchievementTargets>(); }

struct AchievementInfo {
  std::string identifier;
  int CurrentCount = 0;
  bool IsTips = false;  // the player has looked at it since it was complete
  std::optional<AchievementConfig> config = std::nullopt;  // not stored: attached at every start

  const AchievementConfig* GetConfig() const { return config ? &*config : nullptr; }
  void PutConfig(const AchievementConfig& attached);
  // One report; nothing once complete, outside its day, or for a type without target.
  void DoAchievement(int n) { DoAchievement(ScheduleData(n)); }
  void DoAchievement(const ScheduleData& data);
  std::string GetDescription() const;  // a one-day achievement's starts with "On Day <date>: "
  std::string GetTitle() const;
  float GetProgress() const;            // 0 to 1 as the target counts; 0 without target
  std::string GetProgressString() const;  // "7/10"
  // Complete once the count reaches NeedCount; a NeedCount of 0 or less is complete from the start.
  bool IsComplete() const;
  bool IsSpecial() const;  // has a Date
  bool IsActive() const;   // lasting, or today is its Date
  const IAchievementTarget* Target() const;
};

struct AchievementData {
  std::vector<AchievementInfo> AchievementDatas;

  static AchievementData* Instance();  // the loaded save record's
  // Aligns the stored progress with the catalogue: an entry per config (new ones at 0, stored
  // counts kept), and entries of identifiers the catalogue no longer has dropped.
  void PutConfig(std::span<const AchievementConfig> configs);
  // Reports progress of one kind to the held achievements, then saves the record.
  void DoAchievement(AchievementType type, int delta);
  // The same without saving.
  void PutAchievement(AchievementType type, const ScheduleData& schedule);
  void PutAchievement(AchievementType type, int count) { PutAchievement(type, ScheduleData(count)); }
  // Complete achievements the player has not looked at yet: the map icon's badge.
  int GetNeedTipsAchievementCount() const;
  AchievementInfo* Find(const std::string& identifier);
};

}  // namespace summit
