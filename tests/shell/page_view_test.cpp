/*
 * Checks how `PageView` turns a scroll view into pages. `Build` sets up the scene and steps one
 * frame so that the view lays itself out; tests then drag through the pointer input or press
 * buttons, step frames until the glide ends, and compare page, position and dots. Horizontal
 * positions run negative, so page 2 of 800-unit pages rests at -1600. Speed and length of a drag
 * together decide where it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "shell/page_view.h"

namespace summit {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kPage = 800;  // viewport width in canvas units (8 world units)

// Four pages in an 800 × 400 view on a canvas, so 100 scroll units are one world unit; drags go
// through the real pointer path with world points.
class PageViewTest : public ::testing::Test {
 protected:
  PageViewTest() {
    engine::InstallLogging(false);
    engine::ClearLoggedLines();
    world_.RegisterScene("Pages", [](engine::World&) { return std::make_unique<engine::Node>("Pages"); });
    world_.LoadSceneNow("Pages");
  }
  // Undoes the constructor's logging setting so that it does not carry over into later tests.
  ~PageViewTest() override { engine::InstallLogging(true); }

  // The settings are made before the first step, because the layout in that frame uses them. The
  // pages are 700 wide in an 800 view, so a spacing of 800 can come only from the view's size.
  PageView& Build(bool horizontal = true, bool vertical = false, int pages = 4, int start = 0) {
    auto* canvas = world_.SceneRoot()->AddNew<engine::Canvas>();
    scroll_ = canvas->AddNew<engine::ScrollView>("Scroll", engine::Vec2{kPage, 400});
    scroll_->horizontal = horizontal;
    scroll_->vertical = vertical;
    for (int i = 0; i < pages; ++i) engine::AddImage(*scroll_->content, "page", {700, 300}, engine::Color::White());
    view_ = scroll_->AddNew<PageView>();
    view_->startingPage = start;
    dots_ = canvas->AddNew<engine::Node>("Dots");
    for (int i = 0; i < pages; ++i) engine::AddImage(*dots_, "dot", {20, 20}, engine::Color::White(), "ui/dot");
    view_->pageSelectionIcons = dots_;
    view_->unselectedPage = "ui/dot";
    view_->selectedPage = "ui/dot_on";
    world_.Step(kFrame);
    return *view_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Step(kFrame);
  }
  // Drags `units` along the page direction (negative: towards the following pages) over `seconds`.
  void Drag(float units, float seconds, bool vertical = false) {
    const engine::Vec2 from{0, 0};
    // The pointer works in world units: -300 scroll units become -3.
    const float w = units / engine::Canvas::kUnitsPerWorld;
    const engine::Vec2 to = vertical ? engine::Vec2{0, w} : engine::Vec2{w, 0};
    pointer_.Down(from);
    // One move per frame, so the length in seconds sets the speed: 0.1 s gives 6 moves. At least
    // two keep a very short drag from being a single jump.
    const int steps = std::max(2, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      pointer_.Move(from + (to - from) * t);
      world_.Step(kFrame);
    }
    pointer_.Up(to);
  }
  // Frames until the glide ends (at most ten seconds); returns how many it took.
  int Settle() {
    int n = 0;
    while (view_->IsSnapping() && n < 600) {
      world_.Step(kFrame);
      ++n;
    }
    return n;
  }
  float X() const { return scroll_->Position().x; }
  // One character per page, with a star for the selected dot: "..*." is page 2 of four.
  std::string SelectedDots() const {
    std::string s;
    for (auto& dot : dots_->Children()) s += dot->sprite->image == "ui/dot_on" ? '*' : '.';
    return s;
  }

  // Declared before `pointer_`, which is built from it.
  engine::World world_;
  engine::PointerInput pointer_{world_};
  engine::ScrollView* scroll_ = nullptr;
  PageView* view_ = nullptr;
  engine::Node* dots_ = nullptr;
};

TEST_F(PageViewTest, LaysPagesOutOneViewApartAndShowsTheStartingPageAtOnce) {
  PageView& view = Build(true, false, 4, 2);
  EXPECT_EQ(view.PageCount(), 4);
  EXPECT_EQ(view.CurrentPage(), 2);
  EXPECT_FLOAT_EQ(X(), -2 * kPage);
  EXPECT_FALSE(view.IsSnapping());
  EXPECT_EQ(SelectedDots(), "..*.");
  const float gap = scroll_->content->ChildAt(1)->LocalPosition().x - scroll_->content->ChildAt(0)->LocalPosition().x;
  EXPECT_FLOAT_EQ(gap, kPage);
  EXPECT_FLOAT_EQ(scroll_->contentSize.x, 4 * kPage);
}

TEST_F(PageViewTest, DragsEndOnAPageByTheSwipeRule) {
  struct Case {
    const char* name;
    float units, seconds;
    int from, page;
  };
  // Where the nearest page decides, it is the distance over 800, rounded: -1300 from page 0 is
  // 1.625 and gives page 2, and a slow -300 from page 1 is 1100 / 800 = 1.375 and goes back to 1.
  // Exactly half, 1200 / 800 = 1.5, keeps the lower page. A fast -300 covers the same distance but
  // turns the page.
  for (const Case& c : {Case{"fast short swipe left: the next page", -300, 0.1f, 1, 2},
                        Case{"fast short swipe right: the previous page", 300, 0.1f, 1, 0},
                        Case{"fast swipe under the distance: back to the page", -80, 0.1f, 1, 1},
                        Case{"fast swipe longer than a page: the nearest page", -1300, 0.2f, 0, 2},
                        Case{"slow long drag: the nearest page", -500, 0.6f, 1, 2},
                        Case{"slow drag under half a page: back to the page", -300, 0.6f, 1, 1},
                        Case{"slow drag of exactly half a page: the lower page", -400, 0.6f, 1, 1},
                        Case{"fast swipe past the last page stays on it", -300, 0.1f, 3, 3}}) {
    // A fresh scene for each case, so no canvas or glide of the case before receives the drag.
    world_.LoadSceneNow("Pages");
    PageView& view = Build(true, false, 4, c.from);
    Drag(c.units, c.seconds);
    Settle();
    EXPECT_EQ(view.CurrentPage(), c.page) << c.name;
    EXPECT_FLOAT_EQ(X(), -c.page * kPage) << c.name << ": the glide ends exactly on the page";
    EXPECT_FALSE(view.IsSnapping()) << c.name;
    // Leftover velocity would carry the content away from the page it has just reached.
    EXPECT_EQ(scroll_->velocity.x, 0) << c.name << ": the scroll view's own motion is stopped";
  }
}

TEST_F(PageViewTest, TheGlideCoversTheDistanceByTheDecelerationRate) {
  PageView& view = Build();
  view.NextScreen();
  world_.Step(kFrame);
  // One frame moves a sixth of the way at a rate of 10 (10 × 1/60).
  EXPECT_NEAR(X(), -kPage * 10 / 60, 0.5f);
  const int frames = Settle();
  // Each frame leaves five sixths of the distance, so after 20 frames about 21 of the 800 units
  // remain. The steps shrink without ever reaching zero by themselves, so the upper bound checks
  // that the glide is brought to an end.
  EXPECT_GT(frames, 20);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(SelectedDots(), ".*..");
}

TEST_F(PageViewTest, ButtonsStepOnePageAndStopAtTheEnds) {
  // Set up by hand because `Build` already steps a frame, and the buttons must be in place before
  // it.
  auto* canvas = world_.SceneRoot()->AddNew<engine::Canvas>();
  scroll_ = canvas->AddNew<engine::ScrollView>("Scroll", engine::Vec2{kPage, 400});
  scroll_->vertical = false;
  for (int i = 0; i < 3; ++i) engine::AddImage(*scroll_->content, "page", {700, 300}, engine::Color::White());
  view_ = scroll_->AddNew<PageView>();
  auto* prev = canvas->AddNew<engine::Button>("prev", "prev");
  auto* next = canvas->AddNew<engine::Button>("next", "next");
  view_->prevButton = prev;
  view_->nextButton = next;
  world_.Step(kFrame);
  prev->Click();
  Settle();
  EXPECT_EQ(view_->CurrentPage(), 0);
  // Four clicks with no frame between them: the content has not moved, yet the page goes 1, 2 and
  // stays at 2. A click therefore counts from the target page and not from the position on screen.
  for (int i = 0; i < 4; ++i) next->Click();
  Settle();
  EXPECT_EQ(view_->CurrentPage(), 2);
  prev->Click();
  Settle();
  EXPECT_EQ(view_->CurrentPage(), 1);
  EXPECT_FLOAT_EQ(X(), -kPage);
}

TEST_F(PageViewTest, AVerticalViewPagesDownwards) {
  PageView& view = Build(false, true, 3, 0);
  EXPECT_FALSE(view.IsHorizontal());
  Drag(300, 0.1f, true);  // content pushed up: the page below
  Settle();
  EXPECT_EQ(view.CurrentPage(), 1);
  // Vertical positions grow downwards through the pages, the opposite sign to horizontal ones, and
  // a page is the view's height of 400.
  EXPECT_FLOAT_EQ(scroll_->Position().y, 400);
}

TEST_F(PageViewTest, AnUnclearDirectionFallsBackToHorizontalWithAWarning) {
  PageView& view = Build(true, true);
  EXPECT_TRUE(view.IsHorizontal());
  const auto lines = engine::TakeLoggedLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Confusing setting of horizontal/vertical direction. Default set to horizontal."),
            lines.end());
}

TEST_F(PageViewTest, DotsNeedOnePerPage) {
  auto* canvas = world_.SceneRoot()->AddNew<engine::Canvas>();
  scroll_ = canvas->AddNew<engine::ScrollView>("Scroll", engine::Vec2{kPage, 400});
  scroll_->vertical = false;
  for (int i = 0; i < 3; ++i) engine::AddImage(*scroll_->content, "page", {700, 300}, engine::Color::White());
  view_ = scroll_->AddNew<PageView>();
  dots_ = canvas->AddNew<engine::Node>("Dots");
  // Two dots for three pages. The view then hides the whole row, as it could not mark the last
  // page.
  for (int i = 0; i < 2; ++i) engine::AddImage(*dots_, "dot", {20, 20}, engine::Color::White(), "ui/dot");
  view_->pageSelectionIcons = dots_;
  view_->unselectedPage = "ui/dot";
  view_->selectedPage = "ui/dot_on";
  world_.Step(kFrame);
  EXPECT_FALSE(view_->ShowsPageSelection());
  EXPECT_FALSE(dots_->ActiveSelf());
  const auto lines = engine::TakeLoggedLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Different count of pages and selection icons - will not show page selection"),
            lines.end());
}

TEST_F(PageViewTest, ANewDragStopsTheGlide) {
  PageView& view = Build(true, false, 4, 0);
  view.NextScreen();
  // After three frames more than half the way is still ahead, so the glide is surely running when
  // the finger comes down.
  Frames(3);
  ASSERT_TRUE(view.IsSnapping());
  pointer_.Down({0, 0});
  // Half a world unit, or 50 scroll units: enough to count as a drag, and the glide must let go at
  // once rather than pull against the finger.
  pointer_.Move({-0.5f, 0});
  EXPECT_FALSE(view.IsSnapping());
  pointer_.Up({-0.5f, 0});
  Settle();
}

}  // namespace
}  // namespace summit
