#include "engine/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/sdl_text.h"
#include "engine/world.h"

namespace engine {

namespace {

constexpr int kTextPurgeEvery = 60;    // frames
constexpr uint64_t kTextKeepFor = 120;  // frames a text picture stays after its last use
constexpr uint64_t kImageKeepFor = 600;  // and a picture (made again when it is next shown)
constexpr int kMinTextPixels = 3;
constexpr int kMaxTextPixels = 400;
constexpr float kOutlinePerPixel = 0.06f;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

// A node's world matrix flattened into output pixels: p = o + a·x + b·y for local (x, y).
struct SdlRenderer::Quad {
  float ox, oy, ax, ay, bx, by;
  bool axisAligned;
  float Det() const { return ax * by - ay * bx; }
  SDL_FPoint At(float x, float y) const { return {ox + ax * x + bx * y, oy + ay * x + by * y}; }
  float ScaleX() const { return std::hypot(ax, ay); }
  float ScaleY() const { return std::hypot(bx, by); }

  static Quad Of(const Node& node, int outW, int outH) {
    const Mat4& m = node.WorldMatrix();
    const float k = static_cast<float>(outH) / (2 * World::kCameraHalfHeight);
    Quad q{};
    q.ox = static_cast<float>(outW) / 2 + k * m.t.x;
    q.oy = static_cast<float>(outH) / 2 - k * m.t.y;
    q.ax = k * m.ax.x;
    q.ay = -k * m.ax.y;
    q.bx = k * m.ay.x;
    q.by = -k * m.ay.y;
    const float eps = 1e-4f * (std::fabs(q.ax) + std::fabs(q.ay) + std::fabs(q.bx) + std::fabs(q.by));
    q.axisAligned = std::fabs(q.ay) <= eps && std::fabs(q.bx) <= eps;
    return q;
  }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ImageProvider images) : renderer_(renderer), provider_(std::move(images)) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    if (limit > 0) maxTexture_ = std::min(maxTexture_, limit);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
  outputFormat_ = window ? SDL_GetWindowPixelFormat(window) : static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888);
  if (outputFormat_ == SDL_PIXELFORMAT_UNKNOWN) outputFormat_ = SDL_PIXELFORMAT_RGB888;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [name, t] : images_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  if (round_.texture) SDL_DestroyTexture(round_.texture);
  if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
}

size_t SdlRenderer::TextureBytes() const {
  size_t bytes = 0;
  for (const auto& [name, t] : images_) bytes += static_cast<size_t>(t.width) * t.height * 4;
  for (const auto& [key, t] : texts_) bytes += static_cast<size_t>(t.width) * t.height * 4;
  return bytes;
}

SdlRenderer::Texture SdlRenderer::Upload(const Image& image) {
  Texture t;
  if (!image.Valid()) return t;
  const int w = std::min(image.width, maxTexture_);
  const int h = std::min(image.height, maxTexture_);
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) {
    spdlog::error("TEXTURE FAIL: {}", SDL_GetError());
    return t;
  }
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
  std::vector<bool> solidRow(static_cast<size_t>(h), true);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = &image.rgba[static_cast<size_t>(y) * image.width * 4];
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = src + x * 4;
      if (p[3] != 255) solidRow[static_cast<size_t>(y)] = false;
      argb[static_cast<size_t>(y) * w + x] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
  }
  SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // The longest run of wholly opaque rows.
  for (int y = 0, run = 0; y < h; ++y) {
    run = solidRow[static_cast<size_t>(y)] ? run + 1 : 0;
    if (run > t.opaqueBottom - t.opaqueTop) {
      t.opaqueTop = y + 1 - run;
      t.opaqueBottom = y + 1;
    }
  }
  t.opaque = t.opaqueTop == 0 && t.opaqueBottom == h;
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  t.texture = tex;
  t.width = w;
  t.height = h;
  t.border = image.border;
  t.lastUsed = frames_;
  return t;
}

void SdlRenderer::ForgetImages() {
  for (auto& [name, t] : images_) SDL_DestroyTexture(t.texture);
  images_.clear();
  missing_.clear();
  if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
  backdrop_ = {};
}

void SdlRenderer::Adopt(const std::string& name, const Image& image, float scale) {
  if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0) return;
  CheckScale();
  if (scale != scale_ || images_.count(name)) return;
  Texture t = Upload(image);
  if (!t.texture) return;
  t.lastUsed = frames_ + kImageKeepFor;
  images_.emplace(name, t);
}

void SdlRenderer::CheckScale() {
  const float scale = OutputScale(outH_);
  if (scale == scale_) return;
  scale_ = scale;
  for (auto& [name, t] : images_) SDL_DestroyTexture(t.texture);
  images_.clear();
  if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
  backdrop_ = {};
}

SdlRenderer::Texture* SdlRenderer::ImageTexture(const std::string& name) {
  if (auto it = images_.find(name); it != images_.end()) return &it->second;
  if (missing_.count(name) || !provider_) return nullptr;
  std::optional<Image> image = provider_(name, scale_ > 0 ? scale_ : 1);
  if (!image || !image->Valid()) {
    missing_[name] = true;
    return nullptr;
  }
  Texture t = Upload(*image);
  if (!t.texture) {
    missing_[name] = true;
    return nullptr;
  }
  return &images_.emplace(name, t).first->second;
}

SdlRenderer::Texture* SdlRenderer::TextTexture(const std::string& key, const TextRequest& request) {
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frames_;
    return &it->second;
  }
  std::optional<Image> image = RasterizeText(request);
  if (!image) return nullptr;
  Texture t = Upload(*image);
  if (!t.texture) return nullptr;
  return &texts_.emplace(key, t).first->second;
}

SdlRenderer::Texture* SdlRenderer::RoundTexture() {
  if (round_.texture) return &round_;
  // A white disc, sliced through its centre: plain panels with rounded corners.
  constexpr int kSize = 64, kRadius = 32;
  Image img;
  img.width = img.height = kSize;
  img.border = kRadius;
  img.rgba.assign(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = std::max(0.0f, std::fabs(x + 0.5f - kSize / 2.0f) - (kSize / 2.0f - kRadius));
      const float dy = std::max(0.0f, std::fabs(y + 0.5f - kSize / 2.0f) - (kSize / 2.0f - kRadius));
      const float d = std::sqrt(dx * dx + dy * dy) - kRadius;
      img.rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 3] = ToByte(std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
  round_ = Upload(img);
  return round_.texture ? &round_ : nullptr;
}

void SdlRenderer::DrawPatch(const Quad& q, Texture* tex, float x0, float y0, float x1, float y1, float u0, float v0,
                            float u1, float v1, const Color& c) {
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Color color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  if (color.a == 0) return;
  if (q.axisAligned) {
    const SDL_FPoint tl = q.At(x0, y1), br = q.At(x1, y0);
    // Shared edges round the same way, so neighbouring patches meet without seams.
    const long left = std::lround(std::min(tl.x, br.x)), right = std::lround(std::max(tl.x, br.x));
    const long top = std::lround(std::min(tl.y, br.y)), bottom = std::lround(std::max(tl.y, br.y));
    if (right <= left || bottom <= top) return;
    const SDL_Rect dst{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                       static_cast<int>(bottom - top)};
    if (!tex) {
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRect(renderer_, &dst);
      return;
    }
    const int sx0 = static_cast<int>(std::lround(u0 * tex->width)), sx1 = static_cast<int>(std::lround(u1 * tex->width));
    const int sy0 = static_cast<int>(std::lround(v0 * tex->height)), sy1 = static_cast<int>(std::lround(v1 * tex->height));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    int flip = SDL_FLIP_NONE;
    if (tl.x > br.x) flip |= SDL_FLIP_HORIZONTAL;
    if (tl.y > br.y) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex->texture, color.a);
    const int solidTop = std::max(sy0, tex->opaqueTop), solidBottom = std::min(sy1, tex->opaqueBottom);
    if (software_ && color.a == 255 && flip == SDL_FLIP_NONE && solidBottom - solidTop > 8) {
      // Blend only the rows that need it; copy the opaque band between them.
      const float k = static_cast<float>(dst.h) / static_cast<float>(sy1 - sy0);
      const int cut0 = dst.y + static_cast<int>(std::lround((solidTop - sy0) * k));
      const int cut1 = dst.y + static_cast<int>(std::lround((solidBottom - sy0) * k));
      const SDL_Rect srcTop{sx0, sy0, sx1 - sx0, solidTop - sy0}, dstTop{dst.x, dst.y, dst.w, cut0 - dst.y};
      const SDL_Rect srcMid{sx0, solidTop, sx1 - sx0, solidBottom - solidTop}, dstMid{dst.x, cut0, dst.w, cut1 - cut0};
      const SDL_Rect srcEnd{sx0, solidBottom, sx1 - sx0, sy1 - solidBottom}, dstEnd{dst.x, cut1, dst.w, dst.y + dst.h - cut1};
      if (srcTop.h > 0 && dstTop.h > 0) SDL_RenderCopy(renderer_, tex->texture, &srcTop, &dstTop);
      if (srcEnd.h > 0 && dstEnd.h > 0) SDL_RenderCopy(renderer_, tex->texture, &srcEnd, &dstEnd);
      SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_NONE);
      if (dstMid.h > 0) SDL_RenderCopy(renderer_, tex->texture, &srcMid, &dstMid);
      SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
      return;
    }
    SDL_RenderCopyEx(renderer_, tex->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  const SDL_FPoint p[4] = {q.At(x0, y1), q.At(x1, y1), q.At(x1, y0), q.At(x0, y0)};
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{p[i], color, uv[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, tex ? tex->texture : nullptr, v, 4, kIndices, 6);
}

void SdlRenderer::DrawSliced(const Quad& q, Texture* tex, float x0, float y0, float x1, float y1, float corner,
                             float fillX, const Color& color) {
  const float c = std::max(0.0f, std::min({corner, (x1 - x0) / 2, (y1 - y0) / 2}));
  const float bu = static_cast<float>(tex->border) / static_cast<float>(tex->width);
  const float bv = static_cast<float>(tex->border) / static_cast<float>(tex->height);
  const float xs[4] = {x0, x0 + c, x1 - c, x1};
  const float us[4] = {0, bu, 1 - bu, 1};
  const float ys[4] = {y1, y1 - c, y0 + c, y0};
  const float vs[4] = {0, bv, 1 - bv, 1};
  for (int i = 0; i < 3; ++i) {
    float lx0 = xs[i], lx1 = xs[i + 1], u1 = us[i + 1];
    if (lx1 <= lx0 || lx0 >= fillX) continue;
    if (lx1 > fillX) {
      u1 = us[i] + (us[i + 1] - us[i]) * (fillX - lx0) / (lx1 - lx0);
      lx1 = fillX;
    }
    for (int j = 0; j < 3; ++j) {
      DrawPatch(q, tex, lx0, ys[j + 1], lx1, ys[j], us[i], vs[j], u1, vs[j + 1], color);
    }
  }
}

void SdlRenderer::DrawSprite(const Node& node, float alpha) {
  const Sprite& s = *node.sprite;
  const Quad q = Quad::Of(node, outW_, outH_);
  const float det = q.Det();
  if (std::fabs(det) < 1e-6f) return;       // edge-on
  if (!s.doubleSided && det > 0) return;    // a one-sided face turned away from the camera
  Color color = s.color * node.tint;
  color.a *= alpha;
  if (color.a <= 0.002f) return;
  const float fill = Clamp01(s.fillAmount);
  if (fill <= 0) return;
  const float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
  const float x1 = x0 + s.size.x, y1 = y0 + s.size.y;
  const float fillX = x0 + (x1 - x0) * fill;
  Texture* tex = s.image.empty() ? nullptr : ImageTexture(s.image);
  if (tex) tex->lastUsed = frames_;
  if (tex && tex->border > 0) {
    const float corner = s.cornerRadius > 0 ? s.cornerRadius : static_cast<float>(tex->border) / std::max(q.ScaleY(), 1e-6f);
    DrawSliced(q, tex, x0, y0, x1, y1, corner, fillX, color);
  } else if (tex) {
    if (fill < 1 || !DrawBackdrop(q, tex, s.image, x0, y0, x1, y1, color)) DrawPatch(q, tex, x0, y0, fillX, y1, 0, 0, fill, 1, color);
  } else if (s.cornerRadius > 0 && RoundTexture()) {
    DrawSliced(q, &round_, x0, y0, x1, y1, s.cornerRadius, fillX, color);
  } else {
    DrawPatch(q, nullptr, x0, y0, fillX, y1, 0, 0, 1, 1, color);
  }
}

void SdlRenderer::DrawLabel(const Node& node, float alpha) {
  const Label& l = *node.label;
  if (l.text.empty() || l.fontSize <= 0) return;
  const Quad q = Quad::Of(node, outW_, outH_);
  if (std::fabs(q.Det()) < 1e-6f) return;
  Color color = l.color * node.tint;
  color.a *= alpha;
  if (color.a <= 0.002f) return;
  const float sx = q.ScaleX(), sy = q.ScaleY();
  long px = std::lround(l.fontSize * sy);
  if (px < kMinTextPixels) return;
  float over = 1;  // very large texts are rasterized smaller and drawn scaled up
  if (px > kMaxTextPixels) {
    over = static_cast<float>(px) / kMaxTextPixels;
    px = kMaxTextPixels;
  }
  TextRequest request;
  request.text = l.text;
  request.pixelSize = static_cast<int>(px);
  request.bold = l.bold;
  request.outline = l.outline > 0 ? std::max(1, static_cast<int>(std::lround(l.outline * px * kOutlinePerPixel))) : 0;
  request.wrapWidth = l.box.x > 0 ? static_cast<int>(std::lround(l.box.x * sx / over)) : 0;
  request.align = l.align;
  const std::string key = l.text + '\x1f' + std::to_string(px) + (l.bold ? "b" : "r") + std::to_string(request.outline) +
                          ':' + std::to_string(request.wrapWidth) + ':' + std::to_string(static_cast<int>(l.align));
  Texture* tex = TextTexture(key, request);
  if (!tex) return;
  float w = static_cast<float>(tex->width) * over / sx;
  float h = static_cast<float>(tex->height) * over / sy;
  // Text that does not fit its box is drawn smaller rather than spilling over.
  float fit = 1;
  if (l.box.x > 0 && w > l.box.x) fit = l.box.x / w;
  if (l.box.y > 0 && h > l.box.y * 1.2f) fit = std::min(fit, l.box.y * 1.2f / h);
  w *= fit;
  h *= fit;
  float x = -w / 2;
  if (l.align == TextAlign::Left) x = l.box.x > 0 ? -l.box.x / 2 : 0;
  if (l.align == TextAlign::Right) x = l.box.x > 0 ? l.box.x / 2 - w : -w;
  DrawPatch(q, tex, x, -h / 2, x + w, h / 2, 0, 0, 1, 1, color);
}

bool SdlRenderer::DrawBackdrop(const Quad& q, Texture* tex, const std::string& image, float x0, float y0, float x1, float y1,
                               const Color& c) {
  if (!software_ || !q.axisAligned || !tex->opaque || c.a < 0.999f || clip_) return false;
  const SDL_FPoint tl = q.At(x0, y1), br = q.At(x1, y0);
  const long left = std::lround(std::min(tl.x, br.x)), right = std::lround(std::max(tl.x, br.x));
  const long top = std::lround(std::min(tl.y, br.y)), bottom = std::lround(std::max(tl.y, br.y));
  if (left > 0 || top > 0 || right < outW_ || bottom < outH_) return false;  // only what covers the whole output
  if (right - left == tex->width && bottom - top == tex->height && c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f) {
    const SDL_Rect dst{static_cast<int>(left), static_cast<int>(top), tex->width, tex->height};
    SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->texture, 255);
    SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tex->texture, nullptr, &dst);
    SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
    return true;
  }
  const SDL_Color color{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
  const int flip = (tl.x > br.x ? 1 : 0) | (tl.y > br.y ? 2 : 0);
  const std::string key = image + '\x1f' + std::to_string(left) + ',' + std::to_string(top) + ',' + std::to_string(right) + ',' +
                          std::to_string(bottom) + ',' + std::to_string(outW_) + 'x' + std::to_string(outH_) + ',' +
                          std::to_string(color.r) + ',' + std::to_string(color.g) + ',' + std::to_string(color.b) + ',' +
                          std::to_string(flip);
  if (key != backdrop_.key || !backdrop_.texture) {
    if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
    backdrop_ = {};
    SDL_Texture* target = SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
    if (!target) return false;
    const SDL_Rect dst{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureColorMod(tex->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex->texture, 255);
    SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyEx(renderer_, tex->texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    backdrop_ = {target, key};
  }
  SDL_RenderCopy(renderer_, backdrop_.texture, nullptr, nullptr);
  return true;
}

void SdlRenderer::SetClip(const Node* mask) {
  if (mask == clip_) return;
  clip_ = mask;
  if (!mask || !mask->sprite) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Sprite& s = *mask->sprite;
  const Quad q = Quad::Of(*mask, outW_, outH_);
  const float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y, x1 = x0 + s.size.x, y1 = y0 + s.size.y;
  const SDL_FPoint p[4] = {q.At(x0, y0), q.At(x1, y0), q.At(x1, y1), q.At(x0, y1)};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const auto& pt : p) {
    minX = std::min(minX, pt.x);
    maxX = std::max(maxX, pt.x);
    minY = std::min(minY, pt.y);
    maxY = std::max(maxY, pt.y);
  }
  const SDL_Rect rect{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                      std::max(0, static_cast<int>(std::lround(maxX - minX))), std::max(0, static_cast<int>(std::lround(maxY - minY)))};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::PurgeTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastUsed + kTextKeepFor < frames_) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.lastUsed + kImageKeepFor < frames_) {
      SDL_DestroyTexture(it->second.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Draw(World& world) {
  if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0 || outW_ <= 0 || outH_ <= 0) return;
  CheckScale();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = nullptr;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  std::vector<std::string> soon;
  for (const DrawItem& item : BuildDrawList(world)) {
    SetClip(item.clip);
    if (item.node->sprite) {
      const Sprite& s = *item.node->sprite;
      // Faces turned away now are shown soon (a card about to flip): their pictures are made
      // early and kept.
      if (!s.doubleSided && !s.image.empty()) {
        if (auto it = images_.find(s.image); it != images_.end()) {
          it->second.lastUsed = frames_;
        } else if (!missing_.count(s.image)) {
          soon.push_back(s.image);
        }
      }
      DrawSprite(*item.node, item.alpha);
    }
    if (item.node->label) DrawLabel(*item.node, item.alpha);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = nullptr;
  ++frames_;
  if (!soon.empty()) Prewarm(soon, 0.002);
  if (frames_ % kTextPurgeEvery == 0) PurgeTexts();
}

void SdlRenderer::Present(World& world) {
  Draw(world);
  SDL_RenderPresent(renderer_);
}

size_t SdlRenderer::Prewarm(const std::vector<std::string>& names, double budgetSeconds) {
  if (outH_ <= 0 && SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0) return names.size();
  CheckScale();
  const double start = Now();
  size_t left = 0;
  for (const auto& name : names) {
    if (images_.count(name) || missing_.count(name)) continue;
    if (Now() - start > budgetSeconds) {
      ++left;
      continue;
    }
    // Made ahead of time: kept until it has had its chance to be shown.
    if (Texture* t = ImageTexture(name)) t->lastUsed = frames_ + kImageKeepFor;
  }
  return left;
}

}  // namespace engine
