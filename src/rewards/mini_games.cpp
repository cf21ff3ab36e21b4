/*
 * Gives the world one factory per dialog template under that template's path and hangs two
 * configuration nodes under the persistent root; it also holds the helper that switches a group of
 * buttons between tappable and greyed.
 */
#include "rewards/mini_games.h"

#include "engine/world.h"
#include "rewards/bonus_dialog.h"
#include "rewards/help_dialogs.h"
#include "rewards/lucky_game.h"
#include "rewards/lucky_wheel.h"
#include "rewards/reward_dialog.h"
#include "rewards/news_dialog.h"
#include "rewards/setting_dialog.h"
#include "rewards/slot_game.h"

namespace summit {

namespace {
const engine::Color kDisabled = engine::Color::Rgb(0x8a8f98);

// The factory lambda captures nothing, so T needs a default constructor.
template <class T>
void AddTemplate(engine::World& world, const char* path) {
  world.GetResources().RegisterTemplate(path, [] { return std::make_unique<T>(); });
}

}  // namespace

void SetButtonsInteractable(std::span<engine::Button* const> buttons, bool interactive) {
  for (engine::Button* button : buttons) {
    button->interactable = interactive;
    // The tint is overwritten both ways: enabling sets white rather than an earlier tint, and
    // sprite->color is left alone.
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
  AddTemplate<NewsDialog>(world, NewsDialog::kPath);
  AddTemplate<BonusDialog>(world, BonusDialog::kPath);
  AddTemplate<SettingDialog>(world, SettingDialog::kPath);
  AddTemplate<HelpDialog>(world, HelpDialog::kPath);
  AddTemplate<SupportDialog>(world, SupportDialog::kPath);
  // These are live nodes, not templates. The inbox dialog uses NewsConfig::Instance() without a
  // null check, so the node must exist before the inbox opens.
  world.PersistentRoot().AddChild(std::make_unique<SlotConfigHolder>());
  world.PersistentRoot().AddChild(std::make_unique<NewsConfig>());
}

}  // namespace summit
