/*
 * Compares the draw list with what was last drawn and redraws the parts that differ. Changes finds
 * the dirty rectangles through CheckAll or CheckMoved, and DrawDirty passes them to DrawArea,
 * where items go out as sprites or labels, mostly by way of DrawPatch. The vectors items_ and
 * states_ run in parallel and index_ maps a node to its place in both, so the three must change
 * together. Changes has to run before drawing, because it fills them along with outW_, outH_ and
 * now_.
 */
#include "engine/sdl_renderer.h"

#include <SDL.h>

#include "engine/pixel_backend.h"
#include "engine/sdl_backend.h"
#include "engine/sdl_text.h"
#include "engine/world.h"

namespace engine {

namespace {

constexpr double kPurgeEvery = 1;  // seconds at least between two looks for pictures to drop
constexpr int kMinTextPixels = 3;
constexpr int kMaxTextPixels = 400;
constexpr float kOutlinePerPixel = 0.06f;

std::unique_ptr<RenderBackend> BackendFor(SDL_Renderer* renderer, SDL_Surface* target) {
  SDL_RendererInfo info{};
  // A null renderer or a failed query counts as not software and gets the SDL back end.
  const bool software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software) return std::make_unique<PixelBackend>(renderer, target);
  return std::make_unique<SdlBackend>(renderer, true);
}

SDL_Color Bytes(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The whole pixels an extent touches, with a pixel of margin for rounding and filtering.
SDL_Rect Covering(const Extent& e) {
  // An extent from 2.3 to 5.1 starts at 2 - 1 = 1 and ends at 6 + 1 = 7, so the rectangle is 6
  // wide.
  const int left = static_cast<int>(std::floor(e.minX)) - 1, top = static_cast<int>(std::floor(e.minY)) - 1;
  return {left, top, static_cast<int>(std::ceil(e.maxX)) + 1 - left, static_cast<int>(std::ceil(e.maxY)) + 1 - top};
}

// An upright rectangle between two corners; shared edges round the same way, so neighbouring
// patches meet without seams.
SDL_Rect Snapped(SDL_FPoint a, SDL_FPoint b) {
  // Edges are rounded, not sizes: patches from 0 to 10.4 and from 10.4 to 20.8 become 0 to 10 and
  // 10 to 21, without a gap or overlap.
  const long left = std::lround(std::min(a.x, b.x)), right = std::lround(std::max(a.x, b.x));
  const long top = std::lround(std::min(a.y, b.y)), bottom = std::lround(std::max(a.y, b.y));
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

Box SpriteBox(const Sprite& s) {
  // The pivot is a fraction of the size and lies at the local origin: size 2 by 4 with pivot (0.5,
  // 0.5) gives x from -1 to 1 and y from -2 to 2.
  const float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
  return {x0, y0, x0 + s.size.x, y0 + s.size.y};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ImageProvider images, SDL_Surface* target)
    : SdlRenderer(BackendFor(renderer, target), std::move(images)) {}

SdlRenderer::SdlRenderer(std::unique_ptr<RenderBackend> backend, ImageProvider images)
    : backend_(std::move(backend)), cache_(std::move(images), *backend_) {}

SdlRenderer::~SdlRenderer() = default;

Quad SdlRenderer::QuadOf(const Node& node) const {
  const Mat4& m = node.WorldMatrix();
  // Pixels per world unit. The output's height always spans twice kCameraHalfHeight, so a wider
  // window shows more at the sides rather than scaling the picture.
  const float k = static_cast<float>(outH_) / (2 * World::kCameraHalfHeight);
  Quad q{};
  q.ox = static_cast<float>(outW_) / 2 + k * m.t.x;
  // World y grows upwards and output y downwards, hence the minus here and on both axes. It also
  // makes the determinant negative for a face towards the camera, which DrawSprite relies on.
  q.oy = static_cast<float>(outH_) / 2 - k * m.t.y;
  q.ax = k * m.ax.x;
  q.ay = -k * m.ax.y;
  q.bx = k * m.ay.x;
  q.by = -k * m.ay.y;
  // The tolerance grows with the axes, so the same tiny turn is judged alike for small and large
  // nodes. A quarter turn is not axis aligned here and goes through DrawTurned.
  const float eps = 1e-4f * (std::fabs(q.ax) + std::fabs(q.ay) + std::fabs(q.bx) + std::fabs(q.by));
  q.axisAligned = std::fabs(q.ay) <= eps && std::fabs(q.bx) <= eps;
  return q;
}

void SdlRenderer::ForgetImages() {
  cache_.Forget();
  checked_ = false;
  backend_->ForgetPictures();
}

void SdlRenderer::CheckScale() {
  if (!cache_.SetScale(OutputScale(outH_))) return;
  // Pictures of another scale replace the old ones, so the next check must mark the whole output.
  checked_ = false;
  backend_->ForgetPictures();
}

void SdlRenderer::Adopt(const std::string& name, const Image& image, float scale) {
  if (!backend_->OutputSize(outW_, outH_)) return;
  // The cache's scale must follow the current output first, or the comparison below would be with
  // an outdated one.
  CheckScale();
  if (scale == cache_.Scale()) cache_.Adopt(name, image);
}

size_t SdlRenderer::Prewarm(const std::vector<std::string>& names, double budgetSeconds) {
  if (outH_ <= 0 && !backend_->OutputSize(outW_, outH_)) return names.size();
  CheckScale();
  const double start = RenderSeconds();
  size_t left = 0;
  for (const auto& name : names) {
    if (cache_.Known(name)) continue;
    // Time is looked at before a picture, not during it, so one slow picture can overrun the
    // budget. The loop then goes on only to count the names still unknown.
    if (RenderSeconds() - start > budgetSeconds) {
      ++left;
      continue;
    }
    cache_.MakeAhead(name);
  }
  return left;
}

// A label ready to draw: its text picture and where it goes in the node's local units.
struct SdlRenderer::TextLayout {
  Texture* tex = nullptr;
  float x = 0, w = 0, h = 0;
  Color color;
  Box Area() const { return {x, -h / 2, x + w, h / 2}; }
};

namespace {

// The text picture of a label at `px` pixels (`over` times smaller than shown, for very large texts).
TextRequest RequestFor(const Label& l, long px, float sx, float over) {
  TextRequest request;
  request.text = l.text;
  request.pixelSize = static_cast<int>(px);
  request.bold = l.bold;
  // Outline 1 at 50 pixels gives 3; at 5 pixels 0.3 rounds to 0 and is raised to 1, so a wanted
  // outline does not vanish.
  request.outline = l.outline > 0 ? std::max(1, static_cast<int>(std::lround(l.outline * px * kOutlinePerPixel))) : 0;
  // The wrap width is in pixels of the picture: a box 10 wide at sx 100 covers 1000 pixels, and
  // with over 2 the text wraps at 500. Zero means no wrapping.
  request.wrapWidth = l.box.x > 0 ? static_cast<int>(std::lround(l.box.x * sx / over)) : 0;
  request.align = l.align;
  return request;
}

// Text that does not fit its box is drawn smaller rather than spilling over; it is aligned in the box.
void Place(const Label& l, float w, float h, float& x, float& outW, float& outH) {
  float fit = 1;
  if (l.box.x > 0 && w > l.box.x) fit = l.box.x / w;
  // Height may exceed the box by a fifth before it counts. In a box 10 by 2, a text 12 by 3 gets
  // the smaller of 10 / 12 and 2.4 / 3, so 0.8, and is drawn 9.6 by 2.4.
  if (l.box.y > 0 && h > l.box.y * 1.2f) fit = std::min(fit, l.box.y * 1.2f / h);
  outW = w * fit;
  outH = h * fit;
  // The left edge in local units. For width 9.6 in a box of 10 it is -4.8 centred, -5 left and
  // -4.6 right; without a box, left text starts at the node's origin and right text ends there.
  x = -outW / 2;
  if (l.align == TextAlign::Left) x = l.box.x > 0 ? -l.box.x / 2 : 0;
  if (l.align == TextAlign::Right) x = l.box.x > 0 ? l.box.x / 2 - outW : -outW;
}

}  // namespace

// False means that nothing would show: no text, edge-on, almost transparent, too small or no
// picture. ItemBounds and DrawLabel both ask here, so an item's bounds and its drawing agree.
bool SdlRenderer::LayOutLabel(const Node& node, float alpha, TextLayout& out) {
  const Label& l = *node.label;
  if (l.text.empty() || l.fontSize <= 0) return false;
  const Quad q = QuadOf(node);
  if (std::fabs(q.Det()) < 1e-6f) return false;
  out.color = l.color * node.tint;
  out.color.a *= alpha;
  if (out.color.a <= 0.002f) return false;
  const float sx = q.ScaleX(), sy = q.ScaleY();
  long px = std::lround(l.fontSize * sy);
  if (px < kMinTextPixels) return false;
  float over = 1;  // very large texts are rasterized smaller and drawn scaled up
  if (px > kMaxTextPixels) {
    // A text of 1000 pixels is rasterized at 400 with over 2.5, which limits the size of its
    // picture.
    over = static_cast<float>(px) / kMaxTextPixels;
    px = kMaxTextPixels;
  }
  out.tex = cache_.Text(RequestFor(l, px, sx, over), now_);
  if (!out.tex) return false;
  // Picture pixels go back to local units: 200 pixels with over 2 at sx 100 are 4 units.
  Place(l, static_cast<float>(out.tex->width) * over / sx, static_cast<float>(out.tex->height) * over / sy, out.x, out.w, out.h);
  return true;
}

SDL_Rect SdlRenderer::ItemBounds(const DrawItem& item) {
  const Node& node = *item.node;
  SDL_Rect b{0, 0, 0, 0};
  if (node.sprite) {
    Box box = SpriteBox(*node.sprite);
    // Cut on the right as in DrawSprite, so a part-filled sprite dirties only what it covers.
    box.x1 = box.x0 + node.sprite->size.x * Clamp01(node.sprite->fillAmount);
    b = Covering(QuadOf(node).ExtentOf(box));
  }
  TextLayout t;
  // A label's size is known only from its text picture, so the check already asks the cache for
  // it. The item's clip is not applied, so the bounds can be larger than what shows.
  if (node.label && LayOutLabel(node, item.alpha, t)) b = Union(b, Covering(QuadOf(node).ExtentOf(t.Area())));
  return b;
}

SdlRenderer::ItemState SdlRenderer::StateOf(size_t i) {
  // The node drawn just before goes in too, so that a change of order can show up as a change of
  // the item.
  return {DrawItemHash(items_[i], i > 0 ? items_[i - 1].node : nullptr), ItemBounds(items_[i])};
}

// Rebuilds the list and matches items by node, not by place, so an item that merely shifted in the
// list finds its old state. A new item dirties its bounds, a changed one its old and new bounds,
// and one that is gone its old bounds.
DirtyRects SdlRenderer::CheckAll(World& world) {
  std::vector<DrawItem> before = std::move(items_);
  std::vector<ItemState> was = std::move(states_);
  std::unordered_map<const Node*, uint32_t> wasIndex = std::move(index_);
  items_ = BuildDrawList(world);
  states_.resize(items_.size());
  index_.clear();
  index_.reserve(items_.size() * 2);
  DirtyRects dirty;
  for (size_t i = 0; i < items_.size(); ++i) {
    states_[i] = StateOf(i);
    index_.emplace(items_[i].node, static_cast<uint32_t>(i));
    auto old = wasIndex.find(items_[i].node);
    if (old == wasIndex.end()) {
      dirty.Add(states_[i].bounds);
    } else if (was[old->second].hash != states_[i].hash) {
      dirty.Add(states_[i].bounds);
      // The place it left must be redrawn as well, or its old picture would stay there.
      dirty.Add(was[old->second].bounds);
    }
  }
  for (size_t i = 0; i < before.size(); ++i) {
    // The node may no longer exist, so its pointer serves only as a key and the place comes from
    // the saved state.
    if (!index_.count(before[i].node)) dirty.Add(was[i].bounds);
  }
  checkedAll_ = true;
  return dirty;
}

bool SdlRenderer::CheckMoved(World& world, const std::vector<const Node*>& moved, DirtyRects& dirty) {
  std::vector<const Node*> chain;
  for (const Node* node : moved) {
    // Alpha multiplies down from the root, in the order the draw list multiplies it.
    chain.clear();
    // Nearest parent first, so the last entry is the root and the alpha loop runs backwards.
    for (const Node* n = node->Parent(); n; n = n->Parent()) chain.push_back(n);
    const Node* top = chain.empty() ? node : chain.back();
    if (top != world.SceneRoot() && top != &world.PersistentRoot()) continue;  // not drawn
    float alpha = 1;
    bool shown = true;
    for (auto it = chain.rbegin(); it != chain.rend() && shown; ++it) {
      shown = (*it)->ActiveSelf() && !(*it)->IsDestroyed();
      alpha *= (*it)->alpha;
    }
    if (shown && !CheckSubtree(*node, alpha, dirty)) return false;
  }
  return true;
}

bool SdlRenderer::CheckSubtree(const Node& node, float parentAlpha, DirtyRects& dirty) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return true;
  const float alpha = parentAlpha * node.alpha;
  // Has to agree with what BuildDrawList lists: an invisible item that blocks raycasts is still in
  // the list.
  const bool listed = (node.sprite || node.label) && (alpha > 0 || node.blocksRaycasts);
  auto it = index_.find(&node);
  // Coming or going shifts the places of other items, which cannot be mended in this walk.
  if (listed != (it != index_.end())) return false;
  if (listed) {
    const size_t i = it->second;
    items_[i].alpha = alpha;
    const ItemState now = StateOf(i);
    if (now.hash != states_[i].hash) {
      dirty.Add(now.bounds);
      dirty.Add(states_[i].bounds);
    }
    states_[i] = now;
  }
  for (const auto& child : node.Children()) {
    if (!CheckSubtree(*child, alpha, dirty)) return false;
  }
  return true;
}

DirtyRects SdlRenderer::Changes(World& world, bool everything) {
  DirtyRects dirty;
  int w = 0, h = 0;
  if (!backend_->OutputSize(w, h) || w <= 0 || h <= 0) return dirty;
  if (w != outW_ || h != outH_) checked_ = false;
  outW_ = w;
  outH_ = h;
  CheckScale();
  // One time for the whole frame, so pictures used in it count as equally recent.
  now_ = cache_.Now();
  checkedAll_ = false;
  const ChangeLog& log = world.Changes();
  const SDL_Rect screen{0, 0, outW_, outH_};
  if (!checked_ || everything || log.IsAll() || !CheckMoved(world, log.MovedNodes(), dirty)) {
    dirty = CheckAll(world);
    // Without a valid earlier check the differences mean nothing, so the whole output is marked.
    // CheckAll was still needed to fill the list and the bounds that DrawArea reads.
    if (!checked_) {
      dirty = DirtyRects{};
      dirty.Add(screen);
    }
  }
  checked_ = true;
  dirty.ClipTo(screen);
  return dirty;
}

void SdlRenderer::Draw(World& world) {
  // Forces the whole output to be marked; Changes sets the flag again, so a later DrawChanges
  // continues from this frame.
  checked_ = false;
  DrawDirty(Changes(world, true));
}

SDL_Rect SdlRenderer::DrawDirty(const DirtyRects& dirty) {
  // Only a check of every item finds new items and marks every picture still shown as in use, so
  // pictures no longer shown are dropped then (a frame of motion alone would drop shown ones).
  if (checkedAll_) KeepPictures(now_ - purgedAt_ >= kPurgeEvery);
  if (dirty.Empty()) return SDL_Rect{0, 0, 0, 0};
  const SDL_Rect whole{0, 0, outW_, outH_};
  // Drawer comes before the question, because it may just have made the kept frame or given up on
  // it.
  const bool parts = backend_->Drawer(outW_, outH_).DrawsParts();
  for (const SDL_Rect& r : parts ? dirty.Rects() : std::vector<SDL_Rect>{whole}) DrawArea(r);
  ++frames_;
  return parts ? dirty.Bounds() : whole;
}

SDL_Rect SdlRenderer::DrawChanges(World& world) {
  const DirtyRects dirty = Changes(world, false);
  world.Changes().Clear();
  return DrawDirty(dirty);
}

SDL_Rect SdlRenderer::PresentChanges(World& world) {
  const DirtyRects dirty = Changes(world, false);
  world.Changes().Clear();
  const SDL_Rect drawn = DrawDirty(dirty);
  // Nothing was drawn, so the screen is left as it is and presenting is saved.
  if (IsEmpty(drawn)) return drawn;
  if (backend_->Drawer(outW_, outH_).DrawsParts()) {
    backend_->Present(dirty.Rects());
  } else {
    backend_->Present({drawn});
  }
  return drawn;
}

void SdlRenderer::Present(World& world) {
  Draw(world);
  backend_->Present({SDL_Rect{0, 0, outW_, outH_}});
}

void SdlRenderer::DrawArea(const SDL_Rect& area) {
  area_ = area;
  // Null stands for the clip that Begin sets, the area itself, so SetClip does no work until the
  // first masked item.
  clip_ = nullptr;
  drawer_ = &backend_->Drawer(outW_, outH_);
  drawer_->Begin(area_, SDL_Color{ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255});
  for (size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&states_[i].bounds, &area_, &overlap)) continue;
    SetClip(item.clip);
    if (item.node->sprite) DrawSprite(*item.node, item.alpha);
    if (item.node->label) DrawLabel(*item.node, item.alpha);
  }
  drawer_->End();
  clip_ = nullptr;
}

void SdlRenderer::KeepPictures(bool purge) {
  // Faces turned away now are shown soon (a card about to flip): their pictures are made early
  // and kept. Before pictures not used for a while are dropped, every one listed is marked in
  // use, drawn this frame or not.
  std::vector<std::string> soon;
  for (const DrawItem& item : items_) {
    const auto& s = item.node->sprite;
    // Double-sided sprites need no early picture, so they are looked at only before a purge, to be
    // marked as in use.
    if (!s || s->image.empty() || (s->doubleSided && !purge)) continue;
    if (!cache_.Touch(s->image, now_) && !s->doubleSided) soon.push_back(s->image);
  }
  if (purge) {
    cache_.Purge(now_);
    purgedAt_ = now_;
  }
  // At most about 2 ms goes to this in a frame; names left over are found again at a later full
  // check.
  if (!soon.empty()) Prewarm(soon, 0.002);
}

void SdlRenderer::SetClip(const Node* mask) {
  if (mask == clip_) return;
  clip_ = mask;
  if (!mask || !mask->sprite) return drawer_->SetClip(area_);
  // The clip is an upright rectangle, so a turned mask clips to the bounds of its quad.
  const Extent e = QuadOf(*mask).ExtentOf(SpriteBox(*mask->sprite));
  const SDL_Rect rect{static_cast<int>(std::lround(e.minX)), static_cast<int>(std::lround(e.minY)),
                      std::max(0, static_cast<int>(std::lround(e.maxX - e.minX))),
                      std::max(0, static_cast<int>(std::lround(e.maxY - e.minY)))};
  SDL_Rect both{0, 0, 0, 0};
  // Kept within the area, or a partial redraw would paint over parts that were not cleared.
  SDL_IntersectRect(&rect, &area_, &both);
  drawer_->SetClip(both);
}

void SdlRenderer::DrawSprite(const Node& node, float alpha) {
  const Sprite& s = *node.sprite;
  const Quad q = QuadOf(node);
  const float det = q.Det();
  if (std::fabs(det) < 1e-6f) return;     // edge-on
  if (!s.doubleSided && det > 0) return;  // a one-sided face turned away from the camera
  Color color = s.color * node.tint;
  color.a *= alpha;
  if (color.a <= 0.002f) return;
  const float fill = Clamp01(s.fillAmount);
  if (fill <= 0) return;
  const Box box = SpriteBox(s);
  // The fill runs from the left: x from -2 to 2 with fill 0.25 ends at -1.
  const float fillX = box.x0 + (box.x1 - box.x0) * fill;
  const Box filled{box.x0, box.y0, fillX, box.y1};
  Texture* tex = s.image.empty() ? nullptr : cache_.Picture(s.image);
  if (tex) tex->lastUsed = now_;
  Texture* round = !tex && s.cornerRadius > 0 ? cache_.Round() : nullptr;
  if (tex && tex->border > 0) {
    // Without a radius the border keeps its own pixel size: 12 pixels at 24 pixels per unit make a
    // corner of 0.5 units.
    const float corner = s.cornerRadius > 0 ? s.cornerRadius : static_cast<float>(tex->border) / std::max(q.ScaleY(), 1e-6f);
    DrawSliced(q, tex, box, corner, fillX, color);
  } else if (tex) {
    // The fill also cuts the picture's u range, so a part-filled picture is cropped, not squeezed.
    // If DrawBackdrop declines, the ordinary patch is drawn.
    if (fill < 1 || !DrawBackdrop(q, *tex, s.image, box, color)) DrawPatch(q, tex, Patch{filled, 0, 0, fill, 1}, color);
  } else if (round) {
    DrawSliced(q, round, box, s.cornerRadius, fillX, color);
  } else {
    DrawPatch(q, nullptr, Patch{filled, 0, 0, 1, 1}, color);
  }
}

void SdlRenderer::DrawLabel(const Node& node, float alpha) {
  TextLayout t;
  if (LayOutLabel(node, alpha, t)) DrawPatch(QuadOf(node), t.tex, Patch{t.Area(), 0, 0, 1, 1}, t.color);
}

bool SdlRenderer::DrawBackdrop(const Quad& q, const Texture& tex, const std::string& image, const Box& box, const Color& c) {
  // A backdrop is meant to replace what lies under it, which needs an opaque picture, full alpha,
  // no turn and no mask.
  if (!q.axisAligned || !tex.opaque || c.a < 0.999f || clip_) return false;
  const SDL_FPoint tl = q.At(box.x0, box.y1), br = q.At(box.x1, box.y0);
  const SDL_Rect dst = Snapped(tl, br);
  if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < outW_ || dst.y + dst.h < outH_) return false;  // only what covers the whole output
  return drawer_->CopyBackdrop(image, tex, dst, tl.x > br.x, tl.y > br.y, Bytes(c));
}

void SdlRenderer::DrawSliced(const Quad& q, Texture* tex, const Box& box, float corner, float fillX, const Color& color) {
  // Held to half of the shorter side so that opposite corners do not overlap: corner 2 in a box 3
  // by 1 becomes 0.5.
  const float c = std::max(0.0f, std::min({corner, (box.x1 - box.x0) / 2, (box.y1 - box.y0) / 2}));
  // The border as a share of the picture: 16 of 64 pixels gives 0.25, so the columns split at 0,
  // 0.25, 0.75 and 1.
  const float bu = static_cast<float>(tex->border) / static_cast<float>(tex->width);
  const float bv = static_cast<float>(tex->border) / static_cast<float>(tex->height);
  const float xs[4] = {box.x0, box.x0 + c, box.x1 - c, box.x1};
  const float us[4] = {0, bu, 1 - bu, 1};
  // Listed from the top down, since v grows downwards while local y grows upwards.
  const float ys[4] = {box.y1, box.y1 - c, box.y0 + c, box.y0};
  const float vs[4] = {0, bv, 1 - bv, 1};
  for (int i = 0; i < 3; ++i) {
    float lx0 = xs[i], lx1 = xs[i + 1], u1 = us[i + 1];
    // Empty columns occur when the corner is 0 or takes up half the width; columns past the fill
    // are not drawn.
    if (lx1 <= lx0 || lx0 >= fillX) continue;
    if (lx1 > fillX) {
      // The cut column keeps its texture scale: from 1 to 3 with u from 0.25 to 0.75, a fill
      // ending at 2 gives u1 = 0.5.
      u1 = us[i] + (us[i + 1] - us[i]) * (fillX - lx0) / (lx1 - lx0);
      lx1 = fillX;
    }
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1 && tex->clearMiddle) continue;
      DrawPatch(q, tex, Patch{{lx0, ys[j + 1], lx1, ys[j]}, us[i], vs[j], u1, vs[j + 1]}, color);
    }
  }
}

void SdlRenderer::DrawPatch(const Quad& q, Texture* tex, const Patch& patch, const Color& c) {
  const Box& b = patch.box;
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
  const SDL_Color color = Bytes(c);
  if (color.a == 0) return;
  if (!q.axisAligned) return drawer_->DrawTurned(q, tex, patch, color);
  const SDL_FPoint tl = q.At(b.x0, b.y1), br = q.At(b.x1, b.y0);
  const SDL_Rect dst = Snapped(tl, br);
  if (IsEmpty(dst)) return;
  if (!tex) return drawer_->Fill(dst, color);
  const int sx0 = static_cast<int>(std::lround(patch.u0 * tex->width)), sx1 = static_cast<int>(std::lround(patch.u1 * tex->width));
  const int sy0 = static_cast<int>(std::lround(patch.v0 * tex->height)), sy1 = static_cast<int>(std::lround(patch.v1 * tex->height));
  // A strip that rounds to no picture pixels has nothing to copy.
  if (sx1 <= sx0 || sy1 <= sy0) return;
  // Snapped sorts the corners, so a mirrored node would lose its mirroring; tl lying right of or
  // below br tells the back end to flip.
  drawer_->Copy(*tex, SDL_Rect{sx0, sy0, sx1 - sx0, sy1 - sy0}, dst, tl.x > br.x, tl.y > br.y, color);
}

}  // namespace engine
