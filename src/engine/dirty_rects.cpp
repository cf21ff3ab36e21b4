/*
 * Collects changed rectangles and keeps them few and free of overlap. Each new one is checked
 * against those stored: on an overlap it is either merged or cut into parts, and the result goes
 * through Add again, because it may now meet others.
 */
#include "engine/dirty_rects.h"

#include <algorithm>

namespace engine {

bool IsEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

namespace {

// Widened before multiplying, so that large sides do not overflow int.
long long Area(const SDL_Rect& r) { return IsEmpty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

// The parts of `r` outside `hole`: the rows above and below it, and beside it in its rows.
std::vector<SDL_Rect> Outside(const SDL_Rect& r, const SDL_Rect& hole) {
  const int top = std::max(r.y, hole.y), bottom = std::min(r.y + r.h, hole.y + hole.h);
  const std::vector<SDL_Rect> parts{{r.x, r.y, r.w, top - r.y},
                                    {r.x, bottom, r.w, r.y + r.h - bottom},
                                    {r.x, top, hole.x - r.x, bottom - top},
                                    {hole.x + hole.w, top, r.x + r.w - hole.x - hole.w, bottom - top}};
  std::vector<SDL_Rect> out;
  for (const SDL_Rect& p : parts) {
    if (!IsEmpty(p)) out.push_back(p);
  }
  return out;
}

}  // namespace

void DirtyRects::Add(SDL_Rect r, bool split) {
  if (IsEmpty(r)) return;
  for (size_t i = 0; i < rects_.size(); ++i) {
    SDL_Rect common;
    if (!SDL_IntersectRect(&rects_[i], &r, &common)) continue;
    const SDL_Rect both = Union(r, rects_[i]);
    // A node's old and new place become one; two things crossing keep apart.
    const long long covered = Area(r) + Area(rects_[i]) - Area(common);
    // Splits when the union exceeds 5/4 of the area really covered. Two 10x10 squares offset by 5
    // cover 150 and their union is 150, so they merge. A 100x10 bar crossing a 10x100 one covers
    // 1900 against a union of 10000, so only the bar's two ends are added.
    if (split && Area(both) * 4 > covered * 5) {
      for (const SDL_Rect& part : Outside(r, rects_[i])) Add(part, split);
      return;
    }
    // Taken out before the union is added, or the union would meet its own part again.
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
    return Add(both, split);
  }
  if (rects_.size() < kMost) return rects_.push_back(r);
  // Too many: the one that grows least takes it in.
  size_t best = 0;
  long long growth = -1;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const long long g = Area(Union(rects_[i], r)) - Area(rects_[i]);
    if (growth < 0 || g < growth) best = i, growth = g;
  }
  r = Union(r, rects_[best]);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
  // One was just erased, so there is room. Without splitting, each further overlap removes a
  // rectangle, so the count cannot pass kMost again.
  Add(r, false);
}

SDL_Rect DirtyRects::Bounds() const {
  SDL_Rect out{0, 0, 0, 0};
  for (const SDL_Rect& r : rects_) out = Union(out, r);
  return out;
}

// Clipping only shrinks rectangles, so they still do not overlap; those wholly off the screen are
// dropped.
void DirtyRects::ClipTo(const SDL_Rect& screen) {
  std::vector<SDL_Rect> inside;
  for (const SDL_Rect& r : rects_) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&r, &screen, &clipped)) inside.push_back(clipped);
  }
  rects_ = std::move(inside);
}

}  // namespace engine
