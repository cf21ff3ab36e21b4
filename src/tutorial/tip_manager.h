#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/mono_singleton.h"
#include "tutorial/common_guide.h"

namespace summit {

class BaseCard;

// The hint markers placed on the desk cards that can be collected now, the hand pointer on the
// card they go onto, the target markers of an introduction, and the level's guide bubble.
// Markers are made once and afterwards only shown and hidden.
class TipManager : public MonoSingleton<TipManager> {
 public:
  TipManager();

  CommonGuide* common = nullptr;          // the level's bubble, on the scene's canvas
  std::vector<engine::Node*> tips;        // markers and the hand pointer shown by OpenTip
  std::vector<engine::Node*> targetTips;  // markers shown by OpenTargetTip

  // Marks every uncovered desk card that the collected pile's top card takes, with its rank
  // label, and points the hand at that top card; with none, marks the draw pile's top card.
  void OpenTip();
  void HideTip();
  // Whether no uncovered desk card can go onto the collected pile's top card (false while the
  // collected pile is empty).
  bool OnlyHand() const;
  void OpenTargetTip(engine::Node* target, float scaleY);
  void CloseTargetTip();
  // Hints, bubble and target markers leave the table.
  void Clear();
  void ShowTip(const std::string& /*message*/) {}

  // "7-1" for a 7 on a 6, "5+1" for a 5 on a 6 (ranks 1 to 13; a top rank of 0 stands below all).
  static std::string RankLabel(int cardRank, int topRank);
  static std::string RankName(int rank);  // 1 "A", 11 "J", 12 "Q", 13 "K", others their number

  // What the markers show now.
  struct Mark {
    int entry = -1;      // the desk card's level-file entry
    std::string label;   // empty when the label is hidden
  };
  const std::vector<Mark>& Marks() const { return marks_; }
  bool IsDrawMarked() const { return drawMarked_; }
  bool IsTipShown() const { return !marks_.empty() || drawMarked_; }
  const std::vector<int>& TargetEntries() const { return targetEntries_; }
  // Counts every OpenTip, so that a caller can tell whether the markers it showed are still its own.
  uint64_t Opens() const { return opens_; }

 protected:
  void Awake() override;

 private:
  engine::Node* Marker(size_t index, std::vector<engine::Node*>& pool, bool target);
  void Place(engine::Node& marker, const engine::Node& card, float scaleY) const;
  static void Hide(engine::Node& marker);
  void KeepBubbleClear();
  engine::Node* hand_ = nullptr;
  std::vector<engine::Node*> markerPool_, targetPool_;
  std::vector<Mark> marks_;
  std::vector<int> targetEntries_;                // −1 for a target that is not a desk card
  std::vector<GuideBox> tipBoxes_, targetBoxes_;  // what the bubble keeps clear of
  bool drawMarked_ = false;
  uint64_t opens_ = 0;
};

}  // namespace summit
