#pragma once

// The target class of every achievement type that has one. Most count the reports and read "{0}"
// in their description as the achievement's NeedCount; the island targets name the island.

#include <string>

#include "data/achievement_data.h"
#include "shell/utils.h"

namespace summit {

using AchievementTargetClasses = EnumTypeTable<AchievementType, IAchievementTarget>;

// Fills AchievementTargetClasses once: AskHelp and WinIn have no class.
void RegisterAchievementTargets();

// Adds the reported number; shows the count out of NeedCount.
class ACountTarget : public IAchievementTarget {
 public:
  ACountTarget(std::string title, std::string description) : title_(std::move(title)), description_(std::move(description)) {}
  void DOAchievement(AchievementInfo& info, const ScheduleData& data) const override;
  std::string GetDescription(const AchievementInfo& info) const override;
  std::string GetTitle(const AchievementInfo& /*info*/) const override { return title_; }
  int GetCurrent(const AchievementInfo& achievementInfo) const override { return achievementInfo.CurrentCount; }
  int GetTotal(const AchievementInfo& achievementInfo) const override;

 protected:
  static void Add(AchievementInfo& info, long long n);
  std::string Describe(const AchievementInfo& info, const std::string& name) const;  // "{0}" and "{1}"

 private:
  std::string title_, description_;
};

// The count becomes the reported number.
class ASetTarget : public ACountTarget {
 public:
  using ACountTarget::ACountTarget;
  void DOAchievement(AchievementInfo& info, const ScheduleData& data) const override { info.CurrentCount = data.world; }
};

class AInviteFriendTarget final : public ACountTarget {
 public:
  AInviteFriendTarget() : ACountTarget("Invite", "Invite {0} Friends") {}
};

class AHelpFriendTarget final : public ACountTarget {
 public:
  AHelpFriendTarget() : ACountTarget("Help Friend", "Help Friends {0} times") {}
};

// One per report of the achievement's suit (its world: 0 spades, 1 hearts, 2 clubs, 3 diamonds).
class AClearSuitCardTarget final : public ACountTarget {
 public:
  AClearSuitCardTarget() : ACountTarget("Clear Card", "Clear {0} {1} cards") {}
  void DOAchievement(AchievementInfo& info, const ScheduleData& data) const override;
  std::string GetDescription(const AchievementInfo& info) const override;
};

class APlayTarget final : public ACountTarget {
 public:
  APlayTarget() : ACountTarget("Play", "Play {0} games") {}
};

class AWinTarget final : public ACountTarget {
 public:
  AWinTarget() : ACountTarget("Win", "Win {0} games") {}
};

class AQuestTarget final : public ACountTarget {
 public:
  AQuestTarget() : ACountTarget("Quest", "Complete {0} Daily Quests") {}
};

class AUseBoosterTarget final : public ACountTarget {
 public:
  AUseBoosterTarget() : ACountTarget("Booster", "Use {0} Boosters") {}
};

class AUseWildTarget final : public ACountTarget {
 public:
  AUseWildTarget() : ACountTarget("Match Match", "Use {0} Wild Cards") {}
};

class ARowDayTarget final : public ASetTarget {
 public:
  ARowDayTarget() : ASetTarget("Row Day", "Play {0} Days in a row") {}
};

// One per report of exactly the achievement's level key.
class ACompleteLevel final : public ACountTarget {
 public:
  ACompleteLevel() : ACountTarget("Complete Level", "Complete level {1} in {0}") {}
  void DOAchievement(AchievementInfo& info, const ScheduleData& data) const override;
  std::string GetDescription(const AchievementInfo& info) const override;
};

// One when the island (its world and chapter) is reported: the first win of its last level. It
// shows the island's levels won out of twenty.
class ACompleteChapter final : public IAchievementTarget {
 public:
  void DOAchievement(AchievementInfo& info, const ScheduleData& data) const override;
  std::string GetDescription(const AchievementInfo& info) const override;
  std::string GetTitle(const AchievementInfo& info) const override;  // the text table's, with the island's name
  int GetCurrent(const AchievementInfo& achievementInfo) const override;
  int GetTotal(const AchievementInfo& /*achievementInfo*/) const override { return 20; }
};

// The island's stored stars: a report of the island takes them over as the count, so it
// completes once they reach sixty.
class ACollectAllStarTarget final : public IAchievementTarget {
 public:
  void DOAchievement(AchievementInfo& info, const ScheduleData& data) const override;
  std::string GetDescription(const AchievementInfo& info) const override;
  std::string GetTitle(const AchievementInfo& info) const override;
  int GetCurrent(const AchievementInfo& achievementInfo) const override;
  int GetTotal(const AchievementInfo& /*achievementInfo*/) const override { return 60; }
};

class ALoginFBTarget final : public ACountTarget {
 public:
  ALoginFBTarget() : ACountTarget("Facebook Login", "Login Facebook") {}
  void DOAchievement(AchievementInfo& info, const ScheduleData& /*data*/) const override { info.CurrentCount = 1; }
};

class AStreakTarget final : public ASetTarget {
 public:
  AStreakTarget() : ASetTarget("Streaks", "Get {0} Streaks") {}
};

class AJoinTarget final : public ACountTarget {
 public:
  AJoinTarget() : ACountTarget("Bella", "Welcome to Bella Island") {}
  void DOAchievement(AchievementInfo& /*info*/, const ScheduleData& /*data*/) const override {}
};

class ARocketTarget final : public ACountTarget {
 public:
  ARocketTarget() : ACountTarget("Big Blast", "Use {0} Rocket") {}
};

class AUseSnakeTarget final : public ACountTarget {
 public:
  AUseSnakeTarget() : ACountTarget("Snake Hunter", "Use {0} Trident") {}
};

}  // namespace summit
