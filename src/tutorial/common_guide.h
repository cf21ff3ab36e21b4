#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace summit {

// An upright box in world units.
struct GuideBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Overlaps(const GuideBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  // The upright box around a node's rectangle of `size` (local units, centred), as it is turned.
  static GuideBox Around(const engine::Node& node, engine::Vec2 size);
};

// The guide bubble: a panel with a text and the guide's face that pops in, changes its text and
// folds away. It stands at one of the places it is given, the one that keeps clear of what it
// talks about; it never takes taps, so nothing below it is ever out of reach.
class CommonGuide : public engine::Node {
 public:
  CommonGuide();
  engine::Node* panel = nullptr;
  engine::Node* DescLabel = nullptr;

  // Shows `text`, growing to full height; `then` runs `showTime` seconds after. The bubble stays.
  void CreateGuide(const std::string& text, float showTime, std::function<void()> then = {});
  // Swaps the text (out, then in), then waits `showTime` and runs `then`. A closed bubble opens.
  void ChangeGuide(const std::string& text, float showTime, std::function<void()> then = {});
  // Folds away and hides, then runs `then`; a bubble already closed runs it at once.
  void CloseGuide(std::function<void()> then = {});

  bool IsShown() const { return shown_; }
  // The last text asked for (the one shown, or the one coming in).
  const std::string& Text() const { return text_; }

  // Where the bubble may stand, in its own units: the centre of its top edge when it hangs,
  // of its bottom edge when it stands; and its width.
  struct Place {
    engine::Vec2 at;
    float width = 1000;
    bool hangs = true;
  };
  void SetPlaces(std::vector<Place> places);
  // Takes the first place that covers none of `talkedAbout` and the fewest of `open` (world
  // boxes); when every place covers something talked about, the one covering least of it. Kept
  // and applied again whenever the text changes.
  void KeepClear(std::vector<GuideBox> talkedAbout, std::vector<GuideBox> open = {});
  size_t PlaceIndex() const { return place_; }
  // The panel at full height, where it stands.
  GuideBox Bounds() const;

 private:
  float HeightFor(float width) const;
  GuideBox BoundsAt(const Place& place) const;
  void Fit(bool animate);
  void Choose();
  void KillTweens();
  std::string Tag(const char* what) const { return std::string(what) + std::to_string(Id()); }

  engine::Node* face_ = nullptr;
  std::string text_;
  bool shown_ = false;
  std::vector<Place> places_{Place{}};
  size_t place_ = 0;
  std::vector<GuideBox> talkedAbout_, open_;
};

}  // namespace summit
