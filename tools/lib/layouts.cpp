#include "lib/layouts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/math.h"
#include "engine/physics.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRowStep = 1.25f;     // rows two apart do not touch: 2 × 1.25 > 2.46
constexpr float kColumnStep = 1.70f;  // side by side with a small gap, so neighbours never overlap

using Params = nlohmann::json;

int Int(const Params& p, const char* key, int fallback) {
  return p.contains(key) && p[key].is_number() ? p[key].get<int>() : fallback;
}
float Real(const Params& p, const char* key, float fallback) {
  return p.contains(key) && p[key].is_number() ? p[key].get<float>() : fallback;
}
// A list of at most `most` numbers, each held within [lo, hi]; `fallback` when there is none.
std::vector<int> Ints(const Params& p, const char* key, std::vector<int> fallback, size_t most, int lo, int hi) {
  std::vector<int> out;
  if (p.contains(key) && p[key].is_array()) {
    for (const auto& v : p[key]) {
      if (v.is_number() && out.size() < most) out.push_back(std::clamp(v.get<int>(), lo, hi));
    }
  }
  return out.empty() ? fallback : out;
}

// A horizontal row of n cards centred at x = centre, spacing `step`, all at height z.
void Row(std::vector<Slot>& out, int n, float centre, float y, float step, int z) {
  for (int i = 0; i < n; ++i) out.push_back({centre + (static_cast<float>(i) - (n - 1) / 2.0f) * step, y, 0, z});
}

// p peaks of `depth` rows; the bottom row lies on top. p = 3, depth 4 is the classic 3-6-9-10.
std::vector<Slot> Peaks(const Params& params) {
  const int peaks = std::clamp(Int(params, "peaks", 3), 1, 5);
  const int depth = std::clamp(Int(params, "depth", 4), 2, 5);
  const float w = kColumnStep;
  std::vector<Slot> out;
  // Bottom row: every peak's widest row shares its edge cards with the neighbouring peak.
  const int bottom = peaks * (depth - 1) + 1;
  Row(out, bottom, 0, 0, w, depth);
  // Row r above the bottom (r = 1 .. depth-1) holds, per peak, depth - r cards.
  for (int r = 1; r < depth; ++r) {
    const int perPeak = depth - r;
    for (int k = 0; k < peaks; ++k) {
      const float peakCentre = (static_cast<float>(k) - (peaks - 1) / 2.0f) * (depth - 1) * w;
      Row(out, perPeak, peakCentre, r * kRowStep, w, depth - r);
    }
  }
  return out;
}

// One peak: rows of 1, 2, ..., n from the top; the widest row lies on top. With `top` above one,
// the peak is cut flat: rows of top, top + 1, ... cards.
std::vector<Slot> Pyramid(const Params& params) {
  const int rows = std::clamp(Int(params, "rows", 7), 2, 9);
  const int top = std::clamp(Int(params, "top", 1), 1, 8);
  const float overlap = Real(params, "step", kColumnStep);
  std::vector<Slot> out;
  for (int r = 0; r < rows; ++r) Row(out, top + r, 0, -r * kRowStep, overlap, r + 1);
  return out;
}

// Rows growing and then shrinking: 1, 2, ..., n, ..., 2, 1. The widest row lies on top and every
// other row lies on the row beyond it, so the desk opens from the middle out. The rows stand close,
// so a card also lies on the one two rows further out.
// With `top` above one the ends are cut flat, a hexagon of rows top, top + 1, ..., top; with
// `count`, that many stand side by side.
std::vector<Slot> Diamond(const Params& params) {
  const int half = std::clamp(Int(params, "half", 4), 2, 6);
  const int top = std::clamp(Int(params, "top", 1), 1, 6);
  const int count = std::clamp(Int(params, "count", 1), 1, 4);
  const float apart = static_cast<float>(half + top - 1) * kColumnStep + 0.1f;
  std::vector<Slot> out;
  for (int k = 0; k < count; ++k) {
    const float centre = (static_cast<float>(k) - (count - 1) / 2.0f) * apart;
    for (int r = 0; r < 2 * half - 1; ++r) {
      const int n = (r < half ? r + 1 : 2 * half - 1 - r) + top - 1;
      const int d = r - (half - 1);  // rows from the middle; below it lies on the row above
      Row(out, n, centre, -r * 0.95f, kColumnStep, 2 * (half - std::abs(d)) + (d > 0 ? 1 : 0));
    }
  }
  return out;
}

// A brick wall: rows of n and n − 1 cards in turn, each row lying on the one above.
std::vector<Slot> Wall(const Params& params) {
  const int rows = std::clamp(Int(params, "rows", 4), 2, 6);
  const int width = std::clamp(Int(params, "width", 8), 3, 11);
  std::vector<Slot> out;
  for (int r = 0; r < rows; ++r) Row(out, r % 2 == 0 ? width : width - 1, 0, -r * kRowStep, kColumnStep, r + 1);
  return out;
}

// Cards along an arc, turned to follow it, in `layers` concentric arcs; the inner arc lies on top
// and within an arc the cards lie on one another in a repeating pattern of three heights.
std::vector<Slot> Arch(const Params& params) {
  const int count = std::clamp(Int(params, "count", 9), 3, 15) | 1;  // odd: one middle card
  const int layers = std::clamp(Int(params, "layers", 2), 1, 3);
  const float spread = Real(params, "spread", 150);  // degrees of arc
  std::vector<Slot> out;
  for (int l = 0; l < layers; ++l) {
    const float radius = Real(params, "radius", 6.0f) - l * 1.6f;
    const int n = count - 2 * l;
    for (int i = 0; i < n; ++i) {
      const float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
      const float angle = (90 + spread / 2 - t * spread) * kPi / 180;
      out.push_back({radius * std::cos(angle), radius * std::sin(angle) - radius * 0.55f,
                     (angle * 180 / kPi) - 90, 10 * l + 1 + (i % 3)});
    }
  }
  return out;
}

// Columns of stacked cards, each card lying on the one above it; `columns` towers side by side.
std::vector<Slot> Towers(const Params& params) {
  const int columns = std::clamp(Int(params, "columns", 4), 1, 9);
  const int height = std::clamp(Int(params, "height", 5), 2, 7);
  const float gap = Real(params, "gap", 0.5f);
  std::vector<Slot> out;
  for (int c = 0; c < columns; ++c) {
    const float x = (static_cast<float>(c) - (columns - 1) / 2.0f) * (kCardWidth + gap);
    for (int h = 0; h < height; ++h) out.push_back({x, -h * 0.75f, 0, h + 1});
  }
  return out;
}

// Fans of cards turned about a common point, like a hand of cards; the rightmost lies on top.
std::vector<Slot> Fans(const Params& params) {
  const int fans = std::clamp(Int(params, "fans", 3), 1, 4);
  const int cards = std::clamp(Int(params, "cards", 7), 3, 11);
  const float spread = Real(params, "spread", 60);
  std::vector<Slot> out;
  for (int f = 0; f < fans; ++f) {
    const float cx = (static_cast<float>(f) - (fans - 1) / 2.0f) * 5.8f;
    for (int i = 0; i < cards; ++i) {
      const float deg = spread / 2 - spread * static_cast<float>(i) / static_cast<float>(cards - 1);
      const float a = (90 + deg) * kPi / 180;
      out.push_back({cx + 1.6f * std::cos(a), 1.6f * std::sin(a) - 1.2f, deg, i + 1});
    }
  }
  return out;
}

engine::OrientedBox BoxOf(const Slot& s, float scale) {
  engine::OrientedBox box;
  box.center = {s.x * scale, (s.y + kPositionLift) * scale, 0};
  const float a = s.rotation * kPi / 180;
  box.axis[0] = {std::cos(a), std::sin(a), 0};
  box.axis[1] = {-std::sin(a), std::cos(a), 0};
  box.axis[2] = {0, 0, 1};
  box.half = {kCardWidth * 0.5f * scale, kCardHeight * 0.5f * scale, 0.1f * scale};
  return box;
}
// Gives each card of `cards` the lowest height from `lowest` up at which it overlaps no card
// before it of the same height, so that neighbours lie on one another and no two cards overlap
// at one height.
void StackNeighbours(std::vector<Slot>& cards, int lowest) {
  // A little larger than the cards, so that rounding the file's positions never makes a clash.
  auto box = [](const Slot& s) {
    engine::OrientedBox b = BoxOf(s, 1);
    b.half = {b.half.x * 1.03f, b.half.y * 1.03f, b.half.z};
    return b;
  };
  for (size_t i = 0; i < cards.size(); ++i) {
    cards[i].z = lowest;
    for (bool clash = true; clash;) {
      clash = false;
      for (size_t j = 0; j < i && !clash; ++j) {
        clash = cards[j].z == cards[i].z && engine::Overlaps(box(cards[i]), box(cards[j]));
      }
      cards[i].z += clash ? 1 : 0;
    }
  }
}

// Peaks of the given depths side by side ("depths": [4, 5, 4] is a taller peak between two lower
// ones), each a pyramid whose widest row lies on top; their widest rows meet in one row. Beneath
// it run `base` rows, each one card shorter and lying on the row above, so the range stands on a
// wedge. With `turn`, each summit card is turned that many degrees, alternately left and right.
std::vector<Slot> Range(const Params& params) {
  const std::vector<int> depths = Ints(params, "depths", {4, 4}, 6, 1, 7);
  const int base = std::clamp(Int(params, "base", 0), 0, 4);
  const float turn = Real(params, "turn", 0);
  const int tallest = *std::max_element(depths.begin(), depths.end());
  int widest = 0;
  for (int d : depths) widest += d;
  std::vector<Slot> out;
  float left = -(widest - 1) / 2.0f * kColumnStep;
  for (size_t k = 0; k < depths.size(); ++k) {
    const int depth = depths[k];
    const float centre = left + (depth - 1) / 2.0f * kColumnStep;
    for (int above = 0; above < depth; ++above) {  // rows above the widest one
      const size_t first = out.size();
      Row(out, depth - above, centre, above * kRowStep, kColumnStep, tallest + 1 - above);
      if (above == depth - 1 && above > 0 && turn != 0) out[first].rotation = k % 2 == 0 ? turn : -turn;
    }
    left += depth * kColumnStep;
  }
  for (int b = 1; b <= base; ++b) Row(out, widest - b, 0, -b * kRowStep, kColumnStep, tallest + 1 + b);
  return out;
}

// Rings of cards turned to point away from the middle, like petals; the rings are ovals wider
// than tall, the outer ring lies on top, and neighbours within a ring lie on one another.
std::vector<Slot> Rose(const Params& params) {
  const std::vector<int> counts = Ints(params, "rings", {8, 14}, 3, 3, 24);
  const float stretch = Real(params, "stretch", 1.5f), centre = Real(params, "centre", 0);
  std::vector<Slot> out;
  if (centre > 0) out.push_back({0, 0, 0, 1});  // a card in the middle, under every ring
  for (size_t l = 0; l < counts.size(); ++l) {
    const float ry = Real(params, "radius", 2.3f) + static_cast<float>(l) * Real(params, "step", 2.1f), rx = ry * stretch;
    const int n = counts[l];
    std::vector<Slot> ring;
    for (int i = 0; i < n; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n) + (l % 2 ? kPi / static_cast<float>(n) : 0);
      const float nx = std::cos(a) / rx, ny = std::sin(a) / ry;  // the oval's outward normal
      ring.push_back({rx * std::cos(a), ry * std::sin(a), std::atan2(-nx, ny) * 180 / kPi, 0});
    }
    StackNeighbours(ring, 10 * static_cast<int>(l) + 10);
    out.insert(out.end(), ring.begin(), ring.end());
  }
  return out;
}

const std::map<std::string, std::function<std::vector<Slot>(const Params&)>>& Families() {
  static const std::map<std::string, std::function<std::vector<Slot>(const Params&)>> families = {
      {"peaks", Peaks}, {"pyramid", Pyramid}, {"diamond", Diamond}, {"wall", Wall}, {"arch", Arch},
      {"towers", Towers}, {"fans", Fans},   {"range", Range},     {"rose", Rose}};
  return families;
}

}  // namespace

std::vector<std::string> LayoutNames() {
  std::vector<std::string> names;
  for (const auto& [name, make] : Families()) names.push_back(name);
  return names;
}

std::optional<std::vector<Slot>> MakeLayout(const std::string& name, const nlohmann::json& params) {
  auto it = Families().find(name);
  if (it == Families().end()) return std::nullopt;
  return it->second(params.is_object() ? params : nlohmann::json::object());
}

Bounds BoundsOf(const std::vector<Slot>& slots) {
  Bounds b{1e9f, -1e9f, 1e9f, -1e9f};
  for (const Slot& s : slots) {
    const float a = s.rotation * kPi / 180;
    const float hx = 0.5f * (kCardWidth * std::fabs(std::cos(a)) + kCardHeight * std::fabs(std::sin(a)));
    const float hy = 0.5f * (kCardWidth * std::fabs(std::sin(a)) + kCardHeight * std::fabs(std::cos(a)));
    b.left = std::min(b.left, s.x - hx);
    b.right = std::max(b.right, s.x + hx);
    b.bottom = std::min(b.bottom, s.y + kPositionLift - hy);
    b.top = std::max(b.top, s.y + kPositionLift + hy);
  }
  return b;
}

float FitScale(const std::vector<Slot>& slots, float maxScale) {
  const Bounds b = BoundsOf(slots);
  const float sx = 2 * kViewHalfWidth / std::max(b.right - b.left, 1e-3f);
  const float sy = (kViewTop - kViewBottom) / std::max(b.top - b.bottom, 1e-3f);
  return std::min({maxScale, sx, sy});
}

std::vector<Slot> CentreInView(std::vector<Slot> slots, float scale) {
  const Bounds b = BoundsOf(slots);
  const float dx = -(b.left + b.right) / 2;
  const float dy = ((kViewTop + kViewBottom) / 2) / scale - (b.top + b.bottom) / 2;
  for (Slot& s : slots) {
    s.x += dx;
    s.y += dy;
  }
  return slots;
}

std::vector<std::vector<int>> CoverGraph(const std::vector<Slot>& slots, float scale) {
  std::vector<std::vector<int>> covers(slots.size());
  std::vector<engine::OrientedBox> boxes;
  for (const Slot& s : slots) boxes.push_back(BoxOf(s, scale));
  for (size_t i = 0; i < slots.size(); ++i) {
    for (size_t j = 0; j < slots.size(); ++j) {
      if (i != j && slots[j].z > slots[i].z && engine::Overlaps(boxes[i], boxes[j])) covers[i].push_back(static_cast<int>(j));
    }
  }
  return covers;
}

std::vector<std::string> CheckLayout(const std::vector<Slot>& slots, float scale) {
  std::vector<std::string> problems;
  if (slots.empty()) problems.push_back("no cards");
  const Bounds b = BoundsOf(slots);
  if (b.left * scale < -kViewHalfWidth - 1e-3f || b.right * scale > kViewHalfWidth + 1e-3f ||
      b.bottom * scale < kViewBottom - 1e-3f || b.top * scale > kViewTop + 1e-3f) {
    problems.push_back("outside the view");
  }
  int uncovered = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    const engine::OrientedBox a = BoxOf(slots[i], scale);
    bool covered = false;
    for (size_t j = 0; j < slots.size(); ++j) {
      if (i == j) continue;
      const engine::OrientedBox o = BoxOf(slots[j], scale);
      if (!engine::Overlaps(a, o)) continue;
      if (slots[j].z == slots[i].z && j > i) problems.push_back("cards " + std::to_string(i) + " and " + std::to_string(j) + " overlap at one height");
      if (slots[j].z > slots[i].z) covered = true;
      const float dx = slots[i].x - slots[j].x, dy = slots[i].y - slots[j].y;
      if (j > i && dx * dx + dy * dy < 0.09f) problems.push_back("card " + std::to_string(i) + " hides under " + std::to_string(j));
    }
    uncovered += covered ? 0 : 1;
  }
  if (!slots.empty() && uncovered == 0) problems.push_back("no uncovered card");
  return problems;
}

}  // namespace content
