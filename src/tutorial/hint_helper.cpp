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
  desk->OnPlayChange.Add(this, [this] { WaitForIdleHint(); });
}

void HintHelper::OnDestroy() {
  if (auto* desk = GameDesk::TryInstance()) {
    desk->OnDestopChanged.Remove(this);
    desk->OnClickCardChange.Remove(this);
    desk->OnPlayChange.Remove(this);
  }
}

bool HintHelper::IdleHints() const { return TheCardTable().Schedule().world <= T::kIdleHintLastWorld; }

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
  WaitForIdleHint();
  if (Mine()) {
    TipManager::Instance()->HideTip();
    CancelInvoke("HideHint");
  }
}

// A repeating call rather than a delayed one: waiting for a hint is not pending work, and the
// window sleeps until it is due.
void HintHelper::WaitForIdleHint() {
  CancelInvoke("IdleHint");
  if (IdleHints()) InvokeRepeating("IdleHint", T::kIdleHintDelay, T::kIdleHintDelay, [this] { ShowIdleHint(); });
}

void HintHelper::ShowIdleHint() {
  if (!Playing()) return;
  CancelInvoke("IdleHint");  // once since the last move
  auto* tips = TipManager::Instance();
  if (tips->IsTipShown()) return;
  tips->OpenTip();
  mine_ = tips->Opens();
}

}  // namespace summit
