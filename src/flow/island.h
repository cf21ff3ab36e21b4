#pragma once

#include <optional>
#include <vector>

#include "data/map_data.h"
#include "engine/ui.h"
#include "flow/star_group.h"

namespace summit {

// One level button of an island's path: its number, stars, lock and chest.
class LevelItem : public engine::Node {
 public:
  explicit LevelItem(int level);
  int level;
  engine::Node* txtLevelLabel = nullptr;
  engine::Node* panelLock = nullptr;
  IStarGroupUI* levelStars = nullptr;
  engine::Node* panelRotaition = nullptr;
  engine::Node* panelChest = nullptr;
  engine::Button* bg = nullptr;  // the button itself; it pulses while its level is offered
  ScheduleData schedule;
  std::optional<LevelMapData> levelPlayerData;
  bool isLock = true;
  bool isClick = false;

  void Init();
  void SetLevel();
  bool CheckLock() const;
  bool IsLuckGame() const;
  bool HasChest() const;
  void SetLevelStar(const LevelMapData* record);
  // A tap: the marker jumps here, then the detail dialog opens.
  void OnClickLevel();
  // The marker jumps here by itself after a win, then the detail dialog opens.
  void JumpToLevel();
  void OnJumpToJoinGame();
  // Opens the detail dialog without jump, lucky game or pulse.
  void JoinGame();
  // Where the marker stands on this button, in world units.
  engine::Vec3 MarkerPosition() const;

  static constexpr float kSize = 124;

 private:
  bool OpenDetail();
  // The lucky card game first; the detail dialog once it has paid.
  void OpenLuckyGame();
  void Pulse();
};

// One island's map: its path of twenty level buttons.
class IsLand : public engine::Node {
 public:
  explicit IsLand(int world);
  int world;
  engine::Node* panel = nullptr;
  std::vector<LevelItem*> levels;

  void ShowWorld(int id);
  // Sets every button up and puts the marker on the last level won, from where it jumps to the
  // next one and offers it.
  void InitIsLand();
  LevelItem* FindLevel(int level) const;
  // The canvas position of the n-th button (0 to 19) of the path.
  static engine::Vec2 PathPosition(int index);
};

}  // namespace summit
