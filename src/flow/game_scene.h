#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/card_table.h"
#include "core/booster_type.h"
#include "config/level_info_data.h"
#include "shell/base_scene.h"
#include "shell/mono_singleton.h"

namespace engine {
class Button;
class Tween;
}

namespace summit {

class IBoosterUI;
class IBoosterStoreUI;

// The card table's controller: it builds the board components with the scene, and owns the
// buttons and the two prices of the level that rise with each purchase.
class GameScene : public MonoSingleton<GameScene, BaseScene>, public CardTable {
 public:
  GameScene();

  engine::Node* panelBooster = nullptr;
  std::vector<IBoosterUI*> BoosterItems;
  std::vector<IBoosterStoreUI*> StoreItems;  // wild, then rocket
  engine::Button* VideoStepButton = nullptr;
  engine::Button* BuyStepButton = nullptr;
  engine::Button* CloseButton = nullptr;
  engine::Button* UndoButton = nullptr;
  engine::Button* SkipTutorialButton = nullptr;
  engine::Button* HintButton = nullptr;
  engine::Node* txtUndoPrice = nullptr;
  engine::Node* txtBuyStepPrice = nullptr;
  engine::Node* imgStreak = nullptr;
  engine::Node* txtLevel = nullptr;
  int64_t undoCoins = 2000;
  int64_t stepCoins = 2000;
  int buyStep = 1;
  std::optional<LevelInfoData> levelInfoData;

  const LevelInfoData* Config() const { return levelInfoData ? &*levelInfoData : nullptr; }

  // The card table the rules see.
  ScheduleData Schedule() const override;
  bool IsTutorial() const override;
  bool IsFirstPlay() const override;
  uint64_t CountLevelStart() override;
  const LevelInfoData* LevelInfo() const override { return Config(); }
  void OnLevelLoading() override;
  void OnLevelLoadFailed() override;
  void OnHandReady(const std::vector<BoosterType>& levelBoosters) override;
  void OnLevelOver() override;
  void JoinFirstLevel() override;

  void SetLevel();
  void CreatorBoosters(const std::vector<BoosterType>& boosters);
  void SetButtonLayerVisable(bool visable);
  // The end-of-pile buttons slide in when the draw pile is empty.
  void SetOverButtons(bool visable) override;
  void SetUndoButtonVisable(bool visable) override;
  bool IsLowBuyStepCoins() const;
  bool IsCanUndo();
  bool IsCanBuyStep();
  void UndoOnce();
  void BuyStepOnce();
  void ClickUndo();
  void ClickBuyStep();
  void ClickVideoStep();
  void ClickEndGame();
  void ClickSkilTutorial();

  static constexpr const char* kBuyStepGuide = "Oop! Our of hand cards?\nLet's try to add 5 more cards.";
  static constexpr const char* kVideoStepGuide = "Oop! Our of hand cards?\nLet's try to add 3 more cards.";
  static constexpr const char* kSkipTitle = "ATTENTION!!";
  static constexpr const char* kSkipQuestion = "This tutorial never show again, Are you sure?";

  static constexpr float kShownHeight = 0;
  static constexpr float kVideoShownHeight = 115;
  static constexpr float kUndoShownHeight = 20;
  static constexpr float kHiddenHeight = -200;

 private:
  void Awake() override;
  void BuildHud();
  bool IsLevelPlaying() const;
  void BuildCornerButtons(engine::Node& hud);
  void LayOutHud();
  void WritePrices();
  engine::Tween* Slide(engine::Node* button, float height, float duration, float delay = 0);
  // The first times the draw pile runs out: the tip on buying cards, then the one on the video.
  void GiveOutOfCardsGuide();
};

}  // namespace summit
