#include "rewards/mini_games.h"

#include "engine/world.h"
#include "rewards/lucky_game.h"
#include "rewards/lucky_wheel.h"
#include "rewards/reward_dialog.h"
#include "rewards/slot_game.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
const engine::Color kDisabled = engine::Color::Rgb(0x8a8f98);

template <class T>
void AddTemplate(engine::World& world, const char* path) {
  world.GetResources().RegisterTemplate(path, [] { return std::make_unique<T>(); });
}

engine::Button* AddGame(BaseDialog& dialog, const char* name, const char* command, const char* caption, const char* picture,
                        float x) {
  auto* button = dialog.AddButton(name, command, "", {x, -45}, {340, 380});
  button->sprite->color = engine::Color::Rgb(0x24507a);
  engine::AddImage(*button, "imgGame", {240, 240}, engine::Color::White(), picture)->SetLocalPosition({0, 40, 0});
  auto* text = engine::AddText(*button, "txtName", caption, 44, {320, 60});
  text->label->bold = true;
  text->SetLocalPosition({0, -140, 0});
  return button;
}
}  // namespace

MiniGameChooser::MiniGameChooser() : BaseDialog("MiniGameChooser", {900, 580}) {
  AddTitle("BONUS GAMES");
  AddCloseButton();
  AddGame(*this, "btWheel", "wheel", "Lucky Wheel", "Games/MiniGame/Wheel/icon", -190)->AddListener([this] { ClickWheel(); });
  AddGame(*this, "btSlots", "slots", "Slot Machine", "Games/MiniGame/Slot/icon", 190)->AddListener([this] { ClickSlots(); });
}

void MiniGameChooser::ClickWheel() {
  auto* gm = GameManager::Instance();
  gm->OnHideDialog(this);
  gm->OnShowDialog(WheelLuckyGame::kPath);
}

void MiniGameChooser::ClickSlots() {
  auto* gm = GameManager::Instance();
  gm->OnHideDialog(this);
  gm->OnShowDialog(SlotGame::kPath);
}

void SetButtonsInteractable(std::span<engine::Button* const> buttons, bool interactive) {
  for (engine::Button* button : buttons) {
    button->interactable = interactive;
    button->tint = interactive ? engine::Color::White() : kDisabled;
  }
}

void RegisterRewards(engine::World& world) {
  AddTemplate<RewardDialog>(world, RewardDialog::kPath);
  AddTemplate<RewardItem>(world, RewardDialog::kItemPath);
  AddTemplate<LuckyGame>(world, LuckyGame::kPath);
  AddTemplate<LuckyTutorial>(world, LuckyTutorial::kPath);
  AddTemplate<WheelLuckyGame>(world, WheelLuckyGame::kPath);
  AddTemplate<SlotGame>(world, SlotGame::kPath);
  AddTemplate<MiniGameChooser>(world, MiniGameChooser::kPath);
  world.PersistentRoot().AddChild(std::make_unique<SlotConfigHolder>());
}

}  // namespace summit
