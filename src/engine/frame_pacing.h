#pragma once

#include <cstdint>

namespace engine {

class World;

// A fingerprint of everything the draw list would draw: while it stays the same, the frame on the
// screen still stands and nothing needs drawing.
uint64_t DrawListHash(World& world);

// When a window loop steps the world: at most once per `interval` while anything moves; at the
// decoration rate while only decoration moves, for kDecorationFor seconds after the last input;
// and otherwise not before input or the next timed event. Frame time is real time, clamped so
// that a stall (or a stop of the decoration) does not jump the game ahead, except across a wait
// for a known timed event.
class FramePacer {
 public:
  static constexpr float kMaxStep = 0.1f;
  static constexpr double kDecorationInterval = 0.1;
  static constexpr double kDecorationFor = 30;
  explicit FramePacer(double interval) : interval_(interval) {}

  // The player did something (a press, a key, the pointer moving over the window).
  void Input(double now) { lastInput_ = now; }
  // Seconds to wait for input before the next step; negative: until input arrives.
  double Timeout(const World& world, double now);
  // The frame time for a step taken at `now`; call Stepped(now) after it.
  float StepTime(double now) const;
  void Stepped(double now) { lastStep_ = now; }
  // Seconds of real time after the last step at which the next step is due; infinity: none.
  double Wake() const { return wake_; }
  double Interval() const { return interval_; }

 private:
  double interval_;
  double lastStep_ = 0;
  double lastInput_ = 0;
  double wake_ = 0;  // seconds after the last step when the timed event is due; infinity: none
};

}  // namespace engine
