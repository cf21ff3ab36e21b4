#pragma once

// A greedy player for the card table, driven through the real input path: it collects the first
// uncovered card the collected pile's top takes, otherwise draws, and ends the level when the draw
// pile is empty and nothing fits. It follows a one-time tip by tapping what the tip highlights.
// Shared by tools/board_bot.cpp and the board benchmark.

#include <cstdint>

#include "board/desk.h"
#include "board/hand_piles.h"
#include "config/map_manager.h"
#include "engine/world.h"
#include "flow/game_scene.h"
#include "flow/join_game_helper.h"
#include "shell/shell_types.h"
#include "tutorial/guide_helper.h"

namespace bot {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Result {
  bool started = false;
  bool won = false;
  int collected = 0;
  int drawn = 0;
  uint64_t frames = 0;
};

// Loads the level's economics and builds the card table for it, as a join would; frames stepped
// are counted in `frames`. False when the level has no record or does not start.
inline bool StartLevel(engine::World& world, const summit::ScheduleData& key, uint64_t& frames) {
  summit::JoinGameHelper::Instance()->SetSchedule(key);
  summit::MapManager::Instance()->LoadData(key.world);
  for (int i = 0; i < 2; ++i, ++frames) world.Step(kFrame);
  if (!summit::MapManager::Instance()->GetLevelInfoData(key)) return false;
  world.LoadSceneNow(summit::SceneName::DADIDIRUD);
  for (int i = 0; i < 60 * 60; ++i, ++frames) {
    world.Step(kFrame);
    auto* desk = summit::GameDesk::TryInstance();
    if (!desk || !desk->loadError.empty()) return false;
    if (desk->IsPlaying) return true;
  }
  return false;
}

inline void TapAt(engine::World& world, const engine::Node& node) {
  const engine::Vec3 at = node.WorldPosition();
  world.Tap({at.x, at.y});
}

// Plays the level now on the table until it ends, or `limitSeconds` of game time.
inline Result PlayGreedy(engine::World& world, double limitSeconds = 900) {
  Result result;
  auto* desk = summit::GameDesk::TryInstance();
  auto* hand = summit::HandCardSystem::TryInstance();
  if (!desk || !hand || !desk->IsPlaying) return result;
  result.started = true;
  const uint64_t limit = static_cast<uint64_t>(limitSeconds * 60);
  for (uint64_t frame = 0; frame < limit && !desk->IsGameOver; ++frame) {
    if (const summit::GuideHelper* tip = summit::GuideHelper::Shown()) {
      // A one-time tip holds the table until its highlighted control is tapped, as a player does.
      if (tip->fullscreenGuide->isCanClick) TapAt(world, *tip->fullscreenGuide->Hole());
    } else if (!desk->IsAnimionBusy() && desk->IsClickEnable) {
      const summit::BaseCard* top = hand->_RightHandGroup->GetTop();
      const summit::BaseCard* pick = nullptr;
      bool turning = false;
      for (const summit::BaseCard* card : desk->Uppers) {
        turning = turning || card->IsBusy();
        if (!pick && !card->IsBusy() && card->IsFree() && top && card->CalcClickMatch(top)) pick = card;
      }
      if (pick) {
        TapAt(world, *pick);
        ++result.collected;
      } else if (!turning) {
        if (const summit::BaseCard* draw = hand->_LeftHandGroup->GetTop()) {
          TapAt(world, *draw);
          ++result.drawn;
        } else {
          summit::GameScene::Instance()->ClickEndGame();
        }
      }
    }
    world.Step(kFrame);
    ++result.frames;
  }
  result.won = desk->IsGameOver && desk->Pokers.empty();
  return result;
}

}  // namespace bot
