#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/image.h"
#include "engine/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws the world with an SDL renderer (a window's, or a software one over a surface): every
// item of the draw list back to front, sprites as quads projected through their world matrix
// (so a half-turned card is drawn narrow, and a one-sided face turned away is not drawn at all),
// labels as text pictures rasterized at the size they are shown. Pictures come from the image
// provider by art name, once per name and output scale; texts are kept while they are in use.
class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, ImageProvider images);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Present(World& world) override;
  // Draws the frame without presenting it.
  void Draw(World& world);
  // Makes the pictures of these names ahead of their first draw, for at most `budgetSeconds`;
  // returns how many are still to make.
  size_t Prewarm(const std::vector<std::string>& names, double budgetSeconds);

  // Drops every picture, so that they are made again when next drawn (the art changed).
  void ForgetImages();
  // Takes a picture made elsewhere (ahead of time, on another thread) for the output `scale`;
  // ignored when the output's scale is another.
  void Adopt(const std::string& name, const Image& image, float scale);

  Color clearColor = Color::Rgb(0x0c1a14);
  uint64_t Frames() const { return frames_; }
  size_t TextureCount() const { return images_.size() + texts_.size(); }
  size_t TextureBytes() const;
  int OutputWidth() const { return outW_; }
  int OutputHeight() const { return outH_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int border = 0;
    bool opaque = false;
    // Rows from opaqueTop to opaqueBottom (exclusive) are wholly opaque: the software renderer
    // copies them without blending, which is most of a card.
    int opaqueTop = 0, opaqueBottom = 0;
    uint64_t lastUsed = 0;
  };
  // A picture that fills the whole output, kept scaled and tinted at the output's size: the
  // software renderer then copies it instead of scaling it every frame.
  struct Backdrop {
    SDL_Texture* texture = nullptr;
    std::string key;
  };
  struct Quad;  // one projected item: its matrix in output pixels

  Texture* ImageTexture(const std::string& name);
  Texture* TextTexture(const std::string& key, const struct TextRequest& request);
  Texture* RoundTexture();
  Texture Upload(const Image& image);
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
  const Node* clip_ = nullptr;
};

}  // namespace engine
