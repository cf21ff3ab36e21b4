/*
 * Decides how long the window loop may sleep and how much time the next step covers. Timeout
 * records the planned wait in wake_, which StepTime then uses as its limit, so the order is
 * Timeout, StepTime, Stepped.
 */
#include "engine/frame_pacing.h"

#include <algorithm>
#include <cmath>

#include "engine/hash.h"
#include "engine/renderer.h"
#include "engine/world.h"

namespace engine {

uint64_t DrawListHash(World& world) {
  Fnv1a h;
  h.Add(world.ScreenWidth());
  h.Add(world.ScreenHeight());
  const Node* before = nullptr;
  for (const DrawItem& item : BuildDrawList(world)) {
    h.Add(DrawItemHash(item, before));
    before = item.node;
  }
  return h.h;
}

double FramePacer::Timeout(const World& world, double now) {
  const double since = now - lastStep_;
  if (world.NeedsFrames()) {
    wake_ = interval_;
    return std::max(0.0, interval_ - since);
  }
  wake_ = std::max(world.SecondsUntilNextEvent(), interval_);
  const double decoration = std::max(kDecorationInterval, interval_);
  if (world.HasDecoration() && lastStep_ + decoration < lastInput_ + kDecorationFor) wake_ = std::min(wake_, decoration);
  if (!std::isfinite(wake_)) return -1;
  return std::max(0.0, wake_ - since);
}

float FramePacer::StepTime(double now) const {
  const double elapsed = std::max(0.0, now - lastStep_);
  // After a planned wait of 5 s the whole 5 s counts, while a 2 s stall during steady 60 Hz frames
  // counts as 0.1 s.
  const double cap = std::isfinite(wake_) ? std::max<double>(kMaxStep, wake_ + interval_) : kMaxStep;
  return static_cast<float>(std::min(elapsed, cap));
}

}  // namespace engine
