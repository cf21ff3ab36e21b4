#pragma once

#include <cstdint>
#include <vector>

#include "config/level_info_data.h"
#include "core/booster_type.h"
#include "core/schedule_data.h"
#include "engine/services.h"

namespace summit {

// What the rules ask of the card table around them: the level being played, the HUD's buttons and
// the way on when a level cannot be played. The table's controller implements it while its scene
// lives; without one these silent answers hold.
class CardTable {
 public:
  virtual ~CardTable() = default;

  virtual ScheduleData Schedule() const { return ScheduleData::Empty(); }
  // The level is one of the three lessons.
  virtual bool IsTutorial() const { return false; }
  // The first lesson has been neither finished nor skipped.
  virtual bool IsFirstPlay() const { return false; }
  // Counts this level start among the run's; the count seeds the level's play stream.
  virtual uint64_t CountLevelStart() { return 0; }
  virtual const LevelInfoData* LevelInfo() const { return nullptr; }

  // The desk is being built: the top bar leaves.
  virtual void OnLevelLoading() {}
  // The level could not be built: the entry fee goes back and the player returns to the map.
  virtual void OnLevelLoadFailed() {}
  // The draw pile is dealt: the HUD comes in with the booster bar of the level's boosters.
  virtual void OnHandReady(const std::vector<BoosterType>& /*levelBoosters*/) {}
  // The level is won or given up: hints leave the table.
  virtual void OnLevelOver() {}
  // The first lesson is behind the player: level 1 starts at once.
  virtual void JoinFirstLevel() {}

  // The end-of-pile buttons slide in when the draw pile is empty.
  virtual void SetOverButtons(bool /*visable*/) {}
  virtual void SetUndoButtonVisable(bool /*visable*/) {}
};

inline CardTable& TheCardTable() { return engine::Service<CardTable>(); }

}  // namespace summit
