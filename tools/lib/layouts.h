#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace content {

inline constexpr float kCardWidth = 1.67f;
inline constexpr float kCardHeight = 2.46f;
inline constexpr float kPositionLift = 0.38f;  // the desk places a card at Position + (0, 0.38)

// Where the desk may put cards, in world units: the full width, above the two piles, below the
// top of the screen with room for the streak bar.
inline constexpr float kViewHalfWidth = 9.35f;
inline constexpr float kViewBottom = -2.75f;
inline constexpr float kViewTop = 4.7f;

// One desk card of a layout: centre in desk units, rotation about the screen axis, stacking height.
struct Slot {
  float x = 0, y = 0, rotation = 0;
  int z = 0;
};

struct Bounds {
  float left, right, bottom, top;
};

// A named family of shapes with parameters (see LayoutNames): the classic three peaks, two and
// four peaks, pyramids, diamonds, walls, arches, towers, fans. Slots come centred on the origin.
std::optional<std::vector<Slot>> MakeLayout(const std::string& name, const nlohmann::json& params);
std::vector<std::string> LayoutNames();

Bounds BoundsOf(const std::vector<Slot>& slots);  // of the card boxes, in desk units
// The largest scale (not above `maxScale`) at which the layout fits the view, and the desk
// position offset that centres it there, in desk units.
float FitScale(const std::vector<Slot>& slots, float maxScale);
std::vector<Slot> CentreInView(std::vector<Slot> slots, float scale);

// The cover relation the game reads from the boxes: covers[i] lists the slots lying on slot i.
std::vector<std::vector<int>> CoverGraph(const std::vector<Slot>& slots, float scale);
// Problems of a layout at a scale: outside the view, overlapping cards of equal height, cards
// hidden under another, no uncovered card. Empty when the layout is sound.
std::vector<std::string> CheckLayout(const std::vector<Slot>& slots, float scale);

}  // namespace content
