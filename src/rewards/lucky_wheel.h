#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/wheel_data.h"
#include "shell/base_dialog.h"

namespace summit {

// The turning wheel: from where it rests it turns whole turns and then to the drawn segment,
// easing in and out over eight seconds.
class WheelCircle : public engine::Node {
 public:
  WheelCircle();
  int totalItem = 8;

  // Turns to segment `index` in direction `dir` (−1 clockwise) and calls back when it stops.
  void OnSpin(int index, int dir, std::function<void()> callback);
  bool IsSpinning() const { return started_; }
  float StartAngle() const { return _startAngle; }
  float FinalAngle() const { return _finalAngle; }
  // The angle at which a spin of `turns` whole turns stops on segment `index`.
  float FinalAngleFor(int index, int dir, int turns) const;
  // 0 → 0 and 1 → 1 with no speed at either end: x³ (x (6x − 15) + 10), clamped to [0, 1].
  static float Ease(float x);

 protected:
  void Awake() override;
  void Update(float dt) override;

 private:
  bool started_ = false;
  float _finalAngle = 0;
  float _startAngle = 0;
  float _currentLerpRotationTime = 0;
  std::function<void()> callback_;
};

// The lucky wheel: a spin costs a wheel ticket, or 2500 coins without one; the segment is drawn
// by its weight before the wheel turns, and its prize is paid and shown when it stops.
class WheelLuckyGame : public BaseDialog {
 public:
  static constexpr const char* kPath = "Games/MiniGame/Wheel/Wheel";
  static constexpr long long MONEY_TICKET_SPIN = 2000;  // kept from the first price list; a spin costs kSpinPrice
  static constexpr long long kSpinPrice = 2500;
  WheelLuckyGame();

  WheelCircle* wheelCircle = nullptr;
  engine::Node* txtTicket = nullptr;
  engine::Node* panelFree = nullptr;
  engine::Node* panelCost = nullptr;
  std::vector<engine::Button*> buttons;
  std::vector<WheelData> WheelDatas;
  std::optional<WheelData> result;
  int resultIndex = -1;
  long long ticket = 0;

  // The eight segments in wheel order; their weights sum to 144.
  static std::vector<WheelData> Segments();
  // The segment a draw r in [0, sum of the weights) falls in: segment i takes the draws below the
  // sum of the weights up to and including its own.
  static int SegmentAt(std::span<const WheelData> segments, int r);

  void OnShow(std::any data) override;
  void OnCloseDialog() override;  // not while the wheel turns
  void OnClickSpin();
  bool CheckCanPlay();
  void Spin();
  void OnFinishSpin();
  void UpdateTicket(long long tickets);
  void UpdateButton(bool interactive);
  bool IsSpinning() const { return wheelCircle->IsSpinning(); }
};

}  // namespace summit
