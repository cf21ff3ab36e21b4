#pragma once

#include <cstdint>

#include "shell/mono_singleton.h"

namespace summit {

// Hints whenever the player asks (the hint button, the H key): the markers of OpenTip for a few
// seconds, free and as often as asked. On the first islands they also come by themselves after a
// while without a move, and stay until the next move.
class HintHelper : public MonoSingleton<HintHelper> {
 public:
  HintHelper();
  void ShowHint();
  // Whether the markers come by themselves on this level.
  bool IdleHints() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool Playing() const;
  void Moved();
  void WaitForIdleHint();
  void ShowIdleHint();
  bool Mine() const;
  uint64_t mine_ = 0;       // the markers this helper showed (TipManager's count of opens)
};

}  // namespace summit
