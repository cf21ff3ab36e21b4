#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "art/art_internal.h"
#include "art/island_motifs.h"

// The islands: "bg/island<w>" is island w's map behind its path of level buttons, "map/island<w>"
// its picture on the world chooser and "bg/table<w>" the card table of its levels. Each island is
// drawn after its name: its land, sea, landmark and scattered features, and its table's felt with
// the same features pressed faintly into it. Islands past the last theme reuse the themes with
// another coastline.

namespace art::detail {

namespace {

constexpr std::array<IslandTheme, 10> kThemes = {{
    // sea deep, shallow, sand, low land, high land, rock, top; motif colours; felt
    {Motif::Bella, 0x1670a8, 0x46d2e0, 0xf7e6ae, 0x86d65c, 0x2f8f3a, 0x5f8f4a, 0xa6de6a, 0x2f9a3a, 0xff5c8d, 0xffd54a, 0x1e7a46},
    {Motif::Skull, 0x0f2f3c, 0x2e7880, 0xcdbf9c, 0x77705f, 0x4d483f, 0x3a3530, 0x5a544a, 0xeae3cf, 0x1d1a18, 0x5a4632, 0x3b3347},
    {Motif::Pyramid, 0x1664a2, 0x3fc8d2, 0xf8e4ac, 0xf0c67e, 0xdca255, 0xc4843e, 0xf2d28e, 0xf6d48c, 0xb07a3c, 0x3f9a45, 0x8c6a2e},
    {Motif::Ice, 0x1c3d6c, 0x86cbe8, 0xe8f3fa, 0xdcebf6, 0xb3cfe4, 0x8fb0cc, 0xffffff, 0x2f6b52, 0xffffff, 0xa9dcf5, 0x2f77a6},
    {Motif::Volcano, 0x1c1216, 0x4c2a2a, 0x3e3131, 0x52403a, 0x33251f, 0x251b18, 0x2a1c18, 0xff7a1a, 0xffd36b, 0x6a605a, 0x3a1d19},
    {Motif::FungFu, 0x14506a, 0x4fb8ae, 0xefe0b8, 0xa3cf8a, 0x5f9a7a, 0x7d8b86, 0xf0f4f0, 0xc8342c, 0x2f3a3a, 0xffb3c9, 0x9a2527},
    {Motif::Easter, 0x0e4c8c, 0x3fa6d8, 0xe8dbb0, 0xc2c872, 0x8a9a4c, 0x6a5a4a, 0x5d7a48, 0x857a70, 0x4c443d, 0x9c4a33, 0x3e6a6a},
    {Motif::Candy, 0x6b4ab8, 0x9cd9f2, 0xfff0f6, 0xffb3d6, 0xf27bb3, 0xd54c8c, 0xffffff, 0xff3b6b, 0x4fc3f7, 0x8be36b, 0xb0407a},
    {Motif::Tigridia, 0x0e4958, 0x3fb0a0, 0xf1d890, 0x4f9a3a, 0xe08a2a, 0xa8602a, 0xf0a040, 0xff4b2b, 0xffd54a, 0x2a1810, 0xa9511c},
    {Motif::Tortoise, 0x0d5a7a, 0x45c2c9, 0xf2e2b0, 0x94a545, 0x62722d, 0x4a4023, 0x8a9a3a, 0xa3b864, 0x4a4023, 0xe0c878, 0x524d24},
}};

const IslandTheme& ThemeOf(int world) { return kThemes[static_cast<size_t>((world - 1) % static_cast<int>(kThemes.size()))]; }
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
  float coast;  // how ragged the coast is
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
  const float base = 1 - d + shape.coast * coast;
  return base <= 0 ? base : base * (0.6f + 0.8f * hills);
}

// Distance inside a hexagonal plate `size` across to its nearest edge, and the plate's own number.
float HexEdge(float x, float y, float size, uint32_t& cell) {
  const float radius = size * 0.5f;
  const float q = (0.57735f * x - 0.33333f * y) / radius, s = 0.66667f * y / radius;
  // The nearest plate: the axial coordinates rounded as cube coordinates.
  float rq = std::round(q), rs = std::round(s), rt = std::round(-q - s);
  const float dq = std::fabs(rq - q), ds = std::fabs(rs - s), dt = std::fabs(rt + q + s);
  if (dq > ds && dq > dt) {
    rq = -rs - rt;
  } else if (ds > dt) {
    rs = -rq - rt;
  }
  cell = Hash(static_cast<uint32_t>(static_cast<int>(rq) * 73 + static_cast<int>(rs) * 7919 + 100000));
  const float ax = std::fabs(x - radius * 1.73205f * (rq + rs * 0.5f)), ay = std::fabs(y - radius * 1.5f * rs);
  return radius * 0.86603f - std::max(ax, ax * 0.5f + ay * 0.86603f);
}

// What the land looks like under the features: a few islands mark their ground itself.
Rgba GroundMark(const IslandTheme& t, Rgba land, float x, float y, float e, float unit, uint32_t seed) {
  switch (t.motif) {
    case Motif::Tigridia: {  // the hills above the jungle are striped like a tiger, along their slopes
      const float band = std::fmod(e * 11 + 0.6f * Fbm(x / (25 * unit), y / (25 * unit), seed + 3, 3), 1.0f);
      return band < 0.22f ? Mix(land, Hex(t.c), 0.85f * Smooth(0.4f, 0.5f, e)) : land;
    }
    case Motif::FungFu: {  // terraced fields on the slopes
      const float band = std::fmod(e * 14, 1.0f);
      return e < 0.7f && band < 0.18f ? Shade(land, 0.86f) : land;
    }
    case Motif::Tortoise: {  // the plates of the shell
      uint32_t cell = 0;
      const float edge = HexEdge(x, y, 46 * unit, cell);
      const Rgba plate = Shade(land, 0.9f + 0.2f * static_cast<float>(cell & 255u) / 255.0f);
      return edge < 1.6f * unit ? Mix(plate, Hex(t.rock), 0.8f) : Mix(plate, Hex(t.cap), 0.25f * Smooth(8 * unit, 20 * unit, edge));
    }
    case Motif::Ice: {  // blue cracks in the ice
      const float crack = std::fabs(Fbm(x / (50 * unit), y / (50 * unit), seed + 11, 3) - 0.5f);
      return crack < 0.012f ? Mix(land, Hex(0x7fb2d8), 0.7f) : land;
    }
    default: return land;
  }
}

// Sea, beach, land by height with light from the top left, and the theme's high ground.
void PaintGround(Raster& r, const IslandTheme& t, uint32_t seed, Shape shape, float scale, std::vector<float>& height) {
  const int w = r.W(), h = r.H();
  height.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
      height[static_cast<size_t>(y) * w + x] = Height(u, v, seed, shape);
    }
  }
  auto at = [&](int x, int y) { return height[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)]; };
  const float beach = 0.05f, unit = static_cast<float>(h) / 432;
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
    if (e < beach) {
      Rgba sand = Mix(Hex(t.sand), Shade(Hex(t.sand), 0.92f), e / beach);
      // Candy Island's shore is striped like a candy cane.
      if (t.motif == Motif::Candy && std::fmod((fx + fy) / (7 * unit), 2.0f) < 1) sand = Mix(sand, Hex(t.a), 0.7f);
      return sand;
    }
    // Light from the top left: the slope towards it is brighter.
    const float slope = (at(x - 1, y - 1) - at(x + 1, y + 1)) * static_cast<float>(w) * 0.02f;
    const float light = std::clamp(1.0f - slope * 1.6f, 0.72f, 1.18f);
    Rgba land = Mix(Hex(t.low), Hex(t.high), Smooth(beach, 0.95f, e));
    if (e > 0.78f) land = Mix(land, Hex(t.rock), Smooth(0.78f, 0.9f, e));
    if (e > 0.95f) land = Mix(land, Hex(t.cap), Smooth(0.95f, 1.05f, e));
    land = GroundMark(t, land, fx, fy, e, unit, seed);
    // Contour lines every so often, faint, as on a map.
    if (std::fmod(e * 9, 1.0f) < 0.04f) land = Shade(land, 0.93f);
    return Shade(land, light);
  });
  if (t.motif == Motif::Volcano) {
    // Glowing cracks where a second noise crosses its middle.
    r.Paint([&](float fx, float fy) {
      const float e = at(static_cast<int>(fx), static_cast<int>(fy));
      if (e < 0.12f) return Rgba{0, 0, 0, 0};
      const float u = fx / w * 2 - 1, v = fy / h * 2 - 1;
      const float crack = std::fabs(Fbm(u * 3.2f + 1, v * 3.2f + 9, seed + 29, 4) - 0.5f);
      const float glow = Smooth(0.035f, 0.0f, crack);
      return WithAlpha(Mix(Hex(t.a), Hex(t.b), Smooth(0.012f, 0.0f, crack)), glow * 0.95f);
    });
  }
}

// The theme's features scattered over the land (and icebergs over the sea), one per cell at
// most, never on the beach or the landmark.
void Scatter(Raster& r, const IslandTheme& t, uint32_t seed, const std::vector<float>& height, float size, float cell, float share,
             float keepOutRadius) {
  const int w = r.W(), h = r.H();
  for (float cy = cell / 2; cy < h; cy += cell) {
    for (float cx = cell / 2; cx < w; cx += cell) {
      const uint32_t hash = Hash(static_cast<uint32_t>(cx * 13 + cy * 7919) ^ seed);
      if (static_cast<float>(hash & 1023u) / 1023.0f > share) continue;
      const float x = cx + (static_cast<float>((hash >> 10) & 255u) / 255.0f - 0.5f) * cell * 0.8f;
      const float y = cy + (static_cast<float>((hash >> 18) & 255u) / 255.0f - 0.5f) * cell * 0.8f;
      const int ix = std::clamp(static_cast<int>(x), 0, w - 1), iy = std::clamp(static_cast<int>(y), 0, h - 1);
      const float e = height[static_cast<size_t>(iy) * w + ix];
      if (Len(x - w / 2.0f, (y - h / 2.0f) * 1.3f) < keepOutRadius) continue;
      const float s = size * (0.8f + 0.4f * static_cast<float>((hash >> 26) & 15u) / 15.0f);
      if (e < -0.12f && t.motif == Motif::Ice && (hash >> 7) % 3 == 0) {
        DrawSeaFeature(r, t, x, y, s, hash);
        continue;
      }
      if (e < 0.12f || e > 0.9f) continue;
      DrawFeature(r, t, x, y, s, hash);
    }
  }
}

engine::Image Picture(int world, int w, int h, Shape shape, float featureSize, float cell, float share, float scale) {
  const IslandTheme& t = ThemeOf(world);
  const uint32_t seed = SeedOf(world);
  Raster r(w, h, Hex(t.seaDeep));
  std::vector<float> height;
  PaintGround(r, t, seed, shape, scale, height);
  const P2 centre{w / 2.0f, h / 2.0f};
  // The flippers of the chooser's tortoise lie under its shell; the map's stand out of its corners.
  const P2 shell = shape.wide ? P2{w * 0.62f, h * 0.62f} : P2{shape.reach * w / 2, shape.reach * 0.92f * h / 2};
  const float headX = shape.wide ? w - h * 0.06f : centre.x + shell.x * 1.08f;
  if (!shape.wide) DrawTortoiseLimbs(r, t, height, centre, shell, headX);
  const float landmark = shape.wide ? h * 0.34f : h * 0.36f;
  const bool hasLandmark = DrawLandmark(r, t, w / 2.0f, h * (shape.wide ? 0.5f : 0.52f), landmark);
  Scatter(r, t, seed, height, featureSize, cell, share, hasLandmark ? landmark * 0.62f : 0);
  if (shape.wide) DrawTortoiseLimbs(r, t, height, centre, shell, headX);
  return r.ToImage();
}

// The card table: the island's felt with its features pressed faintly into it.
engine::Image Table(int world, float scale) {
  const IslandTheme& t = ThemeOf(world);
  Raster felt = FeltRaster(scale, Hex(t.felt), true);
  Raster stamps(felt.W(), felt.H());
  const float cell = static_cast<float>(felt.H()) / 4.2f;
  for (int row = 0; row * cell < felt.H() + cell; ++row) {
    for (int col = 0; col * cell < felt.W() + cell; ++col) {
      const uint32_t hash = Hash(static_cast<uint32_t>(row * 131 + col * 17) ^ SeedOf(world));
      const float x = (static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f)) * cell, y = static_cast<float>(row) * cell;
      DrawTableMotif(stamps, t, x, y, cell * 0.38f, hash);
    }
  }
  felt.Stamp(stamps, Hex(t.motif == Motif::Ice || t.motif == Motif::Candy ? 0xffffff : 0xfff6e0, 0.13f));
  return felt.ToImage();
}

}  // namespace

std::optional<engine::Image> IslandImage(std::string_view name, float scale) {
  if (const int world = WorldIn(name, "bg/island")) {
    // Soft, like every background: made at a fraction of the output and drawn scaled.
    constexpr float kShare = 0.4f;
    const int w = Px(1920 * kShare, scale), h = Px(1080 * kShare, scale);
    const float u = static_cast<float>(h) / 432;
    return Picture(world, w, h, {true, 0.97f, 0.22f}, 11 * u, 30 * u, 0.5f, scale * kShare);
  }
  if (const int world = WorldIn(name, "map/island")) {
    const int w = Px(260, scale), h = Px(190, scale);
    const float u = static_cast<float>(h) / 190;
    const bool shell = ThemeOf(world).motif == Motif::Tortoise;
    return Picture(world, w, h, {false, shell ? 0.62f : 0.78f, shell ? 0.08f : 0.45f}, 11 * u, 24 * u, 0.55f, scale);
  }
  if (const int world = WorldIn(name, "bg/table")) return Table(world, scale);
  return std::nullopt;
}

}  // namespace art::detail
