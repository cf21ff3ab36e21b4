/*
 * Animates a speech bubble and picks where it stands. Opening, changing and closing are tween
 * sequences, tagged with the node's id so that a new request can kill the one it replaces: one tag
 * for opening and closing, one for text swaps, one for slides. Placement runs from the stored
 * places and boxes through Choose, which sets place_, to Fit, which sizes and positions the parts
 * from the label's current text. A change of text refits the bubble at the place already chosen.
 */
#include "tutorial/common_guide.h"

#include <algorithm>
#include <limits>

#include "engine/sdl_text.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "tutorial/guide_timing.h"

namespace summit {

namespace T = GuideTiming;
namespace tw = engine::tween;

namespace {
constexpr float kFontSize = 36;
constexpr float kFaceSize = 112;
constexpr float kFaceLeft = 78;      // the face's centre from the panel's left edge
constexpr float kTextLeft = 150;     // the text's left edge from the panel's left edge
constexpr float kTextRight = 44;     // room right of the text
constexpr float kTextPadding = 56;   // above and below the text together
constexpr float kMinHeight = 150;
}  // namespace

GuideBox GuideBox::Around(const engine::Node& node, engine::Vec2 size) {
  const engine::Mat4& m = node.WorldMatrix();
  // The box starts inside out, so the first corner replaces all four bounds. All four corners are
  // needed because the node may be turned: a 2 by 1 rectangle turned by 90 degrees gives a box 1
  // wide and 2 high.
  GuideBox box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
               std::numeric_limits<float>::lowest()};
  for (float sx : {-0.5f, 0.5f}) {
    for (float sy : {-0.5f, 0.5f}) {
      const engine::Vec3 p = m.Point({size.x * sx, size.y * sy, 0});
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
  }
  return box;
}

CommonGuide::CommonGuide() : engine::Node("CommonGuide") {
  panel = engine::AddImage(*this, "panel", {1000, kMinHeight}, engine::Color::White(), "ui/bubble");
  face_ = engine::AddImage(*panel, "imgFace", {kFaceSize, kFaceSize}, engine::Color::White(), "ui/guide_face");
  DescLabel = engine::AddText(*panel, "DescLabel", "", kFontSize, {0, 0}, engine::Color::Rgb(0xfdf6e3), engine::TextAlign::Left);
  panel->SetActive(false);
}

void CommonGuide::KillTweens() {
  tw::Kill(Tag("Guide_"));
  tw::Kill(Tag("GuideText_"));
}

void CommonGuide::CreateGuide(const std::string& text, float showTime, std::function<void()> then) {
  KillTweens();
  text_ = text;
  // The label needs its new text before Fit, which measures the label to find the height.
  engine::SetText(DescLabel, text);
  shown_ = true;
  Fit(false);
  panel->SetActive(true);
  panel->SetLocalScale({1, 0, 1});
  // A text swap killed halfway can leave the label flattened.
  DescLabel->SetLocalScale(1);
  tw::NewSequence(panel)
      .Append(tw::Scale(*panel, engine::Vec3::One(), T::kBubbleOpen))
      .AppendInterval(showTime)
      .SetId(Tag("Guide_"))
      .OnComplete(std::move(then));
}

void CommonGuide::ChangeGuide(const std::string& text, float showTime, std::function<void()> then) {
  if (!shown_) {
    CreateGuide(text, showTime, std::move(then));
    return;
  }
  // An opening bubble keeps opening (and runs what comes after its opening); only an earlier
  // change of text gives way.
  tw::Kill(Tag("GuideText_"));
  // Text() reports the new text from here on, while the label keeps the old one until the swap's
  // midpoint.
  text_ = text;
  tw::NewSequence(DescLabel)
      .Append(tw::Scale(*DescLabel, {1, 0, 1}, T::kTextSwap))
      .AppendCallback([this, text] {
        // The label has no height at this moment, so the text is exchanged unseen. With two halves
        // of 0.4 s and a showTime of 3, `then` runs after 3.8 s.
        engine::SetText(DescLabel, text);
        Fit(true);
      })
      .Append(tw::Scale(*DescLabel, engine::Vec3::One(), T::kTextSwap))
      .AppendInterval(showTime)
      .SetId(Tag("GuideText_"))
      .OnComplete(std::move(then));
}

void CommonGuide::CloseGuide(std::function<void()> then) {
  KillTweens();
  // A bubble that is still folding has shown_ false but an active panel; it goes on to fold from
  // its current scale with the new `then`.
  if (!shown_ && !panel->ActiveSelf()) {
    if (then) then();
    return;
  }
  // Cleared before the fold starts, so a ChangeGuide during the fold opens the bubble afresh.
  shown_ = false;
  tw::NewSequence(panel)
      .Append(tw::Scale(*panel, {1, 0, 1}, T::kBubbleClose))
      .SetId(Tag("Guide_"))
      .OnComplete([this, then = std::move(then)] {
        panel->SetActive(false);
        if (then) then();
      });
}

void CommonGuide::SetPlaces(std::vector<Place> places) {
  // places_ must never be empty, because Fit and Bounds index it without a check.
  places_ = places.empty() ? std::vector<Place>{Place{}} : std::move(places);
  place_ = 0;
  Choose();
  Fit(false);
}

void CommonGuide::KeepClear(std::vector<GuideBox> talkedAbout, std::vector<GuideBox> open) {
  talkedAbout_ = std::move(talkedAbout);
  open_ = std::move(open);
  Choose();
  Fit(true);
}

float CommonGuide::HeightFor(float width) const {
  // Measures a copy, so widths of places not in use can be tried without touching the visible
  // label.
  engine::Label measured = *DescLabel->label;
  measured.box = {width - kTextLeft - kTextRight, 0};
  // A text 120 high gives 176; one 80 high would give 136 and is raised to 150.
  return std::max(kMinHeight, engine::MeasureLabel(measured).y + kTextPadding);
}

GuideBox CommonGuide::BoundsAt(const Place& place) const {
  const float h = HeightFor(place.width);
  // With at.y = 400 and a height of 150, a hanging bubble spans 250 to 400 and a standing one 400
  // to 550.
  const float mid = place.hangs ? place.at.y - h / 2 : place.at.y + h / 2;
  const engine::Mat4& m = WorldMatrix();
  const engine::Vec3 a = m.Point({place.at.x - place.width / 2, mid - h / 2, 0});
  const engine::Vec3 b = m.Point({place.at.x + place.width / 2, mid + h / 2, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

GuideBox CommonGuide::Bounds() const { return BoundsAt(places_[place_]); }

void CommonGuide::Choose() {
  auto covered = [](const GuideBox& bubble, const std::vector<GuideBox>& boxes) {
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const GuideBox& b) { return bubble.Overlaps(b); }));
  };
  size_t best = 0;
  std::pair<int, int> bestScore{std::numeric_limits<int>::max(), 0};
  for (size_t i = 0; i < places_.size(); ++i) {
    const GuideBox bubble = BoundsAt(places_[i]);
    const std::pair<int, int> score{covered(bubble, talkedAbout_), covered(bubble, open_)};
    // Pairs compare by their first number, then by the second: of (1,0), (0,5) and (0,3) the last
    // wins. The strict comparison keeps the earlier place on a tie, so the order of the list is
    // the order of preference.
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  place_ = best;
}

void CommonGuide::Fit(bool animate) {
  const Place& place = places_[place_];
  const float h = HeightFor(place.width);
  const float w = place.width;
  panel->sprite->size = {w, h};
  // The pivot lies on the edge that place.at names, so the bubble opens, folds and changes height
  // away from that edge.
  panel->sprite->pivot = {0.5f, place.hangs ? 1.0f : 0.0f};
  const float mid = place.hangs ? -h / 2 : h / 2;
  face_->SetLocalPosition({-w / 2 + kFaceLeft, mid, 0});
  const float textWidth = w - kTextLeft - kTextRight;
  DescLabel->label->box = {textWidth, h - kTextPadding / 2};
  // For a width of 740 the text is 546 wide and centred at 53, so it ends at 326, 44 short of the
  // panel's right edge.
  DescLabel->SetLocalPosition({-w / 2 + kTextLeft + textWidth / 2, mid, 0});
  const engine::Vec3 to{place.at.x, place.at.y, 0};
  tw::Kill(Tag("GuideMove_"));
  // A hidden panel jumps to its place; only a visible one that stands elsewhere slides.
  if (animate && panel->ActiveSelf() && !(panel->LocalPosition() == to)) {
    tw::LocalMove(*panel, to, T::kBubbleMove).SetId(Tag("GuideMove_"));
  } else {
    panel->SetLocalPosition(to);
  }
}

}  // namespace summit
