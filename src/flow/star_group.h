#pragma once

#include <functional>
#include <vector>

#include "data/map_data.h"
#include "engine/node.h"

namespace summit {

// The three stars a level can earn.
enum class StarType : int {
  Complete = 0,  // the level was won
  Time = 1,      // the streak grade reached 1
  Streak = 2,    // the streak grade reached 3
};

// Whether the record's flag for `type` is set.
bool HasStar(const LevelMapData& record, StarType type);

// One star: an empty outline with the filled star on top.
class IStarUI : public engine::Node {
 public:
  IStarUI(StarType type, float size);
  StarType type;
  engine::Node* panelShawdow = nullptr;
  engine::Node* panelStar = nullptr;

  void SetVisable(bool visable);
  // Shows the filled star when the record earned it; without a record the star hides itself.
  void SetLevelData(const LevelMapData* record);
  // Lets the filled star fall into place when the record earned it, after (starIndex + 1) × 0.5 s;
  // `landed` learns `index` when it is down. False when there is nothing to animate.
  bool SetAnimationLevelData(const LevelMapData& record, int index, int starIndex, std::function<void(int)> landed);
  void Clear();

  static constexpr float kStepDelay = 0.5f;
  static constexpr float kFallTime = 0.15f;

 private:
  std::string TweenId() const { return "Star_" + std::to_string(Id()); }
  engine::Vec3 rest_{};
};

// The three stars of a level, in the order Complete, Time, Streak. `raised` lifts and enlarges the
// middle star, as the result dialog shows them.
class IStarGroupUI : public engine::Node {
 public:
  IStarGroupUI(float starSize, float spacing, bool raised = false);
  std::vector<IStarUI*> LevelStars;
  engine::Node* panel = nullptr;

  void SetVisable(bool visable);
  void SetLevelData(const LevelMapData* record);
  // `callback` runs once the last earned star has landed (at once when none was earned).
  void SetAnimationLevelData(const LevelMapData& record, std::function<void()> callback);
};

}  // namespace summit
