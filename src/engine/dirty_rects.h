#pragma once

#include <SDL_rect.h>

#include <vector>

namespace engine {

// Whether `r` holds no pixel; the rectangle around both (an empty one adds nothing).
bool IsEmpty(const SDL_Rect& r);
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b);

// The changed parts of the output as a few rectangles that never overlap, so that two small
// changes far from each other (a marker's bob, a drifting cloud) are not drawn as the rectangle
// around both, and no pixel is drawn twice.
class DirtyRects {
 public:
  static constexpr size_t kMost = 8;
  void Add(SDL_Rect r) { Add(r, true); }
  bool Empty() const { return rects_.empty(); }
  SDL_Rect Bounds() const;
  const std::vector<SDL_Rect>& Rects() const { return rects_; }
  void ClipTo(const SDL_Rect& screen);

 private:
  // `split`: a rectangle crossing another it would make much larger together loses the part
  // the other covers instead (with too many rectangles, they only merge).
  void Add(SDL_Rect r, bool split);
  std::vector<SDL_Rect> rects_;
};

}  // namespace engine
