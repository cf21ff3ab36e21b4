#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/software_blit.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Draws the world with an SDL renderer (a window's, or a software one over a surface): every
// item of the draw list back to front, sprites as quads projected through their world matrix
// (so a half-turned card is drawn narrow, and a one-sided face turned away is not drawn at all),
// labels as text pictures rasterized at the size they are shown. Pictures come from the image
// provider by art name, once per name and output scale; texts are kept while they are in use.
// With SDL's software renderer it writes the pixels itself (SDL's own blending and scaling are
// slow there) and leaves SDL only the rotated quads.
class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, ImageProvider images);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Present(World& world) override;
  // Draws what changed since the previous frame and shows it; false when nothing changed. The
  // software renderer redraws and sends only the changed part of the screen.
  bool PresentChanges(World& world);
  // Draws only what changed since the previous frame, without presenting; the area drawn.
  SDL_Rect DrawChanges(World& world);
  // Draws the whole frame without presenting it.
  void Draw(World& world);
  // The next frame is drawn whole (the window was uncovered, resized, or its contents lost).
  void Invalidate() { previous_.clear(); }
  // Makes the pictures of these names ahead of their first draw, for at most `budgetSeconds`;
  // returns how many are still to make.
  size_t Prewarm(const std::vector<std::string>& names, double budgetSeconds);

  // Drops every picture, so that they are made again when next drawn (the art changed).
  void ForgetImages();
  // Takes a picture made elsewhere (ahead of time, on another thread) for the output `scale`;
  // ignored when the output's scale is another.
  void Adopt(const std::string& name, const Image& image, float scale);
  // The surface a software renderer draws into, when it is not a window's.
  void SetTargetSurface(SDL_Surface* surface) { surface_ = surface; }

  Color clearColor = Color::Rgb(0x0c1a14);
  uint64_t Frames() const { return frames_; }
  size_t TextureCount() const { return images_.size() + texts_.size(); }
  size_t TextureBytes() const;
  int OutputWidth() const { return outW_; }
  int OutputHeight() const { return outH_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;  // with the software renderer, made only for rotated quads
    std::vector<uint32_t> pixels;    // with the software renderer: straight-alpha ARGB
    bool Valid() const { return texture || !pixels.empty(); }
    int width = 0, height = 0;
    int border = 0;
    bool opaque = false;
    // Rows from opaqueTop to opaqueBottom (exclusive) are wholly opaque: the software renderer
    // copies them without blending, which is most of a card.
    int opaqueTop = 0, opaqueBottom = 0;
    double lastUsed = 0;  // seconds
  };
  // A picture that fills the whole output, kept scaled and tinted at the output's size: the
  // software renderer then copies it instead of scaling it every frame.
  struct Backdrop {
    SDL_Texture* texture = nullptr;
    std::vector<uint32_t> pixels;
    std::string key;
    void Clear();
  };
  struct Quad;  // one projected item: its matrix in output pixels
  struct TextLayout;
  // What an item looked like in the previous frame, and where.
  struct ItemState {
    uint64_t hash = 0;
    SDL_Rect bounds{0, 0, 0, 0};
  };

  Texture* ImageTexture(const std::string& name);
  Texture* TextTexture(const std::string& key, const struct TextRequest& request);
  Texture* RoundTexture();
  Texture Upload(const Image& image);
  // Draws the items that touch `area` (everything when `area` is the whole output).
  void DrawArea(const std::vector<DrawItem>& items, const std::vector<SDL_Rect>& bounds, const SDL_Rect& area);
  SDL_Rect Changes(const std::vector<DrawItem>& items, std::vector<SDL_Rect>& bounds);
  SDL_Rect SpriteBounds(const Node& node, float alpha) const;
  bool LayOutLabel(const Node& node, float alpha, TextLayout& out);
  void DrawSprite(const Node& node, float alpha);
  void DrawLabel(const Node& node, float alpha);
  void DrawPatch(const Quad& q, Texture* tex, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                 float v1, const Color& color);
  void DrawSliced(const Quad& q, Texture* tex, float x0, float y0, float x1, float y1, float corner, float fillX,
                  const Color& color);
  void SetClip(const Node* mask);
  bool DrawBackdrop(const Quad& q, Texture* tex, const std::string& image, float x0, float y0, float x1, float y1,
                    const Color& color);
  void PurgeTexts();
  void CheckScale();
  SDL_Texture* SdlTexture(Texture& tex);
  bool BeginDirect();
  void Flush();
  void DestroyTexture(Texture& tex);

  SDL_Renderer* renderer_;
  ImageProvider provider_;
  std::unordered_map<std::string, Texture> images_;
  std::unordered_map<std::string, bool> missing_;
  std::unordered_map<std::string, Texture> texts_;
  Texture round_;
  Backdrop backdrop_;
  bool software_ = false;
  uint32_t outputFormat_ = 0;
  float scale_ = 0;  // output height / 1080, in steps of 1/8
  int outW_ = 0, outH_ = 0;
  int maxTexture_ = 8192;
  uint64_t frames_ = 0;
  double now_ = 0;  // seconds, when the frame began
  const Node* clip_ = nullptr;
  SDL_Rect area_{0, 0, 0, 0};  // the part of the output being drawn
  SDL_Surface* surface_ = nullptr;
  bool direct_ = false;       // this frame's pixels are written here
  bool sdlPending_ = false;   // SDL holds drawing not yet done
  blit::Target target_;
  blit::Clip clipRect_;
  std::unordered_map<const Node*, ItemState> previous_;
};

}  // namespace engine
