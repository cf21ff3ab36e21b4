#pragma once

// The quest screen: the held quests with their progress, countdowns and rewards, collection of
// the complete ones, removal of the expired ones, and the coming event quests of the week.
// Opening it is what sets up the day's quests.

#include <cstdint>
#include <functional>
#include <vector>

#include "data/quest_data.h"
#include "quests/quest_calendar.h"
#include "engine/widgets.h"
#include "shell/base_dialog.h"

namespace summit {

using QuestGone = std::function<void(QuestStyle)>;

// One held quest.
class QuestItem : public engine::Node {
 public:
  static constexpr float kWidth = 1240, kHeight = 170;
  static constexpr const char* kCollectSound = "Sounds/effect/effect_ui_inbox_collect";
  QuestItem();

  QuestInfo questInfo;
  engine::Node* DescriptionLabel = nullptr;
  engine::Node* ScheduleLabel = nullptr;  // the countdown
  engine::Node* ProgressLabel = nullptr;
  engine::Node* ButtonLabel = nullptr;
  engine::Node* RewardLable = nullptr;
  engine::Node* imgProgress = nullptr;
  engine::Node* imgIcon = nullptr;
  engine::Button* Button = nullptr;
  int64_t EndTime = 0;
  QuestGone callback;  // told the quest's style once the entry has gone

  void ParseData(const QuestInfo& info, QuestGone gone);
  // Collects a complete quest; asks the level flow to play for an incomplete one.
  void ClickDoQuest();
  void SetRemainTime(int64_t deadline);
  void RepeatingUpdate();
  // Collection: paid twice with `success`. The entry then shrinks away.
  void CompleteAnmitor(bool success);
  // Expiry: the quest is removed, "Time Up" shakes, and the entry shrinks away.
  void InvalidAnmitor();
  // Collected or expired, on its way out.
  bool IsLeaving() const { return leaving_; }

 private:
  void ShrinkAway(float delay);
  bool leaving_ = false;
};

// One coming event quest.
class QuestCommingItem : public engine::Node {
 public:
  static constexpr float kWidth = 1240, kHeight = 120;
  QuestCommingItem();

  QuestConfig config;
  engine::Node* DescriptionLabel = nullptr;
  engine::Node* ScheduleLabel = nullptr;
  engine::Node* RewardLable = nullptr;
  engine::Node* imgIcon = nullptr;
  int64_t StartTime = 0;

  void ParseQuest(const QuestConfig& quest);
  void SetRemainTime(int64_t start);
  void RepeatingUpdate();
};

class QuestDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Quest/QuestDialog";
  QuestDialog();

  engine::ScrollView* scroll = nullptr;
  engine::Node* panelQuest = nullptr;  // the list
  engine::Node* line = nullptr;        // between the held quests and the coming ones
  std::vector<QuestItem*> quests;      // entries made since the last opening
  engine::Button* btContinue = nullptr;

  void OnShow(std::any data) override;
  void OnHide() override;
  void OnCloseDialog() override;
  void CreateQuest();
  // After an entry has gone: a new quest of the style where one is allowed, above the line.
  void TryRefQuests(QuestStyle style);
  void ClickContinue();
  // The entries still shown, top to bottom.
  std::vector<QuestItem*> ShownQuests() const;

 private:
  QuestItem* AddQuest(const QuestInfo& info);
  void AddComingQuests(const QuestConfigGroup& calendar);
  void Layout();
  bool closing_ = false;  // closing moves the level flow on once
};

// How a collected reward is shown; every collection shows it from here.
void ShowQuestReward(BoosterType type, long long count);

}  // namespace summit
