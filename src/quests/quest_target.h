#pragma once

// How each quest type counts the reports of play and how it reads on screen. A quest's type
// names its target class; targets hold no state, so one of each serves every quest.

#include <span>
#include <string>
#include <utility>

#include "core/quest_type.h"
#include "core/schedule_data.h"
#include "data/quest_data.h"
#include "shell/utils.h"

namespace summit {

template <>
struct EnumNames<QuestType> {
  static std::span<const std::pair<QuestType, const char*>> Get();
};

class QuestTarget {
 public:
  virtual ~QuestTarget() = default;
  // Advances `questInfo` for one report; `value.world` carries the reported number.
  virtual void DoQuest(QuestInfo& /*questInfo*/, const ScheduleData& /*value*/) const {}
  virtual std::string GetDescription(const QuestConfig& /*config*/) const { return {}; }
  // The words before and after the count.
  virtual std::string GetLeftDescription(const QuestConfig& /*config*/) const { return {}; }
  virtual std::string GetRightDescription(const QuestConfig& /*config*/) const { return {}; }
  // Whether the pools may hand this type out with the shipped content.
  virtual bool IsEnable() const { return true; }

 protected:
  static void Add(QuestInfo& questInfo, long long n);
};

using QuestTargets = EnumTypeTable<QuestType, QuestTarget>;

// The target of a stored type number, made on first use; null for a number that names no type.
const QuestTarget* GetQuestTarget(int questType);

}  // namespace summit
