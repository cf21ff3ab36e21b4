#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/event.h"
#include "core/quest_reports.h"
#include "core/schedule_data.h"
#include "data/quest_data.h"
#include "quests/quest_calendar.h"
#include "quests/quest_pool.h"
#include "shell/mono_singleton.h"

namespace summit {

// The one entry point of the quests: the day's set-up, the top-ups from the pools, the reports of
// play, and collection. The quests themselves live in the save record (QuestData).
class QuestHelper : public MonoSingleton<QuestHelper>, public QuestReports {
 public:
  static constexpr bool kRunLong = true;
  QuestHelper() : MonoSingleton("QuestHelper") {}

  // Raised for every report before the quests see it (lessons and tests follow play through it).
  Event<QuestType, ScheduleData> OnQuestReported;

  using QuestReports::DoQuest;
  // Runs the report over the held quests of that type that have not expired, then saves (also
  // when none matched).
  void DoQuest(QuestType type, const ScheduleData& value) override;
  // Whether the quest screen has something to show between levels; it always has.
  bool HasQuest() const { return true; }

  // Once a day: the easy daily quest, and the day's event quest in place of the unfinished ones.
  void CreateQuest();
  // Keeps of the handed-out identifiers only this week's event quests'.
  void UpdateQuestReceives();
  // A bonus quest and a daily quest where allowed; the quests added.
  std::vector<QuestInfo> TryAppendQuests();
  // One random quest of the style where allowed: a daily quest when none is held, a bonus quest
  // when none is held and none was handed out today, never an event quest. The quest added.
  std::optional<QuestInfo> TryAppendOnceQuests(QuestStyle style);
  // Drops held quests whose type is unknown (logged); the screen calls it before it lists them.
  void DropUnknownQuests();

  // Collects the held, complete quest `quest` and pays `multiple` × its reward, all in one save:
  // the achievement, the removal and the payment are stored together or not at all. False, with
  // nothing changed, when no such quest is held or it is not complete.
  bool CollectQuest(const QuestInfo& quest, int multiple = 1);

  const DailyConfigUtility& Pool(QuestStyle style);
  const QuestConfigGroup& Calendar();

 private:
  void Awake() override;
  QuestData* Data() const;
  void Save() const;
  void Pay(const QuestConfig& config, int multiple) const;

  std::map<bool, DailyConfigUtility> pools_;  // keyed by "is the daily pool"
  std::optional<QuestConfigGroup> calendar_;
};

}  // namespace summit
