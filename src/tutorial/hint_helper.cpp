#include "tutorial/hint_helper.h"

#include "board/card_table.h"
#include "board/desk.h"
#include "tutorial/guide_timing.h"
#include "tutorial/tip_manager.h"

namespace summit {

namespace T = GuideTiming;

HintHelper::HintHelper() : MonoSingleton("HintHelper") {}

void HintHelper::Start() {
  auto* desk = GameDesk::Instance();
  desk->OnDestopChanged.Add(this, [this] { Moved(); });
  desk->OnClickCardChange.Add(this, [this](bool) { Moved(); });
  idleHints_ = TheCardTable().Schedule().world <= T::kIdleHintLastWorld;
  // A countdown of frames rather than a delayed call: waiting for a hint is not pending work.
  EnableUpdate(idleHints_);
}

void HintHelper::OnDestroy() {
  if (auto* desk = GameDesk::TryInstance()) {
    desk->OnDestopChanged.Remove(this);
    desk->OnClickCardChange.Remove(this);
  }
}

bool HintHelper::Playing() const {
  const GameDesk* desk = GameDesk::TryInstance();
  return desk && desk->IsPlaying && !desk->IsGameOver;
}

bool HintHelper::Mine() const {
  const TipManager* tips = TipManager::TryInstance();
  return tips && mine_ != 0 && tips->Opens() == mine_;
}

void HintHelper::ShowHint() {
  auto* tips = TipManager::Instance();
  if (!Playing() || (tips->IsTipShown() && !Mine())) return;  // the markers of a lesson stay as they are
  tips->OpenTip();
  mine_ = tips->Opens();
  CancelInvoke("HideHint");
  Invoke("HideHint", T::kRequestedHintShown, [this] {
    if (Mine()) TipManager::Instance()->HideTip();
  });
}

// A move makes the helper's markers stale and starts the wait for the next idle hint.
void HintHelper::Moved() {
  idle_ = 0;
  idleShown_ = false;
  if (Mine()) {
    TipManager::Instance()->HideTip();
    CancelInvoke("HideHint");
  }
}

void HintHelper::Update(float dt) {
  if (!Playing() || idleShown_) return;
  idle_ += dt;
  if (idle_ < T::kIdleHintDelay) return;
  idleShown_ = true;
  auto* tips = TipManager::Instance();
  if (tips->IsTipShown()) return;
  tips->OpenTip();
  mine_ = tips->Opens();
}

}  // namespace summit
