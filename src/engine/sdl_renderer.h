#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/dirty_rects.h"
#include "engine/image.h"
#include "engine/render_backend.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Draws the world through a back end: every item of the draw list back to front, sprites as
// quads projected through their world matrix (so a half-turned card is drawn narrow, and a
// one-sided face turned away is not drawn at all), labels as text pictures rasterized at the size
// they are shown. It keeps what each item looked like, so that a frame redraws only what changed,
// and the pictures, made by the image provider once per name and output scale. What changed it
// learns from the world's change log: after frames of motion alone it looks only at the nodes
// that moved; otherwise it checks the whole draw list. One renderer draws a world's changes.
class SdlRenderer final : public Renderer {
 public:
  // With SDL's software renderer it writes the pixels itself (into `target`, or the window's
  // surface); with any other it draws through SDL's calls.
  SdlRenderer(SDL_Renderer* renderer, ImageProvider images, SDL_Surface* target = nullptr);
  SdlRenderer(std::unique_ptr<RenderBackend> backend, ImageProvider images);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Present(World& world) override;
  // Draws what changed since the previous frame and shows it; the area drawn, empty when nothing
  // changed. A back end that can sends only the changed part of the screen.
  SDL_Rect PresentChanges(World& world);
  // Draws only what changed since the previous frame, without presenting; the area drawn. It
  // takes the world's change log in.
  SDL_Rect DrawChanges(World& world);
  // Draws the whole frame without presenting it (the change log is left as it is).
  void Draw(World& world);
  // The next frame is drawn whole (the window was uncovered, resized, or its contents lost).
  void Invalidate() { checked_ = false; }
  // Makes the pictures of these names ahead of their first draw, for at most `budgetSeconds`;
  // returns how many are still to make.
  size_t Prewarm(const std::vector<std::string>& names, double budgetSeconds);

  // Drops every picture, so that they are made again when next drawn (the art changed).
  void ForgetImages();
  // Takes a picture made elsewhere (ahead of time, on another thread) for the output `scale`;
  // ignored when the output's scale is another.
  void Adopt(const std::string& name, const Image& image, float scale);

  // The clock pictures are kept by (a test's own; RenderSeconds by default).
  void SetClock(RenderClock clock) { cache_.SetClock(clock); }

  Color clearColor = Color::Rgb(0x0c1a14);
  uint64_t Frames() const { return frames_; }
  size_t TextureCount() const { return cache_.Count(); }
  size_t TextureBytes() const { return cache_.Bytes() + backend_->KeptBytes(); }
  int OutputWidth() const { return outW_; }
  int OutputHeight() const { return outH_; }

 private:
  struct TextLayout;
  // What an item looked like when it was last checked, and where.
  struct ItemState {
    uint64_t hash = 0;
    SDL_Rect bounds{0, 0, 0, 0};
  };

  Quad QuadOf(const Node& node) const;
  void CheckScale();
  // The part of the output that changed since the last check (all of it after Invalidate).
  DirtyRects Changes(World& world, bool everything);
  DirtyRects CheckAll(World& world);
  // Only the items of the nodes that moved, with their subtrees; false when an item came or went,
  // which takes CheckAll.
  bool CheckMoved(World& world, const std::vector<const Node*>& moved, DirtyRects& dirty);
  bool CheckSubtree(const Node& node, float parentAlpha, DirtyRects& dirty);
  ItemState StateOf(size_t i);
  SDL_Rect ItemBounds(const DrawItem& item);
  bool LayOutLabel(const Node& node, float alpha, TextLayout& out);
  // Draws the items that touch `area` (everything when `area` is the whole output).
  void DrawArea(const SDL_Rect& area);
  // Draws the changed rectangles; their bounds.
  SDL_Rect DrawDirty(const DirtyRects& dirty);
  // After a check of every item: makes the faces about to show, and when `purge`, drops the
  // pictures not listed for a while.
  void KeepPictures(bool purge);
  void SetClip(const Node* mask);
  void DrawSprite(const Node& node, float alpha);
  void DrawLabel(const Node& node, float alpha);
  bool DrawBackdrop(const Quad& q, const Texture& tex, const std::string& image, const Box& box, const Color& color);
  void DrawSliced(const Quad& q, Texture* tex, const Box& box, float corner, float fillX, const Color& color);
  void DrawPatch(const Quad& q, Texture* tex, const Patch& patch, const Color& color);

  std::unique_ptr<RenderBackend> backend_;
  TextureCache cache_;
  RenderBackend* drawer_ = nullptr;  // the back end drawing this frame
  int outW_ = 0, outH_ = 0;
  uint64_t frames_ = 0;
  double now_ = 0;  // seconds, when the frame began
  double purgedAt_ = 0;  // when pictures were last looked at for dropping
  const Node* clip_ = nullptr;
  SDL_Rect area_{0, 0, 0, 0};  // the part of the output being drawn
  // The draw list as last checked, what each item looked like then, and each node's item.
  std::vector<DrawItem> items_;
  std::vector<ItemState> states_;
  std::unordered_map<const Node*, uint32_t> index_;
  bool checked_ = false;     // the three above stand for what is on the output
  bool checkedAll_ = false;  // this frame's check looked at every item
};

}  // namespace engine
