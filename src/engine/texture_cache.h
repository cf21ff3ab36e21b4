#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/image.h"
#include "engine/render_backend.h"

namespace engine {

struct TextRequest;

// Seconds on a steady clock: when pictures were last drawn.
double RenderSeconds();
using RenderClock = double (*)();

// The pictures a renderer draws: art by name, made once per name at the output's scale; texts by
// their layout; a disc for plain rounded panels. Texts and pictures not drawn for a while are
// dropped, and made again when they are next shown.
class TextureCache {
 public:
  TextureCache(ImageProvider provider, RenderBackend& backend);

  // What "when" means for keeping pictures (a test's own clock; RenderSeconds by default).
  void SetClock(RenderClock clock) { clock_ = clock; }
  double Now() const { return clock_(); }

  float Scale() const { return scale_; }
  // Drops every picture when the scale is another; true then.
  bool SetScale(float scale);
  // Null when there is no such picture.
  Texture* Picture(const std::string& name);
  // Made ahead of its first draw: kept until it has had its chance to be shown.
  void MakeAhead(const std::string& name);
  // A picture made elsewhere (ahead of time, on another thread) at the current scale.
  void Adopt(const std::string& name, const Image& image);
  // Whether the picture is made, or known to be missing.
  bool Known(const std::string& name) const { return images_.count(name) || missing_.count(name); }
  // Marks a made picture as in use; false when it is not known yet.
  bool Touch(const std::string& name, double now);
  Texture* Text(const TextRequest& request, double now);
  Texture* Round();

  void Forget();
  void Purge(double now);
  size_t Count() const { return images_.size() + texts_.size(); }
  size_t Bytes() const;

 private:
  Texture Make(const Image& image);

  ImageProvider provider_;
  RenderBackend& backend_;
  RenderClock clock_ = RenderSeconds;
  float scale_ = 0;  // what pictures are made for: OutputScale of the output's height
  std::unordered_map<std::string, Texture> images_;
  std::unordered_set<std::string> missing_;
  std::unordered_map<std::string, Texture> texts_;
  Texture round_;
};

}  // namespace engine
