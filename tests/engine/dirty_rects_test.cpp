// The changed parts of the screen: as little as covers every change, no pixel twice.
#include <gtest/gtest.h>

#include <vector>

#include "engine/dirty_rects.h"

namespace {

using engine::DirtyRects;

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

bool Inside(int x, int y, const SDL_Rect& r) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Every pixel of the rectangles added is covered exactly once; the pixels drawn in all.
long long CheckCover(const DirtyRects& dirty, const std::vector<SDL_Rect>& added, const char* name) {
  for (const SDL_Rect& a : added) {
    for (int y = a.y; y < a.y + a.h; ++y) {
      for (int x = a.x; x < a.x + a.w; ++x) {
        int times = 0;
        for (const SDL_Rect& r : dirty.Rects()) times += Inside(x, y, r);
        if (times != 1) {
          ADD_FAILURE() << name << ": pixel " << x << "," << y << " drawn " << times << " times";
          return -1;
        }
      }
    }
  }
  long long drawn = 0;
  for (const SDL_Rect& r : dirty.Rects()) drawn += Area(r);
  return drawn;
}

TEST(DirtyRects, CoverEveryChangeOnceAndLittleMore) {
  struct Case {
    const char* name;
    std::vector<SDL_Rect> added;
    size_t rects;
    long long mostDrawn;
  };
  const SDL_Rect cloud{100, 60, 300, 150}, stepped{103, 60, 300, 150};
  const Case cases[] = {
      {"a node's old and new place", {cloud, stepped}, 1, 303 * 150},
      {"far apart", {{0, 0, 50, 50}, {500, 500, 50, 50}}, 2, 2 * 50 * 50},
      {"one inside another", {{0, 0, 100, 100}, {10, 10, 20, 20}}, 1, 100 * 100},
      // Two clouds crossing: the rectangle around both would draw half as much again.
      {"two crossing", {cloud, {350, 180, 200, 100}}, 3, 300 * 150 + 200 * 100 - 50 * 30},
      {"a cross", {{100, 0, 20, 300}, {0, 100, 300, 20}}, 3, 20 * 300 + 300 * 20 - 20 * 20},
  };
  for (const Case& c : cases) {
    DirtyRects dirty;
    for (const SDL_Rect& r : c.added) dirty.Add(r);
    EXPECT_EQ(dirty.Rects().size(), c.rects) << c.name;
    EXPECT_LE(CheckCover(dirty, c.added, c.name), c.mostDrawn) << c.name;
  }
}

TEST(DirtyRects, ManyChangesMergeIntoAFewWithoutOverlapping) {
  DirtyRects dirty;
  std::vector<SDL_Rect> added;
  for (int i = 0; i < 40; ++i) {
    added.push_back({(i * 37) % 500, (i * 53) % 300, 20 + i % 7 * 10, 15 + i % 5 * 12});
    dirty.Add(added.back());
  }
  EXPECT_LE(dirty.Rects().size(), DirtyRects::kMost);
  CheckCover(dirty, added, "forty changes");
}

}  // namespace
