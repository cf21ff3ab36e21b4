/*
 * Writes the state of four reward dialogs, each null while it is not shown. DumpRewards passes the
 * game manager and a matching describe function to ShownOrNull, which finds the dialog through
 * Shown and calls the function on it. The lucky cards and the reward lines both go through Prize,
 * so they have the same form.
 */
#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "rewards/lucky_game.h"
#include "rewards/lucky_wheel.h"
#include "rewards/reward_dialog.h"
#include "rewards/slot_game.h"
#include "shell/game_manager.h"

namespace app {

using nlohmann::ordered_json;

namespace {
// Searches from the back, so the last active dialog of type T in the list is reported.
template <class T>
T* Shown(const summit::GameManager& gm) {
  for (auto it = gm.Dialogs().rbegin(); it != gm.Dialogs().rend(); ++it) {
    if (auto* dialog = dynamic_cast<T*>(*it); dialog && dialog->ActiveSelf()) return dialog;
  }
  return nullptr;
}

ordered_json Prize(const summit::WheelData& prize) {
  return {{"type", static_cast<int>(prize.boosterType)}, {"count", prize.Rewards}};
}

ordered_json Lucky(const summit::LuckyGame& game) {
  ordered_json cards = ordered_json::array();
  for (const summit::LuckyCard* card : game.cards) {
    // A card without a prize gets a JSON null for it.
    cards.push_back({{"open", card->isOpen}, {"collect", card->isCollect}, {"prize", card->prize ? Prize(*card->prize) : nullptr}});
  }
  return {{"level", game.schedule.level}, {"cards", cards}, {"over", game.isGameOver}};
}

ordered_json Wheel(const summit::WheelLuckyGame& wheel) {
  // A negative resultIndex is written as a null segment, which keeps 0 as a real one.
  return {{"spinning", wheel.IsSpinning()},
          {"segment", wheel.resultIndex < 0 ? ordered_json(nullptr) : ordered_json(wheel.resultIndex)},
          {"tickets", wheel.ticket}};
}

ordered_json Slots(const summit::SlotGame& slots) {
  return {{"spinning", slots.IsSpinning()}, {"symbols", slots.symbols}, {"prize", slots.prize}};
}

// A shown dialog with no rewards gives an empty array, distinct from the null for no dialog.
ordered_json Reward(const summit::RewardDialog& dialog) {
  ordered_json out = ordered_json::array();
  for (const summit::WheelData& line : dialog.Rewards()) out.push_back(Prize(line));
  return out;
}

// A null manager and a dialog that is not shown give the same null, so describe can rely on a
// valid reference.
template <class T>
ordered_json ShownOrNull(const summit::GameManager* gm, ordered_json (*describe)(const T&)) {
  const T* dialog = gm ? Shown<T>(*gm) : nullptr;
  return dialog ? describe(*dialog) : ordered_json(nullptr);
}
}  // namespace

void DumpRewards(engine::World&, ordered_json& out) {
  const auto* gm = summit::GameManager::TryInstance();
  out["lucky"] = ShownOrNull<summit::LuckyGame>(gm, Lucky);
  out["wheel"] = ShownOrNull<summit::WheelLuckyGame>(gm, Wheel);
  out["slots"] = ShownOrNull<summit::SlotGame>(gm, Slots);
  out["reward"] = ShownOrNull<summit::RewardDialog>(gm, Reward);
}

}  // namespace app
