/*
 * Sets up a scene's two canvases and sound player, makes it GameManager's current scene on Awake,
 * and one frame after Start plays the music and builds the screen.
 */
#include "shell/base_scene.h"

#include "shell/game_manager.h"
#include "shell/sound_base.h"
#include "shell/sound_manager.h"

namespace summit {

BaseScene::BaseScene(std::string name) : engine::Node(std::move(name)) {
  canvas = AddNew<engine::Canvas>("Canvas", engine::SortingLayer::UI, 0);
  popup = AddNew<engine::Canvas>("popup", engine::SortingLayer::UI, 100);
  AddNew<SoundBase>();  // every scene has its own sound player
}

void BaseScene::Awake() {
  if (auto* gm = GameManager::Instance()) gm->setBaseScene(this);
}

void BaseScene::Start() { GetWorld()->StartRoutine(this, ParseNextFrame()); }

engine::Routine BaseScene::ParseNextFrame() {
  co_await engine::NextFrame();
  if (!music.empty()) SoundManager::Instance()->PlayMusic(music);
  OnParseData();
  // Comes after OnParseData, so the notice opens over a screen already built.
  if (auto* gm = GameManager::TryInstance()) gm->ShowHeldNotice();
}

}  // namespace summit
