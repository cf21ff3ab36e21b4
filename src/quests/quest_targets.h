#pragma once

// The target class of every quest type. Most read as one template, "{0}" the count and "{1}" a
// name chosen by the quest's world, and count in one of three ways: one per report, one per
// report of the quest's own number, or the reported number itself.

#include <initializer_list>
#include <string>
#include <vector>

#include "quests/quest_target.h"

namespace summit {

class TemplateTarget : public QuestTarget {
 public:
  std::string GetDescription(const QuestConfig& config) const override;
  std::string GetLeftDescription(const QuestConfig& config) const override;
  std::string GetRightDescription(const QuestConfig& config) const override;

 protected:
  // `rightNames` fill the right text where they differ from the description's names.
  TemplateTarget(std::string text, std::vector<std::string> names = {}, std::vector<std::string> rightNames = {});

 private:
  std::string text_;
  std::vector<std::string> names_, rightNames_;
};

// One per report.
class CountTarget : public TemplateTarget {
 public:
  using TemplateTarget::TemplateTarget;
  void DoQuest(QuestInfo& questInfo, const ScheduleData& value) const override;
};

// One per report of the quest's own number (a rank, a colour, a suit).
class MatchTarget : public TemplateTarget {
 public:
  using TemplateTarget::TemplateTarget;
  void DoQuest(QuestInfo& questInfo, const ScheduleData& value) const override;
};

// The reported number (coins won, new stars).
class SumTarget : public TemplateTarget {
 public:
  using TemplateTarget::TemplateTarget;
  void DoQuest(QuestInfo& questInfo, const ScheduleData& value) const override;
};

class CollectNumberCardTarget final : public MatchTarget {
 public:
  CollectNumberCardTarget();
};

class CollectColorCardTarget final : public MatchTarget {
 public:
  CollectColorCardTarget();
};

class CollectSuitCardTarget final : public MatchTarget {
 public:
  CollectSuitCardTarget();
};

class PlayTarget final : public CountTarget {
 public:
  PlayTarget() : CountTarget("Play {0} Game") {}
};

class WinGameTarget final : public CountTarget {
 public:
  WinGameTarget() : CountTarget("Win {0} games") {}
};

class WinCoinsTarget final : public SumTarget {
 public:
  WinCoinsTarget() : SumTarget("Win {0} coins") {}
};

// Wins reported with the island's number; the quest names the island as its world and chapter.
class WinGameInSceneTarget final : public QuestTarget {
 public:
  void DoQuest(QuestInfo& questInfo, const ScheduleData& value) const override;
  std::string GetDescription(const QuestConfig& config) const override;
};

class UseWildTarget final : public CountTarget {
 public:
  UseWildTarget() : CountTarget("Use {0} Wild Cards") {}
};

class UseRocketTarget final : public CountTarget {
 public:
  UseRocketTarget() : CountTarget("Use {0} Rocket Cards") {}
};

class ClearRopeTarget final : public CountTarget {
 public:
  ClearRopeTarget() : CountTarget("Clear {0} Cobweb Cards") {}
};

class ClearBombTarget final : public CountTarget {
 public:
  ClearBombTarget() : CountTarget("Clear {0} Bomb Cards") {}
};

// Offered only where the content has snakes or forks.
class ClearSankeTarget final : public CountTarget {
 public:
  ClearSankeTarget() : CountTarget("Clear {0} Snake Cards") {}
  bool IsEnable() const override;
};

// Offered only where the content has growing numbers.
class ClearNumberUpDownTarget final : public MatchTarget {
 public:
  ClearNumberUpDownTarget();
  bool IsEnable() const override;
};

class GetNewStarTarget final : public SumTarget {
 public:
  GetNewStarTarget() : SumTarget("Get {0} new stars") {}
};

// Keeps the best streak reported.
class GetStreakTarget final : public TemplateTarget {
 public:
  GetStreakTarget() : TemplateTarget("Clear {0} cards in a row") {}
  void DoQuest(QuestInfo& questInfo, const ScheduleData& value) const override;
};

// A win counts one; a level given up (a report of 0) starts the row again.
class WinRowTarget final : public TemplateTarget {
 public:
  WinRowTarget() : TemplateTarget("Win {0} games in a row") {}
  void DoQuest(QuestInfo& questInfo, const ScheduleData& value) const override;
};

}  // namespace summit
