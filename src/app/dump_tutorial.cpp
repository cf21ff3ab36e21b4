/*
 * Writes the guide bubble, the hints, the highlighted control and the draw lock. The bubble can
 * come from a shown GuideHelper or from the TipManager, while the highlight needs the helper.
 * Hints keeps its three keys even without a tip manager.
 */
#include <nlohmann/json.hpp>

#include "board/hand_piles.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tutorial/guide_helper.h"
#include "tutorial/tip_manager.h"

namespace app {

using nlohmann::ordered_json;

namespace {
ordered_json Bubble(const summit::CommonGuide* bubble) {
  if (!bubble) return nullptr;
  return {{"text", bubble->Text()}, {"shown", bubble->IsShown()}};
}

ordered_json Hints(const summit::TipManager* tips) {
  ordered_json cards = ordered_json::array();
  ordered_json targets = ordered_json::array();
  if (tips) {
    for (const auto& mark : tips->Marks()) {
      // An empty label is written as null, so a reader need not treat "" as a special case.
      cards.push_back({{"entry", mark.entry}, {"label", mark.label.empty() ? ordered_json(nullptr) : ordered_json(mark.label)}});
    }
    for (int entry : tips->TargetEntries()) targets.push_back(entry);
  }
  return {{"cards", cards}, {"draw", tips && tips->IsDrawMarked()}, {"targets", targets}};
}

// The control's driver name when it is a button with one, else its node's name.
ordered_json ControlName(const engine::Node* target) {
  if (!target) return nullptr;
  if (auto* button = dynamic_cast<const engine::Button*>(target); button && !button->command.empty()) return button->command;
  return target->Name();
}
}  // namespace

void DumpTutorial(engine::World& /*world*/, ordered_json& out) {
  const summit::GuideHelper* tip = summit::GuideHelper::Shown();
  const summit::TipManager* tips = summit::TipManager::TryInstance();
  // A shown helper wins even if its own bubble is null; the tip manager's is used only when no
  // helper is shown.
  out["guide"] = Bubble(tip ? tip->common : tips ? tips->common : nullptr);
  out["hints"] = Hints(tips);
  const summit::FullscreenGuide* highlight = tip ? tip->fullscreenGuide : nullptr;
  // An inactive highlight gives null, and so does an active one without a Target, through
  // ControlName.
  out["highlight"] = highlight && highlight->ActiveSelf() ? ControlName(highlight->Target) : ordered_json(nullptr);
  const summit::HandCardSystem* hand = summit::HandCardSystem::TryInstance();
  // Without a hand system this is false, so false alone does not prove that clicking is enabled.
  out["drawLocked"] = hand && !hand->IsClickEnable;
}

}  // namespace app
