/*
 * Drives the engine's input, widgets and frame pacing: a PointerInput feeds presses, moves and
 * releases into a World, and the tests read back clicks, text, scroll positions and the wait times
 * a FramePacer gives. Time passes only when a test steps the world or hands the pacer a time in
 * seconds. Pointer positions are in world units, 100 canvas units to one, with the origin at the
 * middle of the canvas.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/frame_pacing.h"
#include "engine/input.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class InputTest : public ::testing::Test {
 protected:
  // The scene must be registered before it is loaded, and loaded before SceneRoot has a place for
  // the canvas. The canvas lives in the scene tree, so the fixture keeps a plain pointer and does
  // not delete it.
  InputTest() {
    world_.RegisterScene("Test", [](World&) { return std::make_unique<Node>("Test"); });
    world_.LoadSceneNow("Test");
    canvas_ = world_.SceneRoot()->AddNew<Canvas>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Step(kFrame);
  }
  World world_;
  Canvas* canvas_ = nullptr;
  // Declared after world_ because it is built from it: members are constructed in this order and
  // destroyed in reverse.
  PointerInput pointer_{world_};
};

TEST_F(InputTest, AButtonClicksWhenReleasedOverItAndShowsItselfPressedMeanwhile) {
  auto* button = canvas_->AddNew<Button>("ok", "ok", Vec2{200, 100});
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  // The button covers x from -1 to 1 and y from -0.5 to 0.5, so both this press and the release at
  // 0.6, 0.1 are on it.
  pointer_.Down({0.5f, 0});
  EXPECT_LT(button->tint.r, 1.0f) << "pressed buttons are drawn darker";
  EXPECT_EQ(clicks, 0) << "a button waits for the release";
  pointer_.Up({0.6f, 0.1f});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(button->tint.r, 1.0f);
  pointer_.Down({0, 0});
  pointer_.Up({5, 0});  // released away from it: no click
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  pointer_.Down({0, 0});
  pointer_.Up({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, APressOutsideTheInterfaceTapsTheTableAtOnce) {
  auto* card = world_.SceneRoot()->AddNew<Node>("card");
  card->collider = BoxCollider{};
  int taps = 0;
  world_.AddTapHandler(card, [&](const std::vector<Node*>& hits) { taps += hits.size() == 1 && hits[0] == card; });
  pointer_.Down({0.2f, 0.2f});
  EXPECT_EQ(taps, 1);
  pointer_.Up({0.2f, 0.2f});
  EXPECT_EQ(taps, 1);
}

TEST_F(InputTest, ADragOnAScrollViewScrollsInsteadOfClickingAndGlidesToARest) {
  auto* scroll = canvas_->AddNew<ScrollView>("scroll", Vec2{400, 400});
  scroll->vertical = false;
  // The view shows 400 of 2000 units, so the position can run from 0 to 400 - 2000 = -1600.
  scroll->contentSize = {2000, 400};
  auto* button = scroll->content->AddNew<Button>("item", "item", Vec2{200, 200});
  button->SetLocalPosition({200, -200, 0});
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  pointer_.Down({0, 0});
  // Six moves of half a world unit pull the content 3 units left, which is -300 on the canvas.
  // Stepping a frame after each spreads the drag over time, and the glide checked below carries on
  // from it.
  for (int i = 1; i <= 6; ++i) {
    pointer_.Move({-0.5f * static_cast<float>(i), 0});
    Frames(1);
  }
  pointer_.Up({-3, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(button->tint.r, 1.0f) << "a drag releases the pressed look";
  EXPECT_FLOAT_EQ(scroll->Position().x, -300);
  EXPECT_TRUE(world_.NeedsFrames()) << "it glides on";
  Frames(600);
  EXPECT_LT(scroll->Position().x, -300);
  EXPECT_GE(scroll->Position().x, -1600) << "never past the end of the content";
  EXPECT_FALSE(world_.NeedsFrames()) << "at rest it asks for no more frames";
}

TEST_F(InputTest, AnInputFieldTakesTextWhileFocused) {
  auto* field = canvas_->AddNew<InputField>("name", Vec2{600, 100}, "Your name");
  field->characterLimit = 5;
  std::string ended;
  field->onEndEdit = [&](const std::string& text) { ended = text; };
  pointer_.Down({0, 0});
  pointer_.Up({0, 0});
  ASSERT_TRUE(field->IsFocused());
  // Six characters against a limit of 5, so the exclamation mark is cut. Counting UTF-8 bytes
  // would cut one letter earlier, since the accented one takes two.
  field->Insert("h\u00e9llo!");  // one accented letter is one character
  EXPECT_EQ(field->text, "h\u00e9llo");
  field->Backspace();
  field->Backspace();
  EXPECT_EQ(field->text, "h\u00e9l");
  field->Backspace();
  EXPECT_EQ(field->text, "h\u00e9");
  // Both bytes of the accented letter go with one key; removing a single byte would leave broken
  // UTF-8.
  field->Backspace();
  EXPECT_EQ(field->text, "h");
  field->Insert("a\nb");
  EXPECT_EQ(field->text, "hab");
  pointer_.Down({5, 3});  // elsewhere
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, "hab");
}

TEST_F(InputTest, ASuggestedTextGoesWithTheFirstKeyUnlessTheFieldIsTapped) {
  auto* field = canvas_->AddNew<InputField>("name", Vec2{600, 100});
  // Without a tap the marked Guest is replaced by Ana; a tap clears the mark, and the text is
  // added at the end. SetText starts the second pass afresh.
  for (bool tap : {false, true}) {
    field->SetText("Guest");
    field->Focus();
    field->SelectAll();
    EXPECT_TRUE(field->IsSelected());
    if (tap) {
      pointer_.Down({0, 0});
      pointer_.Up({0, 0});
    }
    field->Insert("Ana");
    EXPECT_EQ(field->text, tap ? "GuestAna" : "Ana");
  }
  field->SelectAll();
  field->Backspace();
  EXPECT_EQ(field->text, "") << "a key that erases takes the whole suggestion";
  field->SelectAll();
  EXPECT_FALSE(field->IsSelected()) << "nothing to mark";
}

TEST_F(InputTest, AFieldDestroyedWhileFocusedLetsGoOfTheKeyboard) {
  auto* field = canvas_->AddNew<InputField>("name", Vec2{600, 100});
  field->Focus();
  field->Destroy();
  Frames(1);
  // Focused is static and outlives the field, so a pointer left there would dangle.
  EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(InputTest, APressedButtonDestroyedBeforeTheReleaseIsForgotten) {
  auto* button = canvas_->AddNew<Button>("ok", "ok", Vec2{200, 100});
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  pointer_.Down({0, 0});
  // The pointer must drop its pressed button here, or the release below would reach a node that is
  // gone.
  button->Destroy();
  Frames(1);
  // A button built in its place afterwards was never pressed: the release clicks nothing.
  auto* next = canvas_->AddNew<Button>("next", "next", Vec2{200, 100});
  int nextClicks = 0;
  next->AddListener([&] { ++nextClicks; });
  pointer_.Up({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(nextClicks, 0);
  pointer_.Down({0, 0});
  pointer_.Up({0, 0});
  EXPECT_EQ(nextClicks, 1) << "and the pointer works as before";
}

TEST_F(InputTest, ASliderTakesTheValueUnderATapOrADragAlongItsTrack) {
  // 400 canvas units wide: 4 world units from x = -2 to x = 2.
  auto* slider = canvas_->AddNew<Slider>("volume", Vec2{400, 20});
  std::vector<float> changes;
  int releases = 0;
  slider->onValueChanged = [&](float v) { changes.push_back(v); };
  slider->onRelease = [&](float) { ++releases; };
  // The value is the share of the track to the left of the pointer: (1 + 2) / 4 = 0.75, and at x =
  // -1 it is 0.25.
  pointer_.Down({1, 0});
  pointer_.Up({1, 0});
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  world_.Tap({-1, 0.1f});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f) << "the driver's taps reach it too";
  pointer_.Down({-1, 0});
  pointer_.Move({-3, 0});
  EXPECT_FLOAT_EQ(slider->Value(), 0) << "held to the track's ends";
  pointer_.Move({0, 0});
  pointer_.Up({0, 0});
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-4f);
  // Two taps and one drag make three releases. The four changes are 0.75, 0.25, 0 and 0.5;
  // pressing at -1 again gives 0.25, which is no change.
  EXPECT_EQ(releases, 3);
  EXPECT_EQ(changes.size(), 4u);
  slider->SetValue(0.9f);
  EXPECT_EQ(changes.size(), 4u) << "setting it is not a change by the player";
  EXPECT_NEAR(slider->PointOf(0.9f).x, 1.6f, 1e-4f);
}

TEST_F(InputTest, ThePacerWaitsForTheNextTimedEventOrForInput) {
  // A new node asks for a frame, so the canvas is started first; otherwise the pacer would not see
  // an idle world.
  Frames(1);
  FramePacer pacer(1.0 / 60);
  pacer.Stepped(100);
  EXPECT_LT(pacer.Timeout(world_, 100), 0) << "nothing pending: wait for input";
  EXPECT_FLOAT_EQ(pacer.StepTime(110), FramePacer::kMaxStep) << "a long wait for input does not jump the game ahead";

  bool fired = false;
  world_.SceneRoot()->Invoke("later", 3, [&] { fired = true; });
  // Timeouts count from the last step at 100: 3 seconds are left then, and 2 at 101.
  EXPECT_NEAR(pacer.Timeout(world_, 100), 3, 1e-6);
  EXPECT_NEAR(pacer.Timeout(world_, 101), 2, 1e-6);
  const float dt = pacer.StepTime(103);
  EXPECT_NEAR(dt, 3, 1e-5) << "the step after a timed wait covers the wait";
  world_.Step(dt);
  EXPECT_TRUE(fired);
}

TEST_F(InputTest, AnythingMovingAsksForFramesEvenEndlessLoops) {
  auto* pulse = canvas_->AddNew<Node>("pulse");
  EXPECT_TRUE(world_.NeedsFrames()) << "a new node starts on the next frame";
  Frames(1);
  EXPECT_FALSE(world_.NeedsFrames());
  tween::Scale(*pulse, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  EXPECT_TRUE(world_.NeedsFrames());
  EXPECT_FALSE(world_.HasPendingWork()) << "an endless loop does not keep the driver from settling";
  FramePacer pacer(1.0 / 60);
  pacer.Stepped(10);
  // 5 ms of the frame are used up, so about 11.7 ms remain. Once the frame is overdue the answer
  // is 0, as a negative one means waiting for input.
  EXPECT_NEAR(pacer.Timeout(world_, 10.005), 1.0 / 60 - 0.005, 1e-6);
  EXPECT_EQ(pacer.Timeout(world_, 10.1), 0);
}

// A node whose Update is of the given kind.
class Updater : public Node {
 public:
  explicit Updater(UpdateKind kind) : Node("updater") { EnableUpdate(true, kind); }
};

TEST_F(InputTest, DecorationMovesAtALowRateWhileThePlayerIsAboutThenStops) {
  auto* marker = canvas_->AddNew<Node>("marker");
  Frames(1);
  tween::LocalMoveY(*marker, 0.1f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetDecoration();
  EXPECT_FALSE(world_.NeedsFrames()) << "decoration alone asks for no frames at the full rate";
  EXPECT_TRUE(world_.HasDecoration());
  EXPECT_FALSE(world_.HasPendingWork());
  FramePacer pacer(1.0 / 60);
  pacer.Input(100);
  pacer.Stepped(100);
  EXPECT_NEAR(pacer.Timeout(world_, 100.02), FramePacer::kDecorationInterval - 0.02, 1e-9);
  // The cut-off lies between this step and the next, 29.85 and 29.95 seconds after the input at
  // 100.
  pacer.Stepped(129.85);
  EXPECT_NEAR(pacer.Timeout(world_, 129.85), FramePacer::kDecorationInterval, 1e-9) << "still within the time after input";
  pacer.Stepped(129.95);
  EXPECT_LT(pacer.Timeout(world_, 129.95), 0) << "thirty seconds without input: nothing until the next input";
  pacer.Input(200);
  EXPECT_EQ(pacer.Timeout(world_, 200), 0) << "input: the decoration moves again at once";
  EXPECT_LT(pacer.StepTime(200), 0.2f) << "from where it stopped, not jumping ahead";

  world_.Tweens().Clear();
  EXPECT_FALSE(world_.HasDecoration());
  auto* drift = canvas_->AddNew<Updater>(UpdateKind::Decoration);
  Frames(1);
  EXPECT_TRUE(world_.HasDecoration()) << "an update can be decoration too";
  // Enabling again replaces the kind, so one node serves to compare decoration, clock and ticking.
  drift->EnableUpdate(true, UpdateKind::Clock);
  EXPECT_FALSE(world_.HasDecoration());
  EXPECT_EQ(world_.SecondsUntilNextEvent(), std::numeric_limits<double>::infinity()) << "a clock needs no ticks of its own";
  drift->EnableUpdate(true, UpdateKind::Ticking);
  EXPECT_EQ(world_.SecondsUntilNextEvent(), World::kUpdateTickInterval);
}

TEST_F(InputTest, TheDrawHashFollowsWhatIsDrawn) {
  Node* quad = AddImage(*canvas_, "quad", {100, 100}, Color::White());
  Node* text = AddText(*canvas_, "text", "one", 40);
  const uint64_t first = DrawListHash(world_);
  Frames(3);
  EXPECT_EQ(DrawListHash(world_), first) << "standing still";
  quad->SetLocalPosition({1, 0, 0});
  const uint64_t moved = DrawListHash(world_);
  EXPECT_NE(moved, first);
  text->label->text = "two";
  EXPECT_NE(DrawListHash(world_), moved);
  text->label->text = "one";
  quad->SetLocalPosition({0, 0, 0});
  // Undoing both changes brings the first hash back, so it depends on what is shown now and not on
  // what happened before.
  EXPECT_EQ(DrawListHash(world_), first);
  quad->SetActive(false);
  EXPECT_NE(DrawListHash(world_), first);
}

}  // namespace
}  // namespace engine
