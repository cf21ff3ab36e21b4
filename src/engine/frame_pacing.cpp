#include "engine/frame_pacing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/renderer.h"
#include "engine/world.h"

namespace engine {

namespace {
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Add(const std::string& s) {
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
};
}  // namespace

uint64_t DrawListHash(World& world) {
  Hasher h;
  h.Add(world.ScreenWidth());
  h.Add(world.ScreenHeight());
  for (const DrawItem& item : BuildDrawList(world)) {
    const Node& n = *item.node;
    h.Add(&n);
    h.Add(static_cast<int>(item.layer));
    h.Add(item.order);
    h.Add(item.alpha);
    h.Add(item.clip);
    const Mat4& m = n.WorldMatrix();
    h.Add(m.ax), h.Add(m.ay), h.Add(m.t);
    h.Add(n.tint);
    if (n.sprite) {
      const Sprite& s = *n.sprite;
      h.Add(s.image), h.Add(s.doubleSided), h.Add(s.size), h.Add(s.pivot), h.Add(s.color), h.Add(s.fillAmount), h.Add(s.cornerRadius);
    }
    if (n.label) {
      const Label& l = *n.label;
      h.Add(l.text), h.Add(l.fontSize), h.Add(l.color), h.Add(static_cast<int>(l.align)), h.Add(l.box), h.Add(l.bold), h.Add(l.outline);
    }
    if (item.clip) h.Add(item.clip->WorldMatrix().t);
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
  if (!std::isfinite(wake_)) return -1;
  return std::max(0.0, wake_ - since);
}

float FramePacer::StepTime(double now) const {
  const double elapsed = std::max(0.0, now - lastStep_);
  const double cap = std::isfinite(wake_) ? std::max<double>(kMaxStep, wake_ + interval_) : kMaxStep;
  return static_cast<float>(std::min(elapsed, cap));
}

}  // namespace engine
