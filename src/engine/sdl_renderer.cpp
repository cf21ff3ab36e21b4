#include "engine/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/sdl_text.h"
#include "engine/world.h"

namespace engine {

namespace {

constexpr int kTextPurgeEvery = 30;    // frames
constexpr double kTextKeepFor = 2;     // seconds a text picture stays after its last use
constexpr double kImageKeepFor = 3;    // and a picture (made again when it is next shown)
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
  for (auto& [name, t] : images_) DestroyTexture(t);
  for (auto& [key, t] : texts_) DestroyTexture(t);
  DestroyTexture(round_);
  backdrop_.Clear();
}

void SdlRenderer::DestroyTexture(Texture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t.texture = nullptr;
  t.pixels.clear();
  t.pixels.shrink_to_fit();
}

void SdlRenderer::Backdrop::Clear() {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
  pixels.clear();
  pixels.shrink_to_fit();
  key.clear();
}

SDL_Texture* SdlRenderer::SdlTexture(Texture& t) {
  if (t.texture || t.pixels.empty()) return t.texture;
  t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
  if (!t.texture) return nullptr;
  SDL_UpdateTexture(t.texture, nullptr, t.pixels.data(), t.width * 4);
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  return t.texture;
}

bool SdlRenderer::BeginDirect() {
  direct_ = false;
  if (!software_) return false;
  SDL_Surface* surface = surface_;
  if (!surface) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    surface = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0x00ff0000 ||
      surface->format->Gmask != 0x0000ff00 || surface->format->Bmask != 0x000000ff || surface->w != outW_ || surface->h != outH_) {
    return false;
  }
  target_ = blit::Target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
  direct_ = true;
  return true;
}

void SdlRenderer::Flush() {
  if (!sdlPending_) return;
  SDL_RenderFlush(renderer_);
  sdlPending_ = false;
}

size_t SdlRenderer::TextureBytes() const {
  size_t bytes = 0;
  for (const auto& [name, t] : images_) bytes += static_cast<size_t>(t.width) * t.height * 4;
  for (const auto& [key, t] : texts_) bytes += static_cast<size_t>(t.width) * t.height * 4;
  bytes += backdrop_.pixels.size() * 4;
  if (backdrop_.texture) bytes += static_cast<size_t>(outW_) * outH_ * 4;
  return bytes;
}

SdlRenderer::Texture SdlRenderer::Upload(const Image& image) {
  Texture t;
  if (!image.Valid()) return t;
  const int w = std::min(image.width, maxTexture_);
  const int h = std::min(image.height, maxTexture_);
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
  // The longest run of wholly opaque rows.
  for (int y = 0, run = 0; y < h; ++y) {
    run = solidRow[static_cast<size_t>(y)] ? run + 1 : 0;
    if (run > t.opaqueBottom - t.opaqueTop) {
      t.opaqueTop = y + 1 - run;
      t.opaqueBottom = y + 1;
    }
  }
  t.opaque = t.opaqueTop == 0 && t.opaqueBottom == h;
  t.width = w;
  t.height = h;
  t.border = image.border;
  t.lastUsed = Now();
  t.pixels = std::move(argb);
  if (!software_) {
    // A GPU renderer keeps the picture in its own texture only.
    if (!SdlTexture(t)) spdlog::error("TEXTURE FAIL: {}", SDL_GetError());
    t.pixels.clear();
    t.pixels.shrink_to_fit();
  }
  return t;
}

void SdlRenderer::ForgetImages() {
  for (auto& [name, t] : images_) DestroyTexture(t);
  images_.clear();
  missing_.clear();
  previous_.clear();
  backdrop_.Clear();
}

void SdlRenderer::Adopt(const std::string& name, const Image& image, float scale) {
  if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0) return;
  CheckScale();
  if (scale != scale_ || images_.count(name)) return;
  Texture t = Upload(image);
  if (!t.Valid()) return;
  images_.emplace(name, std::move(t));
}

void SdlRenderer::CheckScale() {
  const float scale = OutputScale(outH_);
  if (scale == scale_) return;
  scale_ = scale;
  previous_.clear();
  for (auto& [name, t] : images_) DestroyTexture(t);
  images_.clear();
  backdrop_.Clear();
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
  if (!t.Valid()) {
    missing_[name] = true;
    return nullptr;
  }
  return &images_.emplace(name, std::move(t)).first->second;
}

SdlRenderer::Texture* SdlRenderer::TextTexture(const std::string& key, const TextRequest& request) {
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = now_;
    return &it->second;
  }
  std::optional<Image> image = RasterizeText(request);
  if (!image) return nullptr;
  Texture t = Upload(*image);
  if (!t.Valid()) return nullptr;
  return &texts_.emplace(key, std::move(t)).first->second;
}

SdlRenderer::Texture* SdlRenderer::RoundTexture() {
  if (round_.Valid()) return &round_;
  // A white rounded square whose corners are quarter discs: plain panels with rounded corners.
  // The flat middle, two pixels wide, is what their edges and centre stretch.
  constexpr int kSize = 68, kRadius = 32;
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
  return round_.Valid() ? &round_ : nullptr;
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
    const SDL_Rect dstRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                           static_cast<int>(bottom - top)};
    const SDL_Rect& dst = dstRect;
    const blit::Tint tint{color.r, color.g, color.b, color.a};
    if (!tex) {
      if (direct_) {
        Flush();
        blit::Fill(target_, clipRect_, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, tint);
        return;
      }
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRect(renderer_, &dst);
      return;
    }
    const int sx0 = static_cast<int>(std::lround(u0 * tex->width)), sx1 = static_cast<int>(std::lround(u1 * tex->width));
    const int sy0 = static_cast<int>(std::lround(v0 * tex->height)), sy1 = static_cast<int>(std::lround(v1 * tex->height));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const bool flipX = tl.x > br.x, flipY = tl.y > br.y;
    if (direct_) {
      Flush();
      // A whole picture one pixel off its place's size is drawn pixel for pixel, not resampled.
      SDL_Rect dst = dstRect;
      const bool whole = sx0 == 0 && sy0 == 0 && sx1 == tex->width && sy1 == tex->height;
      if (whole && std::abs(dst.w - tex->width) <= 1 && std::abs(dst.h - tex->height) <= 1) dst.w = tex->width, dst.h = tex->height;
      const blit::Source source{tex->pixels.data(), tex->width, tex->height};
      const int solidTop = std::max(sy0, tex->opaqueTop), solidBottom = std::min(sy1, tex->opaqueBottom);
      if (!flipY && solidBottom - solidTop > 8) {
        // Blend only the rows that need it; copy the opaque band between them.
        const float k = static_cast<float>(dst.h) / static_cast<float>(sy1 - sy0);
        const int cut0 = dst.y + static_cast<int>(std::lround((solidTop - sy0) * k));
        const int cut1 = dst.y + static_cast<int>(std::lround((solidBottom - sy0) * k));
        blit::Draw(target_, clipRect_, source, sx0, sy0, sx1, solidTop, dst.x, dst.y, dst.x + dst.w, cut0, flipX, false, tint, false);
        blit::Draw(target_, clipRect_, source, sx0, solidTop, sx1, solidBottom, dst.x, cut0, dst.x + dst.w, cut1, flipX, false,
                   tint, true);
        blit::Draw(target_, clipRect_, source, sx0, solidBottom, sx1, sy1, dst.x, cut1, dst.x + dst.w, dst.y + dst.h, flipX,
                   false, tint, false);
        return;
      }
      blit::Draw(target_, clipRect_, source, sx0, sy0, sx1, sy1, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, flipX, flipY, tint,
                 tex->opaque);
      return;
    }
    SDL_Texture* texture = SdlTexture(*tex);
    if (!texture) return;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  const SDL_FPoint p[4] = {q.At(x0, y1), q.At(x1, y1), q.At(x1, y0), q.At(x0, y0)};
  if (direct_) {
    // Texel coordinates as a function of the pixel, through the inverse of the quad's matrix.
    const double det = static_cast<double>(q.ax) * q.by - static_cast<double>(q.bx) * q.ay;
    if (std::fabs(det) < 1e-9) return;
    const double tw = tex ? tex->width : 1, th = tex ? tex->height : 1;
    auto texel = [&](double px, double py, double& tu, double& tv) {
      const double dx = px - q.ox, dy = py - q.oy;
      const double lx = (q.by * dx - q.bx * dy) / det, ly = (-q.ay * dx + q.ax * dy) / det;
      tu = (u0 + (lx - x0) / (x1 - x0) * (u1 - u0)) * tw;
      tv = (v0 + (y1 - ly) / (y1 - y0) * (v1 - v0)) * th;
    };
    double u00, v00, u10, v10, u01, v01;
    texel(0, 0, u00, v00);
    texel(1, 0, u10, v10);
    texel(0, 1, u01, v01);
    const blit::Mapping map{static_cast<float>(u00), static_cast<float>(u10 - u00), static_cast<float>(u01 - u00),
                            static_cast<float>(v00), static_cast<float>(v10 - v00), static_cast<float>(v01 - v00)};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& pt : p) {
      minX = std::min(minX, pt.x), maxX = std::max(maxX, pt.x);
      minY = std::min(minY, pt.y), maxY = std::max(maxY, pt.y);
    }
    Flush();
    const blit::Tint tint{color.r, color.g, color.b, color.a};
    const blit::Source source = tex ? blit::Source{tex->pixels.data(), tex->width, tex->height} : blit::Source{};
    const float su0 = static_cast<float>(std::min(u0, u1) * tw), su1 = static_cast<float>(std::max(u0, u1) * tw);
    const float sv0 = static_cast<float>(std::min(v0, v1) * th), sv1 = static_cast<float>(std::max(v0, v1) * th);
    blit::DrawMapped(target_, clipRect_, tex ? &source : nullptr, map, su0, sv0, su1, sv1, static_cast<int>(std::floor(minX)),
                     static_cast<int>(std::floor(minY)), static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1,
                     tint);
    return;
  }
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{p[i], color, uv[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* texture = tex ? SdlTexture(*tex) : nullptr;
  if (tex && !texture) return;
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
  sdlPending_ = true;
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
  if (tex) tex->lastUsed = now_;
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

// A label ready to draw: its text picture and where it goes in the node's local units.
struct SdlRenderer::TextLayout {
  Texture* tex = nullptr;
  float x = 0, w = 0, h = 0;
  Color color;
};

bool SdlRenderer::LayOutLabel(const Node& node, float alpha, TextLayout& out) {
  const Label& l = *node.label;
  if (l.text.empty() || l.fontSize <= 0) return false;
  const Quad q = Quad::Of(node, outW_, outH_);
  if (std::fabs(q.Det()) < 1e-6f) return false;
  out.color = l.color * node.tint;
  out.color.a *= alpha;
  if (out.color.a <= 0.002f) return false;
  const float sx = q.ScaleX(), sy = q.ScaleY();
  long px = std::lround(l.fontSize * sy);
  if (px < kMinTextPixels) return false;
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
  out.tex = TextTexture(key, request);
  if (!out.tex) return false;
  float w = static_cast<float>(out.tex->width) * over / sx;
  float h = static_cast<float>(out.tex->height) * over / sy;
  // Text that does not fit its box is drawn smaller rather than spilling over.
  float fit = 1;
  if (l.box.x > 0 && w > l.box.x) fit = l.box.x / w;
  if (l.box.y > 0 && h > l.box.y * 1.2f) fit = std::min(fit, l.box.y * 1.2f / h);
  out.w = w * fit;
  out.h = h * fit;
  out.x = -out.w / 2;
  if (l.align == TextAlign::Left) out.x = l.box.x > 0 ? -l.box.x / 2 : 0;
  if (l.align == TextAlign::Right) out.x = l.box.x > 0 ? l.box.x / 2 - out.w : -out.w;
  return true;
}

void SdlRenderer::DrawLabel(const Node& node, float alpha) {
  TextLayout t;
  if (!LayOutLabel(node, alpha, t)) return;
  const Quad q = Quad::Of(node, outW_, outH_);
  DrawPatch(q, t.tex, t.x, -t.h / 2, t.x + t.w, t.h / 2, 0, 0, 1, 1, t.color);
}

bool SdlRenderer::DrawBackdrop(const Quad& q, Texture* tex, const std::string& image, float x0, float y0, float x1, float y1,
                               const Color& c) {
  if (!direct_ || !q.axisAligned || !tex->opaque || c.a < 0.999f || clip_) return false;
  const SDL_FPoint tl = q.At(x0, y1), br = q.At(x1, y0);
  const long left = std::lround(std::min(tl.x, br.x)), right = std::lround(std::max(tl.x, br.x));
  const long top = std::lround(std::min(tl.y, br.y)), bottom = std::lround(std::max(tl.y, br.y));
  if (left > 0 || top > 0 || right < outW_ || bottom < outH_) return false;  // only what covers the whole output
  const blit::Tint tint{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
  const bool flipX = tl.x > br.x, flipY = tl.y > br.y;
  const blit::Source source{tex->pixels.data(), tex->width, tex->height};
  if (right - left == tex->width && bottom - top == tex->height && tint.Plain() && !flipX && !flipY) {
    // Already the output's size: copied as it is.
    Flush();
    blit::Draw(target_, clipRect_, source, 0, 0, tex->width, tex->height, static_cast<int>(left), static_cast<int>(top),
               static_cast<int>(right), static_cast<int>(bottom), false, false, tint, true);
    return true;
  }
  const std::string key = image + '\x1f' + std::to_string(left) + ',' + std::to_string(top) + ',' + std::to_string(right) + ',' +
                          std::to_string(bottom) + ',' + std::to_string(outW_) + 'x' + std::to_string(outH_) + ',' +
                          std::to_string(tint.r) + ',' + std::to_string(tint.g) + ',' + std::to_string(tint.b) + ',' +
                          std::to_string(flipX) + std::to_string(flipY);
  if (key != backdrop_.key) {
    backdrop_.Clear();
    backdrop_.pixels.assign(static_cast<size_t>(outW_) * outH_, 0);
    const blit::Target made{backdrop_.pixels.data(), outW_, outW_, outH_};
    blit::Draw(made, blit::Clip{0, 0, outW_, outH_}, source, 0, 0, tex->width, tex->height, static_cast<int>(left),
               static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom), flipX, flipY, tint, true);
    backdrop_.key = key;
  }
  Flush();
  const blit::Source whole{backdrop_.pixels.data(), outW_, outH_};
  blit::Draw(target_, clipRect_, whole, 0, 0, outW_, outH_, 0, 0, outW_, outH_, false, false, blit::Tint{}, true);
  return true;
}

void SdlRenderer::SetClip(const Node* mask) {
  if (mask == clip_) return;
  clip_ = mask;
  if (!mask || !mask->sprite) {
    SDL_RenderSetClipRect(renderer_, &area_);
    clipRect_ = {area_.x, area_.y, area_.x + area_.w, area_.y + area_.h};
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
  SDL_Rect both{0, 0, 0, 0};
  SDL_IntersectRect(&rect, &area_, &both);
  SDL_RenderSetClipRect(renderer_, &both);
  clipRect_ = {both.x, both.y, both.x + both.w, both.y + both.h};
}

void SdlRenderer::PurgeTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastUsed + kTextKeepFor < now_) {
      DestroyTexture(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.lastUsed + kImageKeepFor < now_) {
      DestroyTexture(it->second);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

}  // namespace

SDL_Rect SdlRenderer::SpriteBounds(const Node& node, float /*alpha*/) const {
  const Sprite& s = *node.sprite;
  const Quad q = Quad::Of(node, outW_, outH_);
  const float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
  const float x1 = x0 + s.size.x * Clamp01(s.fillAmount), y1 = y0 + s.size.y;
  const SDL_FPoint p[4] = {q.At(x0, y0), q.At(x1, y0), q.At(x1, y1), q.At(x0, y1)};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const auto& pt : p) {
    minX = std::min(minX, pt.x), maxX = std::max(maxX, pt.x);
    minY = std::min(minY, pt.y), maxY = std::max(maxY, pt.y);
  }
  // A pixel of margin for rounding and filtering.
  const int left = static_cast<int>(std::floor(minX)) - 1, top = static_cast<int>(std::floor(minY)) - 1;
  return {left, top, static_cast<int>(std::ceil(maxX)) + 1 - left, static_cast<int>(std::ceil(maxY)) + 1 - top};
}

SDL_Rect SdlRenderer::Changes(const std::vector<DrawItem>& items, std::vector<SDL_Rect>& bounds) {
  std::unordered_map<const Node*, ItemState> now;
  now.reserve(items.size() * 2);
  bounds.assign(items.size(), SDL_Rect{0, 0, 0, 0});
  const bool whole = previous_.empty();
  SDL_Rect dirty{0, 0, 0, 0};
  const Node* before = nullptr;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    SDL_Rect b{0, 0, 0, 0};
    if (item.node->sprite) b = SpriteBounds(*item.node, item.alpha);
    if (item.node->label) {
      TextLayout t;
      if (LayOutLabel(*item.node, item.alpha, t)) {
        const Quad q = Quad::Of(*item.node, outW_, outH_);
        const SDL_FPoint p[4] = {q.At(t.x, -t.h / 2), q.At(t.x + t.w, -t.h / 2), q.At(t.x + t.w, t.h / 2), q.At(t.x, t.h / 2)};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const auto& pt : p) {
          minX = std::min(minX, pt.x), maxX = std::max(maxX, pt.x);
          minY = std::min(minY, pt.y), maxY = std::max(maxY, pt.y);
        }
        const int left = static_cast<int>(std::floor(minX)) - 1, top = static_cast<int>(std::floor(minY)) - 1;
        b = Union(b, SDL_Rect{left, top, static_cast<int>(std::ceil(maxX)) + 1 - left, static_cast<int>(std::ceil(maxY)) + 1 - top});
      }
    }
    bounds[i] = b;
    const uint64_t hash = DrawItemHash(item, before);
    before = item.node;
    auto [it, inserted] = now.emplace(item.node, ItemState{hash, b});
    if (!inserted) {  // the same node twice (a sprite and a label): one state
      it->second.hash ^= hash;
      it->second.bounds = Union(it->second.bounds, b);
    }
  }
  if (whole) {
    dirty = {0, 0, outW_, outH_};
  } else {
    for (const auto& [node, state] : now) {
      auto old = previous_.find(node);
      if (old == previous_.end()) {
        dirty = Union(dirty, state.bounds);
      } else if (old->second.hash != state.hash) {
        dirty = Union(dirty, Union(state.bounds, old->second.bounds));
      }
    }
    for (const auto& [node, state] : previous_) {
      if (!now.count(node)) dirty = Union(dirty, state.bounds);
    }
  }
  previous_ = std::move(now);
  const SDL_Rect screen{0, 0, outW_, outH_};
  SDL_Rect clipped{0, 0, 0, 0};
  if (!Empty(dirty)) SDL_IntersectRect(&dirty, &screen, &clipped);
  return clipped;
}

void SdlRenderer::DrawArea(const std::vector<DrawItem>& items, const std::vector<SDL_Rect>& bounds, const SDL_Rect& area) {
  now_ = Now();
  area_ = area;
  clip_ = nullptr;
  clipRect_ = {area_.x, area_.y, area_.x + area_.w, area_.y + area_.h};
  SDL_RenderSetClipRect(renderer_, &area_);
  BeginDirect();
  if (direct_) {
    blit::Fill(target_, clipRect_, area_.x, area_.y, area_.x + area_.w, area_.y + area_.h,
               blit::Tint{ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255});
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clearColor.r), ToByte(clearColor.g), ToByte(clearColor.b), 255);
    SDL_RenderFillRect(renderer_, &area_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  std::vector<std::string> soon;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (item.node->sprite) {
      const Sprite& s = *item.node->sprite;
      // Faces turned away now are shown soon (a card about to flip): their pictures are made
      // early and kept.
      if (!s.doubleSided && !s.image.empty()) {
        if (auto it = images_.find(s.image); it != images_.end()) {
          it->second.lastUsed = now_;
        } else if (!missing_.count(s.image)) {
          soon.push_back(s.image);
        }
      }
    }
    SDL_Rect overlap;
    if (!SDL_IntersectRect(&bounds[i], &area_, &overlap)) continue;
    SetClip(item.clip);
    if (item.node->sprite) DrawSprite(*item.node, item.alpha);
    if (item.node->label) DrawLabel(*item.node, item.alpha);
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = nullptr;
  ++frames_;
  if (!soon.empty()) Prewarm(soon, 0.002);
  if (frames_ % kTextPurgeEvery == 0) PurgeTexts();
}

void SdlRenderer::Draw(World& world) {
  if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0 || outW_ <= 0 || outH_ <= 0) return;
  CheckScale();
  const auto items = BuildDrawList(world);
  std::vector<SDL_Rect> bounds;
  previous_.clear();
  Changes(items, bounds);
  DrawArea(items, bounds, SDL_Rect{0, 0, outW_, outH_});
}

SDL_Rect SdlRenderer::DrawChanges(World& world) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return {0, 0, 0, 0};
  if (w != outW_ || h != outH_) previous_.clear();
  outW_ = w;
  outH_ = h;
  CheckScale();
  const auto items = BuildDrawList(world);
  std::vector<SDL_Rect> bounds;
  SDL_Rect dirty = Changes(items, bounds);
  if (Empty(dirty)) return dirty;
  // A double-buffered screen is drawn whole.
  if (!software_) dirty = {0, 0, outW_, outH_};
  DrawArea(items, bounds, dirty);
  return dirty;
}

bool SdlRenderer::PresentChanges(World& world) {
  const SDL_Rect dirty = DrawChanges(world);
  if (Empty(dirty)) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!software_ || !window) {
    SDL_RenderPresent(renderer_);
    return true;
  }
  SDL_RenderFlush(renderer_);
  // The window's surface is the software renderer's own: only the changed rectangle is sent.
  int ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(window, &ww, &wh);
  if (ww == outW_ && wh == outH_) {
    SDL_UpdateWindowSurfaceRects(window, &dirty, 1);
  } else {
    SDL_RenderPresent(renderer_);
  }
  return true;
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
    if (Texture* t = ImageTexture(name)) t->lastUsed = Now() + kImageKeepFor;
  }
  return left;
}

}  // namespace engine
