#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "art/art_internal.h"

// The islands of the map: "bg/island<w>" is island w's map behind its path of level buttons,
// "map/island<w>" its picture on the world chooser. Each island has its own land, sea and
// scattered features, so that no two islands look alike; islands past the last theme reuse the
// themes with another coastline.

namespace art::detail {

namespace {

enum class Feature { Trees, Mesas, Pines, Lava, Crystals };

struct Theme {
  unsigned seaDeep, seaShallow, sand, low, high, rock, cap;
  Feature feature;
  unsigned featureA, featureB;
};

constexpr std::array<Theme, 5> kThemes = {{
    {0x1b6ea8, 0x49bfe6, 0xf3e2a9, 0x86c95c, 0x3f8f3a, 0x8c8a76, 0xffffff, Feature::Trees, 0x2f7a32, 0x5cae45},
    {0x17628f, 0x4fc2d6, 0xf7dba2, 0xe8ad68, 0xb8643a, 0x8a4b2a, 0xf3c98b, Feature::Mesas, 0xa4522c, 0x5f9a45},
    {0x24507c, 0x86cbe8, 0xeaf3f8, 0xdbe9f3, 0xaac6dc, 0x8aa6bf, 0xffffff, Feature::Pines, 0x2f6b52, 0xffffff},
    {0x22141f, 0x5a2732, 0x4d3b37, 0x5e3b31, 0x3a2521, 0x2a1b19, 0xff8a2a, Feature::Lava, 0xff7a1a, 0xffd36b},
    {0x15123a, 0x3d3690, 0xcdbcf2, 0x7563bd, 0x4a3a8a, 0x362a6b, 0xf2e8ff, Feature::Crystals, 0x7ef9ff, 0xff8ad8},
}};

const Theme& ThemeOf(int world) { return kThemes[static_cast<size_t>((world - 1) % static_cast<int>(kThemes.size()))]; }
uint32_t SeedOf(int world) { return 7919u * static_cast<uint32_t>(world) + 31u; }

// The number after `prefix`, or 0.
int WorldIn(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  int world = 0;
  const char* begin = name.data() + prefix.size();
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(begin, end, world);
  return ec == std::errc() && ptr == end && world > 0 ? world : 0;
}

struct Shape {
  bool wide;    // the map's island fills the frame; the chooser's is a round island in the sea
  float reach;  // how far the land reaches, in half-frames
};

// Height above the sea at (u, v), both -1..1 across the frame: above 0 is land, about 1 the top.
float Height(float u, float v, uint32_t seed, Shape shape) {
  float d = 0;
  if (shape.wide) {
    // A rounded square, so that the whole path of buttons stands on land.
    const float a = std::fabs(u) / shape.reach, b = std::fabs(v) / shape.reach;
    d = std::pow(a * a * a * a + b * b * b * b, 0.25f);
  } else {
    d = Len(u / shape.reach, v / (shape.reach * 0.92f));
  }
  const float coast = Fbm(u * 2.4f + 11, v * 2.4f + 5, seed, 5) - 0.5f;
  const float hills = Fbm(u * 4.5f + 3, v * 4.5f + 17, seed + 7, 4);
  const float base = 1 - d + (shape.wide ? 0.22f : 0.45f) * coast;
  return base <= 0 ? base : base * (0.6f + 0.8f * hills);
}

// Sea, beach, land by height with light from the top left, and the theme's high ground.
void PaintGround(Raster& r, const Theme& t, uint32_t seed, Shape shape, float scale) {
  const int w = r.W(), h = r.H();
  std::vector<float> height(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
      height[static_cast<size_t>(y) * w + x] = Height(u, v, seed, shape);
    }
  }
  auto at = [&](int x, int y) {
    return height[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
  };
  const float beach = 0.05f;
  r.Paint([&](float fx, float fy) {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    const float e = at(x, y);
    if (e <= 0) {
      // Shallows by the coast, deeper water further out, and long soft swells.
      const float depth = std::clamp(-e * 4, 0.0f, 1.0f);
      const float swell = 0.96f + 0.04f * std::sin(fy / (5 * scale) + 2.5f * std::sin(fx / (30 * scale)));
      Rgba sea = Shade(Mix(Hex(t.seaShallow), Hex(t.seaDeep), Smooth(0, 1, depth)), swell);
      if (e > -0.025f) sea = Mix(sea, Hex(0xffffff), 0.55f * (1 + e / 0.025f));  // surf
      return sea;
    }
    if (e < beach) return Mix(Hex(t.sand), Shade(Hex(t.sand), 0.92f), e / beach);
    // Light from the top left: the slope towards it is brighter.
    const float slope = (at(x - 1, y - 1) - at(x + 1, y + 1)) * static_cast<float>(w) * 0.02f;
    const float light = std::clamp(1.0f - slope * 1.6f, 0.72f, 1.18f);
    const float k = Smooth(beach, 0.95f, e);
    Rgba land = Mix(Hex(t.low), Hex(t.high), k);
    if (e > 0.78f) land = Mix(land, Hex(t.rock), Smooth(0.78f, 0.9f, e));
    if (e > 0.95f) land = Mix(land, Hex(t.cap), Smooth(0.95f, 1.05f, e));
    // Contour lines every so often, faint, as on a map.
    const float band = std::fmod(e * 9, 1.0f);
    if (band < 0.04f) land = Shade(land, 0.93f);
    return Shade(land, light);
  });
  if (t.feature == Feature::Lava) {
    // Glowing cracks where a second noise crosses its middle.
    r.Paint([&](float fx, float fy) {
      const float e = at(static_cast<int>(fx), static_cast<int>(fy));
      if (e < 0.12f) return Rgba{0, 0, 0, 0};
      const float u = fx / w * 2 - 1, v = fy / h * 2 - 1;
      const float crack = std::fabs(Fbm(u * 3.2f + 1, v * 3.2f + 9, seed + 29, 4) - 0.5f);
      const float glow = Smooth(0.035f, 0.0f, crack);
      return WithAlpha(Mix(Hex(t.featureA), Hex(t.featureB), Smooth(0.012f, 0.0f, crack)), glow * 0.95f);
    });
  }
}

void Tree(Raster& r, float x, float y, float s, const Theme& t) {
  r.FillColor([&](float px, float py) { return SdBox(px, py, x, y + s * 0.55f, s * 0.1f, s * 0.25f); }, Hex(0x6b4a2b),
              x - s, y - s, x + s, y + s * 1.2f);
  r.FillColor([&](float px, float py) { return SdCircle(px, py, x, y, s * 0.55f); }, Hex(t.featureA), x - s, y - s, x + s, y + s);
  r.FillColor([&](float px, float py) { return SdCircle(px, py, x - s * 0.15f, y - s * 0.18f, s * 0.3f); },
              WithAlpha(Hex(t.featureB), 0.9f), x - s, y - s, x + s, y + s);
}

void Mesa(Raster& r, float x, float y, float s, const Theme& t, uint32_t hash) {
  if (hash % 3 == 0) {
    // A cactus: a stem and two arms.
    const Rgba green = Hex(t.featureB);
    auto cactus = [&](float px, float py) {
      float d = SdSegment(px, py, x, y + s * 0.5f, x, y - s * 0.5f, s * 0.14f);
      d = Union(d, SdSegment(px, py, x - s * 0.32f, y - s * 0.2f, x - s * 0.32f, y + s * 0.05f, s * 0.1f));
      d = Union(d, SdSegment(px, py, x - s * 0.32f, y + s * 0.05f, x, y + s * 0.05f, s * 0.1f));
      d = Union(d, SdSegment(px, py, x + s * 0.3f, y - s * 0.3f, x + s * 0.3f, y - s * 0.05f, s * 0.1f));
      return Union(d, SdSegment(px, py, x + s * 0.3f, y - s * 0.05f, x, y - s * 0.05f, s * 0.1f));
    };
    r.FillColor(cactus, green, x - s, y - s, x + s, y + s);
    return;
  }
  // A flat-topped rock with bands.
  const std::vector<P2> mesa = {{x - s * 0.9f, y + s * 0.45f}, {x - s * 0.55f, y - s * 0.4f}, {x + s * 0.6f, y - s * 0.4f},
                                {x + s * 0.95f, y + s * 0.45f}};
  r.Fill([&](float px, float py) { return SdPolygon(px, py, mesa); },
         [&](float, float py) {
           const float band = std::fmod((py - y + s) / (s * 0.3f), 1.0f);
           return Shade(Hex(t.featureA), band < 0.5f ? 1.0f : 0.85f);
         },
         x - s, y - s, x + s, y + s);
}

void Pine(Raster& r, float x, float y, float s, const Theme& t) {
  const std::vector<P2> tree = {{x, y - s * 0.8f}, {x + s * 0.5f, y + s * 0.45f}, {x - s * 0.5f, y + s * 0.45f}};
  r.FillColor([&](float px, float py) { return SdPolygon(px, py, tree); }, Hex(t.featureA), x - s, y - s, x + s, y + s);
  const std::vector<P2> snow = {{x, y - s * 0.8f}, {x + s * 0.2f, y - s * 0.3f}, {x - s * 0.2f, y - s * 0.3f}};
  r.FillColor([&](float px, float py) { return SdPolygon(px, py, snow); }, Hex(t.featureB), x - s, y - s, x + s, y);
}

void Rock(Raster& r, float x, float y, float s, const Theme& t) {
  r.FillColor([&](float px, float py) { return SdEllipse(px, py, x, y, s * 0.45f, s * 0.28f); }, Shade(Hex(t.rock), 1.4f),
              x - s, y - s, x + s, y + s);
  r.FillColor([&](float px, float py) { return SdEllipse(px, py, x - s * 0.1f, y - s * 0.08f, s * 0.25f, s * 0.12f); },
              WithAlpha(Hex(t.featureB), 0.5f), x - s, y - s, x + s, y + s);
}

void Crystal(Raster& r, float x, float y, float s, const Theme& t, uint32_t hash) {
  const Rgba color = Hex(hash % 2 ? t.featureA : t.featureB);
  r.Fill([&](float px, float py) { return SdCircle(px, py, x, y, s * 0.8f); },
         [&](float px, float py) { return WithAlpha(color, 0.35f * (1 - Len(px - x, py - y) / (s * 0.8f))); }, x - s, y - s, x + s,
         y + s, 2);
  const std::vector<P2> gem = {{x, y - s * 0.7f}, {x + s * 0.25f, y}, {x, y + s * 0.35f}, {x - s * 0.25f, y}};
  r.FillColor([&](float px, float py) { return SdPolygon(px, py, gem); }, color, x - s, y - s, x + s, y + s);
  const std::vector<P2> face = {{x, y - s * 0.7f}, {x + s * 0.25f, y}, {x, y}};
  r.FillColor([&](float px, float py) { return SdPolygon(px, py, face); }, WithAlpha(Hex(0xffffff), 0.45f), x - s, y - s, x + s,
              y + s);
}

// The theme's features scattered on land, one per cell at most, never on the beach.
void Scatter(Raster& r, const Theme& t, uint32_t seed, Shape shape, float size, float cell, float share) {
  const int w = r.W(), h = r.H();
  for (float cy = cell / 2; cy < h; cy += cell) {
    for (float cx = cell / 2; cx < w; cx += cell) {
      const uint32_t hash = Hash(static_cast<uint32_t>(cx * 13 + cy * 7919) ^ seed);
      if (static_cast<float>(hash & 1023u) / 1023.0f > share) continue;
      const float x = cx + (static_cast<float>((hash >> 10) & 255u) / 255.0f - 0.5f) * cell * 0.8f;
      const float y = cy + (static_cast<float>((hash >> 18) & 255u) / 255.0f - 0.5f) * cell * 0.8f;
      const float e = Height(x / w * 2 - 1, y / h * 2 - 1, seed, shape);
      if (e < 0.12f || e > 0.9f) continue;
      const float s = size * (0.8f + 0.4f * static_cast<float>((hash >> 26) & 15u) / 15.0f);
      switch (t.feature) {
        case Feature::Trees: Tree(r, x, y, s, t); break;
        case Feature::Mesas: Mesa(r, x, y, s, t, hash); break;
        case Feature::Pines: Pine(r, x, y, s, t); break;
        case Feature::Lava: Rock(r, x, y, s, t); break;
        case Feature::Crystals: Crystal(r, x, y, s, t, hash); break;
      }
    }
  }
}

engine::Image Picture(int world, int w, int h, Shape shape, float featureSize, float cell, float share, float scale) {
  const Theme& t = ThemeOf(world);
  const uint32_t seed = SeedOf(world);
  Raster r(w, h, Hex(t.seaDeep));
  PaintGround(r, t, seed, shape, scale);
  Scatter(r, t, seed, shape, featureSize, cell, share);
  return r.ToImage();
}

}  // namespace

std::optional<engine::Image> IslandImage(std::string_view name, float scale) {
  if (const int world = WorldIn(name, "bg/island")) {
    // Soft, like every background: made at a fraction of the output and drawn scaled.
    constexpr float kShare = 0.4f;
    const int w = Px(1920 * kShare, scale), h = Px(1080 * kShare, scale);
    const float u = static_cast<float>(h) / 432;
    return Picture(world, w, h, {true, 0.97f}, 11 * u, 30 * u, 0.5f, scale * kShare);
  }
  if (const int world = WorldIn(name, "map/island")) {
    const int w = Px(260, scale), h = Px(190, scale);
    const float u = static_cast<float>(h) / 190;
    return Picture(world, w, h, {false, 0.78f}, 11 * u, 24 * u, 0.55f, scale);
  }
  return std::nullopt;
}

}  // namespace art::detail
