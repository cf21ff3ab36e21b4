/*
 * Draws small scene trees and checks the pixels that come out, along with which parts were redrawn
 * and which pictures were kept. The fixture holds one world with an empty scene and one renderer;
 * a test hangs nodes under the root, draws, then reads single pixels or counts the matching ones
 * in a row. Tests that need pictures build another renderer over the same world, with a function
 * that makes an image from a name. A destroyed node leaves when the world steps, so a test that
 * reuses the scene steps before it goes on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/sdl_renderer.h"
#include "engine/sdl_text.h"
#include "engine/software_renderer.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace {

using engine::Color;
using engine::Node;
using engine::SortingLayer;
using engine::Vec2;
using engine::Vec3;

using Backend = engine::SoftwareRenderer::Backend;

// 192 × 108 pixels: ten pixels per world unit, the origin at pixel (96, 54); drawn by our own
// pixels or by SDL's calls, straight or into a frame kept from frame to frame as on a GPU.
class RenderTest : public ::testing::TestWithParam<Backend> {
 protected:
  RenderTest() : world_(Options()) {
    world_.RegisterScene("Test", [](engine::World&) { return std::make_unique<Node>("Test"); });
    world_.LoadSceneNow("Test");
  }
  static engine::WorldOptions Options() {
    engine::WorldOptions o;
    o.screenWidth = 192;
    o.screenHeight = 108;
    return o;
  }
  Node& Root() { return *world_.SceneRoot(); }
  Node* Quad(Node& parent, Vec2 size, unsigned rgb, Vec3 at = {}, SortingLayer layer = SortingLayer::Default, int order = 0) {
    Node* n = engine::AddImage(parent, "quad", size, Color::Rgb(rgb));
    n->SetLocalPosition(at);
    n->layer = layer;
    n->order = order;
    return n;
  }
  // Pixel of a world point.
  uint32_t At(float x, float y) { return renderer_.Pixel(96 + static_cast<int>(x * 10), 54 - static_cast<int>(y * 10)); }
  void Draw() { renderer_.Draw(world_); }
  // Width in pixels of the run of `rgb` along the row through world y.
  int RunWidth(float y, uint32_t rgb) {
    // Matching pixels are counted wherever they stand in the row, so two separate stretches add
    // up.
    int n = 0;
    for (int x = 0; x < 192; ++x) n += renderer_.Pixel(x, 54 - static_cast<int>(y * 10)) == rgb;
    return n;
  }

  engine::World world_;
  engine::SoftwareRenderer renderer_{192, 108, nullptr, GetParam()};
};

// A card as the table builds it: a pivot holding a one-sided front turned half a turn and a back.
Node* Card(Node& root, unsigned front, unsigned back, float turn) {
  auto* pivot = root.AddNew<Node>("Pivot");
  pivot->SetLocalEuler({0, turn, 0});
  for (int side = 0; side < 2; ++side) {
    Node* face = engine::AddImage(*pivot, side == 0 ? "Front" : "Back", {4, 6}, Color::Rgb(side == 0 ? front : back));
    face->sprite->doubleSided = false;
    // Turned half round, the front looks away from the camera while the pivot is at 0, so an
    // unturned card shows its back colour.
    if (side == 0) face->SetLocalEuler({0, 180, 0});
  }
  return pivot;
}

TEST_P(RenderTest, OneSidedFacesShowTheSideTurnedToTheCamera) {
  renderer_.Renderer()->clearColor = Color::Rgb(0x000000);
  Node* card = Card(Root(), 0xff0000, 0x0000ff, 0);
  struct Case {
    float turn;
    uint32_t centre;
  };
  // At 90 and 270 degrees both faces stand edge-on and the clear colour shows; 360 has to match 0,
  // so a full turn must not be taken for a flip.
  for (auto [turn, centre] : {Case{0, 0x0000ff}, Case{180, 0xff0000}, Case{90, 0x000000}, Case{270, 0x000000}, Case{360, 0x0000ff}}) {
    card->SetLocalEuler({0, turn, 0});
    Draw();
    EXPECT_EQ(At(0, 0), centre) << "turned " << turn;
  }
}

TEST_P(RenderTest, AHalfTurnedCardIsDrawnNarrow) {
  Node* card = Card(Root(), 0xff0000, 0x0000ff, 0);
  Draw();
  EXPECT_EQ(RunWidth(0, 0x0000ff), 40);
  card->SetLocalEuler({0, 60, 0});
  Draw();
  EXPECT_NEAR(RunWidth(0, 0x0000ff), 20, 1);  // cos 60° of forty pixels
  // Past a quarter turn the front faces the camera: the width is again 40 · |cos 120°| = 20
  // pixels, now in the front's colour, and no back pixel may remain.
  card->SetLocalEuler({0, 120, 0});
  Draw();
  EXPECT_NEAR(RunWidth(0, 0xff0000), 20, 1);
  EXPECT_EQ(RunWidth(0, 0x0000ff), 0);
}

TEST_P(RenderTest, LayersThenOrdersThenTreeOrderDrawBackToFront) {
  Quad(Root(), {4, 4}, 0x00ff00, {0, 0, 0}, SortingLayer::Card, 0);
  Quad(Root(), {4, 4}, 0xff0000, {0, 0, 0}, SortingLayer::Default, 50);  // later in the tree, lower layer
  Draw();
  EXPECT_EQ(At(0, 0), 0x00ff00u);
  Quad(Root(), {4, 4}, 0x0000ff, {0, 0, 0}, SortingLayer::Card, 1);
  // Yellow comes after blue in the tree but has the lower order, so a renderer that sorted by
  // layer and tree alone would show yellow.
  Quad(Root(), {4, 4}, 0xffff00, {0, 0, 0}, SortingLayer::Card, 0);
  Draw();
  EXPECT_EQ(At(0, 0), 0x0000ffu) << "a higher order draws over a later node of lower order";
  auto* canvas = Root().AddNew<engine::Canvas>("Canvas", SortingLayer::UI, 0);
  Quad(*canvas, {100, 100}, 0xffffff, {0, 0, 0}, SortingLayer::Default, -5);  // takes the canvas's layer
  Draw();
  EXPECT_EQ(At(0, 0), 0xffffffu);
}

TEST_P(RenderTest, ColourIsSpriteColourTimesTintAndAlphaMultipliesDownTheTree) {
  renderer_.Renderer()->clearColor = Color::Rgb(0x000000);
  auto* parent = Root().AddNew<Node>("parent");
  Node* quad = Quad(*parent, {4, 4}, 0xffffff);
  quad->tint = Color::Grey();
  Draw();
  EXPECT_EQ(At(0, 0), 0x808080u);
  // Set on the parent only: half of white over black is about 128, with one step of room for
  // rounding.
  parent->alpha = 0.5f;
  quad->tint = Color::White();
  Draw();
  EXPECT_NEAR(static_cast<int>(At(0, 0) & 0xff), 128, 1);
  parent->alpha = 0;
  Draw();
  EXPECT_EQ(At(0, 0), 0u);
}

TEST_P(RenderTest, FillAmountCropsFromTheLeft) {
  Node* bar = Quad(Root(), {10, 2}, 0xff00ff);
  // The quad is 100 pixels wide, from 46 to 145, so 0.3 keeps pixels 46 to 75. The points read at
  // -4.5 and 4.5 are pixels 51 and 141, one inside and one cut away.
  bar->sprite->fillAmount = 0.3f;
  Draw();
  EXPECT_EQ(RunWidth(0, 0xff00ff), 30);
  EXPECT_EQ(At(-4.5f, 0), 0xff00ffu);
  EXPECT_NE(At(4.5f, 0), 0xff00ffu);
  bar->sprite->fillAmount = 0;
  Draw();
  EXPECT_EQ(RunWidth(0, 0xff00ff), 0);
}

TEST_P(RenderTest, APlainRoundedQuadIsFilledAndOnlyItsCornersAreCut) {
  renderer_.Renderer()->clearColor = Color::Rgb(0x000000);
  Node* panel = Quad(Root(), {8, 6}, 0x00ff00);
  panel->sprite->cornerRadius = 2;
  Draw();
  // The corner arc on the upper left is centred at (-2, 1). The last point, (-2, 2.6), is 1.6 from
  // it and so inside the radius of 2, which catches a corner cut too wide.
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {-3.5f, 0.0f}, {0.0f, 2.6f}, {-2.0f, 2.6f}}) EXPECT_EQ(At(x, y), 0x00ff00u) << x << ", " << y;
  // From the arc's centre this point is 1.9 away on both axes, about 2.7 in all, so it is cut
  // although it lies within the 8 by 6 rectangle.
  EXPECT_EQ(At(-3.9f, 2.9f), 0u) << "the corner is round";
}

TEST_P(RenderTest, MasksClipWhatLiesBelowThemForDrawingAndTaps) {
  auto* mask = Root().AddNew<engine::Mask>("mask", Vec2{4, 4});
  Node* wide = Quad(*mask, {12, 2}, 0x00ffff);
  wide->blocksRaycasts = true;
  Draw();
  EXPECT_EQ(RunWidth(0, 0x00ffff), 40);
  EXPECT_EQ(engine::UiHitTest(world_, {1, 0}), wide);
  // Five units out is within the quad's half width of 6 but beyond the mask's 2, so a hit test
  // that ignored the mask would still return the quad.
  EXPECT_EQ(engine::UiHitTest(world_, {5, 0}), nullptr) << "the part outside the mask is not there to tap";
}

TEST_P(RenderTest, RotatedAndTexturedQuadsFollowTheirMatrix) {
  engine::SoftwareRenderer textured(192, 108, [](std::string_view name, float) -> std::optional<engine::Image> {
    if (name != "split") return std::nullopt;
    engine::Image img;  // left half red, right half green
    img.width = 4;
    img.height = 2;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) img.rgba.insert(img.rgba.end(), {uint8_t(x < 2 ? 255 : 0), uint8_t(x < 2 ? 0 : 255), 0, 255});
    }
    return img;
  }, GetParam());
  Node* quad = engine::AddImage(Root(), "split", {8, 4}, Color::White(), "split");
  textured.Draw(world_);
  EXPECT_EQ(textured.Pixel(96 - 20, 54), 0xff0000u);
  EXPECT_EQ(textured.Pixel(96 + 20, 54), 0x00ff00u);
  quad->SetLocalScale({-1, 1, 1});  // mirrored: the red half goes right
  textured.Draw(world_);
  EXPECT_EQ(textured.Pixel(96 + 20, 54), 0xff0000u);
  EXPECT_EQ(textured.Pixel(96 - 20, 54), 0x00ff00u);
  // Takes the mirroring back first, otherwise the turn would put the red half above.
  quad->SetLocalScale(1);
  quad->SetLocalEuler({0, 0, 90});  // a quarter turn: the red half goes below
  textured.Draw(world_);
  // The unturned quad reaches only 20 pixels up and down; 25 is covered only once its 80 pixel
  // width stands upright. Pixel rows grow downwards, so +25 is below.
  EXPECT_EQ(textured.Pixel(96, 54 + 25), 0xff0000u);
  EXPECT_EQ(textured.Pixel(96, 54 - 25), 0x00ff00u);
  Node* unknown = engine::AddImage(Root(), "unknown", {2, 2}, Color::Rgb(0x123456), "no such picture");
  unknown->SetLocalPosition({-7, -3, 0});
  textured.Draw(world_);
  EXPECT_EQ(textured.Pixel(96 - 70, 54 + 30), 0x123456u) << "an unknown picture draws a plain quad";
}

// Pictures drawn again at a size and tint not their own are made ready once and copied after:
// the frames must not change by it, whole, sliced, tinted, faded or mirrored.
TEST_P(RenderTest, PicturesMadeReadyForTheirSizeAndTintDrawAsBefore) {
  engine::SoftwareRenderer textured(192, 108, [](std::string_view name, float) -> std::optional<engine::Image> {
    engine::Image img;
    img.width = 23;
    img.height = 17;
    img.border = name == "sliced" ? 5 : 0;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        const bool edge = y < 2 || y >= img.height - 2 || (name == "sliced" && x < 2);  // opaque rows between: drawn in bands
        // Alpha on the edge steps from 0 by 40 up to 200, so blending is exercised too. The
        // product x * y goes up to 352 and the cast keeps its low byte, which is enough for a
        // varied blue.
        img.rgba.insert(img.rgba.end(), {uint8_t(x * 11), uint8_t(y * 15), uint8_t(x * y), uint8_t(edge ? 40 * ((x + y) % 6) : 255)});
      }
    }
    return img;
  }, GetParam());
  Node* whole = engine::AddImage(Root(), "whole", {5.3f, 3.1f}, Color::Rgb(0xffffff), "whole");
  whole->SetLocalPosition({-4, 2, 0});
  // Shares its picture with two other nodes of another size and tint, so a prepared copy found by
  // name alone would be the wrong one here.
  Node* tinted = engine::AddImage(Root(), "tinted", {2.3f, 1.7f}, Color{0.8f, 0.5f, 1, 0.7f}, "whole");
  tinted->SetLocalPosition({4, 2, 0});
  Node* sliced = engine::AddImage(Root(), "sliced", {7.1f, 4.4f}, Color::Rgb(0xc0ffe0), "sliced");
  sliced->SetLocalPosition({-3, -2.5f, 0});
  Node* mirrored = engine::AddImage(Root(), "mirrored", {3.7f, 2.9f}, Color::Rgb(0xffffff), "whole");
  mirrored->SetLocalPosition({5, -2.5f, 0});
  mirrored->SetLocalScale({-1, -1, 1});
  std::vector<uint32_t> first;
  // The world is neither stepped nor changed, so the four frames must be equal to the pixel
  // whenever the renderer starts to use a prepared copy. Frame 0 is the reference.
  for (int frame = 0; frame < 4; ++frame) {
    textured.Draw(world_);
    std::vector<uint32_t> now;
    for (int y = 0; y < 108; ++y) {
      for (int x = 0; x < 192; ++x) now.push_back(textured.Pixel(x, y));
    }
    if (frame == 0) {
      first = now;
      // Guards against four equal but blank frames: the first pixel's colour may not fill the
      // whole picture.
      EXPECT_NE(std::count(now.begin(), now.end(), now[0]), static_cast<long>(now.size())) << "something is drawn";
    } else {
      EXPECT_EQ(now, first) << "frame " << frame;
    }
  }
}

// A ring drawn as a sliced picture (a marker's glow round a card) leaves what is inside it as it
// was; a sliced picture with anything in its middle draws that.
TEST_P(RenderTest, ASlicedRingLeavesItsInsideAsItWas) {
  engine::SoftwareRenderer r(192, 108, [](std::string_view name, float) -> std::optional<engine::Image> {
    engine::Image img;
    img.width = img.height = 15;
    img.border = 5;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        // The ring is 3 texels wide and lies within the border of 5; the dot at (7, 7) is in the
        // middle piece, texels 5 to 9 both ways, the part that stretches.
        const bool ring = x < 3 || y < 3 || x >= 12 || y >= 12, dot = name == "dotted" && x == 7 && y == 7;
        img.rgba.insert(img.rgba.end(), {255, 255, 255, uint8_t(ring || dot ? 255 : 0)});
      }
    }
    return img;
  }, GetParam());
  engine::AddImage(Root(), "under", {19.2f, 10.8f}, Color::Rgb(0x204060));
  for (const char* name : {"ring", "dotted"}) {
    Node* ring = engine::AddImage(Root(), name, {6, 6}, Color{1, 0, 0, 0.8f}, name);
    r.Draw(world_);
    EXPECT_NE(r.Pixel(96 - 29, 54), 0x204060u) << name << ": the ring is drawn";
    if (std::string(name) == "ring") {
      EXPECT_EQ(r.Pixel(96, 54), 0x204060u) << "inside the ring";
    } else {
      EXPECT_NE(r.Pixel(96, 54), 0x204060u) << "the dot in the middle";
    }
    // Destruction takes effect in a step; a step of no time clears the ring away before the next
    // picture is drawn over the same place.
    ring->Destroy();
    world_.Step(0);
  }
}

TEST_P(RenderTest, ScreenshotsAreTheSameBytesRunAfterRun) {
  if (GetParam() != Backend::OwnPixels) GTEST_SKIP() << "screenshots are drawn by our own pixels";
  Card(Root(), 0xff0000, 0x0000ff, 35);
  auto* text = engine::AddText(Root(), "text", "Summit 10 \u2665", 1.5f, {10, 2});
  text->SetLocalPosition({0, 3.5f, 0});
  const auto dir = std::filesystem::temp_directory_path();
  const auto a = dir / "summit_render_a.png", b = dir / "summit_render_b.png";
  ASSERT_TRUE(engine::SaveScreenshot(world_, a.string(), nullptr));
  ASSERT_TRUE(engine::SaveScreenshot(world_, b.string(), nullptr));
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string first = read(a);
  // Two empty reads would be equal as well, so the size is checked first.
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(first, read(b));
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

TEST_P(RenderTest, LabelsAreDrawnInTheirColourAndVanishWhenTooSmall) {
  renderer_.Renderer()->clearColor = Color::Rgb(0x000000);
  auto* text = engine::AddText(Root(), "text", "WWWW", 3, {10, 4}, Color::Rgb(0xffff00));
  Draw();
  // Counts pure yellow only, so softened glyph edges are left out. The window of x 40 to 149 and y
  // 30 to 79 is a little larger than the label's box of 100 by 40 pixels.
  auto lit = [&] {
    int n = 0;
    for (int y = 30; y < 80; ++y) {
      for (int x = 40; x < 150; ++x) n += renderer_.Pixel(x, y) == 0xffff00u;
    }
    return n;
  };
  EXPECT_GT(lit(), 40);
  text->SetLocalScale(0.05f);
  Draw();
  EXPECT_EQ(lit(), 0);
}

TEST_P(RenderTest, ColourTagsPaintTheirWordsAndTakeNoRoom) {
  renderer_.Renderer()->clearColor = Color::Rgb(0x000000);
  engine::AddText(Root(), "text", "WW<color=#FF0000FF>WW</color>", 3, {16, 4}, Color::White());
  Draw();
  int red = 0, white = 0;
  for (int y = 30; y < 80; ++y) {
    for (int x = 10; x < 182; ++x) {
      red += renderer_.Pixel(x, y) == 0xff0000u;
      white += renderer_.Pixel(x, y) == 0xffffffu;
    }
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(white, 20);
  const Vec2 tagged = engine::MeasureText("WW<color=#FF0000FF>WW</color>", 40, false);
  const Vec2 plain = engine::MeasureText("WWWW", 40, false);
  EXPECT_EQ(tagged.x, plain.x);
  EXPECT_EQ(tagged.y, plain.y);
}

TEST(ColourTags, ColourTheirBytesAndLeaveMalformedTagsAsText) {
  // Colours nest like a stack: a is white, b turns green, c blue, and each closing tag returns to
  // the colour around it, so d is green and e white.
  const engine::StyledText styled = engine::ParseColourTags("a<color=#00FF00>b<color=#0000FF80>c</color>d</color>e");
  EXPECT_EQ(styled.plain, "abcde");
  ASSERT_EQ(styled.colours.size(), 5u);
  auto rgb = [&](size_t i) {
    const auto c = styled.colours[i];
    return (c.r << 16) | (c.g << 8) | c.b;
  };
  EXPECT_EQ(rgb(0), 0xffffff);
  EXPECT_EQ(rgb(1), 0x00ff00);
  EXPECT_EQ(rgb(2), 0x0000ff) << "the inner tag, its alpha unused";
  EXPECT_EQ(rgb(3), 0x00ff00);
  EXPECT_EQ(rgb(4), 0xffffff);
  EXPECT_EQ(engine::ParseColourTags("<color=red>x</color> <color=#12>").plain, "<color=red>x</color> <color=#12>");
}

TEST_P(RenderTest, PlainRoundedQuadsAreFilledInTheirMiddle) {
  renderer_.Renderer()->clearColor = Color::Rgb(0x000000);
  // The radius is half the height, so the ends are full half circles: for height 4 they are
  // centred at x = -2 and 2, and (3, 0) is 1 from the centre, inside the radius of 2.
  for (float height : {2.0f, 4.0f}) {
    Node* pill = Quad(Root(), {8, height}, 0x00ff00);
    pill->sprite->cornerRadius = height / 2;
    Draw();
    EXPECT_EQ(At(0, 0), 0x00ff00u) << height;
    EXPECT_EQ(At(3, 0), 0x00ff00u) << height;
    EXPECT_EQ(At(0, height / 2 - 0.25f), 0x00ff00u) << height;
    // A pill left behind would colour some of the pixels by which the next one is judged.
    pill->Destroy();
    world_.Step(0);
  }
}

}  // namespace

namespace {

// Drawing only what changed must give the very picture a whole redraw gives, whether the
// frames held only motion (the change log names what moved) or game code, or the change was made
// between frames and announced.
TEST_P(RenderTest, RedrawingOnlyTheChangesMatchesAWholeFrame) {
  // Draws the whole world each time and is the reference; renderer_ goes only through DrawChanges
  // here, so a part it failed to redraw stays stale and shows as a difference.
  engine::SoftwareRenderer fresh(192, 108, nullptr, GetParam());
  Node* back = Quad(Root(), {16, 8}, 0x204060, {0, 0, 0});
  Node* card = Card(Root(), 0xff0000, 0x0000ff, 0);
  auto* canvas = Root().AddNew<engine::Canvas>("Canvas", SortingLayer::UI, 0);
  Node* panel = Quad(*canvas, {300, 200}, 0x00ff00, {-400, 200, 0});
  panel->sprite->cornerRadius = 30;
  Node* text = engine::AddText(*canvas, "text", "12", 60, {200, 80}, Color::Rgb(0xffff00));
  text->SetLocalPosition({500, -300, 0});
  auto same = [&](const char* what) {
    fresh.Draw(world_);
    for (int y = 0; y < 108; ++y) {
      for (int x = 0; x < 192; ++x) {
        if (renderer_.Pixel(x, y) != fresh.Pixel(x, y)) {
          ADD_FAILURE() << what << ": pixel " << x << "," << y << " differs";
          return;
        }
      }
    }
  };
  auto draw = [&] { return renderer_.DrawChanges(world_); };
  // Returns the smallest rectangle around all that the n frames drew, of width 0 if none drew
  // anything.
  auto frames = [&](int n) {
    SDL_Rect drawn{0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
      world_.Step(1.0f / 60);
      const SDL_Rect r = draw();
      if (r.w > 0) SDL_UnionRect(&drawn, &r, &drawn);
    }
    return drawn;
  };
  auto inFrame = [&](std::function<void()> change) {  // as game code changes things
    // With a delay of 0 the call runs inside the step that frames(1) takes, so the change happens
    // during a frame and not between two.
    Root().Invoke("change", 0, std::move(change));
    frames(1);
  };
  draw();
  same("first frame");
  EXPECT_EQ(draw().w, 0) << "nothing changed, nothing drawn";
  EXPECT_EQ(frames(3).w, 0) << "frames in which nothing moved draw nothing";

  engine::tween::LocalMove(*card, {3, 1, 0}, 0.1f);
  engine::tween::Rotate(*card, {0, 70, 0}, 0.1f);
  // Steps without drawing, so the change log can be looked at before a draw. The 0.1 second tweens
  // take about six frames; this step and the eight below see them to their end.
  world_.Step(1.0f / 60);
  EXPECT_FALSE(world_.Changes().IsAll()) << "motion alone names what it moved";
  EXPECT_FALSE(world_.Changes().MovedNodes().empty());
  const SDL_Rect moved = frames(8);
  EXPECT_GT(moved.w, 0);
  if (GetParam() == Backend::SdlCalls) {
    EXPECT_EQ(moved.w * moved.h, 192 * 108) << "SDL's calls straight on the screen draw whole frames, as double buffers need";
  } else {
    EXPECT_LT(moved.w * moved.h, 192 * 108 / 2) << "a moving card redraws its own part of the screen";
  }
  same("card moved and turned");
  engine::tween::Fade(*panel, 0, 0.05f);
  frames(5);
  same("panel faded out of the draw list");

  inFrame([&] { text->label->text = "345"; });
  same("text changed in a frame");
  inFrame([&] { panel->SetActive(false); });
  same("panel gone");
  back->order = 5;  // now in front of the card, changed between frames
  // The write to order is made outside a step, so it is announced here before DrawChanges relies
  // on the log.
  world_.MarkAllChanged();
  draw();
  same("order changed");
  text->Destroy();
  frames(1);
  same("text destroyed");
}

// Pictures are kept while they are shown, drawn lately or not, and dropped a while after they
// are gone, even when the frames since have drawn only what moved.
TEST_P(RenderTest, PicturesAreDroppedAWhileAfterTheyAreGoneAndKeptWhileShown) {
  // Static, so the lambda given to SetClock can read it without a capture. It outlives one run of
  // the test, hence the reset to 100 for each back end.
  static double clock = 0;
  clock = 100;
  std::map<std::string, int> made;
  engine::SoftwareRenderer renderer(192, 108, [&made](std::string_view name, float) {
    ++made[std::string(name)];
    engine::Image image;
    image.width = image.height = 4;
    image.rgba.assign(64, 255);
    return std::optional<engine::Image>(image);
  }, GetParam());
  renderer.Renderer()->SetClock([] { return clock; });
  auto picture = [&](const char* image, float x) {
    Node* n = engine::AddImage(Root(), image, {4, 4}, Color::White(), image);
    n->SetLocalPosition({x, 0, 0});
    return n;
  };
  picture("still", -6);
  Node* gone = picture("gone", 0);
  Node* moving = picture("moving", 6);
  renderer.Draw(world_);
  ASSERT_EQ(renderer.Renderer()->TextureCount(), 3u);

  gone->SetActive(false);
  world_.MarkAllChanged();
  renderer.DrawChanges(world_);
  for (int i = 1; i <= 50; ++i) {  // five seconds of motion alone
    clock += 0.1;
    // Flips between 0.5 and 0 so that the node really moves in each round.
    moving->SetLocalPosition({6, i % 2 * 0.5f, 0});
    ASSERT_FALSE(world_.Changes().IsAll());
    renderer.DrawChanges(world_);
  }
  EXPECT_EQ(renderer.Renderer()->TextureCount(), 3u) << "frames of motion alone drop nothing";
  world_.MarkAllChanged();  // as input does
  // Now the clock stands near 105 and everything counts as changed, which is when the unused
  // picture is let go. The one named still was not redrawn in between but is shown, so it stays.
  renderer.DrawChanges(world_);
  EXPECT_EQ(renderer.Renderer()->TextureCount(), 2u) << "the picture gone for five seconds is dropped";

  gone->SetActive(true);
  world_.MarkAllChanged();
  renderer.Draw(world_);
  EXPECT_EQ(made["gone"], 2) << "a dropped picture is made again when it shows";
  EXPECT_EQ(made["still"], 1) << "a picture shown all along is kept, though not drawn since the first frame";
  EXPECT_EQ(made["moving"], 1);
}

// GoogleTest appends these names to the test names, so they must be unique and hold only letters,
// digits and underscores.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  switch (info.param) {
    case Backend::OwnPixels: return "OwnPixels";
    case Backend::SdlCalls: return "SdlCalls";
    case Backend::SdlCallsKeptFrame: return "SdlCallsKeptFrame";
  }
  return "Unknown";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryBackend, RenderTest, ::testing::Values(Backend::OwnPixels, Backend::SdlCalls, Backend::SdlCallsKeptFrame),
                         BackendName);

namespace {

// Our own pixels need 32-bit RGB: a surface of another layout is drawn through SDL's calls.
TEST(RenderBackends, ASurfaceOurPixelsCannotWriteIsDrawnBySdl) {
  engine::WorldOptions options;
  options.screenWidth = 192;
  options.screenHeight = 108;
  engine::World world(options);
  world.RegisterScene("Test", [](engine::World&) { return std::make_unique<Node>("Test"); });
  world.LoadSceneNow("Test");
  engine::AddImage(*world.SceneRoot(), "quad", {4, 4}, Color::Rgb(0x123456));
  // In this format red sits in the low byte, the reverse of the order in the colours written here,
  // so 0x123456 is stored as 0x563412.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 192, 108, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr);
  {
    // The block ends this renderer's life before the SDL renderer and surface it was given are
    // destroyed.
    engine::SdlRenderer renderer(sdl, nullptr, surface);
    renderer.Draw(world);
  }
  // The pitch is in bytes, so row 54 is found on a byte pointer before the cast to 32-bit pixels.
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + 54 * surface->pitch);
  EXPECT_EQ(row[96] & 0xffffff, 0x563412u) << "red in the low byte";
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
