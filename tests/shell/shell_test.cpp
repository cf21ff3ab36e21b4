/*
 * Drives the shell through whole worlds: singletons, cached dialogs, scene changes, banners,
 * message boxes and the start-up sequence. ShellTest bootstraps the app, registers two test
 * templates and loads the HOME scene, and its tests then call GameManager and step the world in
 * frames of a sixtieth of a second. Expected times are therefore frame counts, and nothing moves
 * between two steps. The last test builds its own world, because it needs the start-up hooks in
 * place before the LOADING scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/loading_scene.h"
#include "shell/message_box.h"
#include "shell/notification.h"

using namespace summit;

namespace {
constexpr float kFrame = 1.0f / 60;

// A dialog that records how it was shown. The base call comes first because the text is then read
// from data, not from the argument. The pointer form of any_cast gives null for another type, so a
// show without a string leaves lastData as it was.
class TestDialog : public BaseDialog {
 public:
  TestDialog() : BaseDialog("TestDialog") {}
  void OnShow(std::any shownWith) override {
    BaseDialog::OnShow(shownWith);
    ++shows;
    if (auto* text = std::any_cast<std::string>(&data)) lastData = *text;
  }
  int shows = 0;
  std::string lastData;
};

// inits is static and so outlives every instance and every test. Tests that check it set it to 0
// first.
class Counted : public MonoSingleton<Counted> {
 public:
  Counted() = default;
  void Init() override { ++inits; }
  static inline int inits = 0;
};

struct ShellTest : ::testing::Test {
  engine::World world{{SUMMIT_FIXTURES}};
  ShellTest() {
    app::Bootstrap(world);
    // An empty handover keeps the end of the start-up from doing anything in these tests.
    GameManager::Instance()->startup.handover = [] {};
    world.GetResources().RegisterTemplate("Test/Dialog", [] { return std::make_unique<TestDialog>(); });
    world.GetResources().RegisterTemplate("Test/NotADialog", [] { return std::make_unique<engine::Node>(); });
    world.LoadSceneNow(SceneName::HOME);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Adding a half before the cast rounds to the nearest frame: 0.2 s gives 12 frames, even if the
  // float product falls just short of 12.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  GameManager& gm() { return *GameManager::Instance(); }
};
}  // namespace

TEST_F(ShellTest, SingletonRegistersOnceAndItsSuccessorSkipsInit) {
  Counted::inits = 0;
  auto* first = world.SceneRoot()->AddNew<Counted>();
  EXPECT_EQ(Counted::Instance(), first);
  auto* second = world.SceneRoot()->AddNew<Counted>();
  // The duplicate is known as such as soon as it is added. The frame after that must neither make
  // it the instance nor run Init for it.
  EXPECT_TRUE(second->IsDuplicate());
  Frames(1);
  EXPECT_EQ(Counted::Instance(), first);
  EXPECT_EQ(Counted::inits, 1);
  world.LoadSceneNow(SceneName::ISLAND);  // the first one goes with its scene
  EXPECT_EQ(Counted::TryInstance(), nullptr);
  auto* next = world.SceneRoot()->AddNew<Counted>();
  EXPECT_EQ(Counted::Instance(), next);
  // Still 1 although the instance is new: Init belongs to the type's first registration, not to
  // each object.
  EXPECT_EQ(Counted::inits, 1);
  EXPECT_FALSE(Counted::isTemporaryInstance());
}

TEST_F(ShellTest, SingletonAskedForBeforeAnyExistsIsCreatedOnTheSpot) {
  Counted::inits = 0;
  Counted* made = Counted::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Counted::isTemporaryInstance());
  EXPECT_EQ(made->Name(), "Temp Instance of Counted");
  EXPECT_EQ(Counted::inits, 1);
}

TEST_F(ShellTest, ShowingAPathTwiceReusesTheDialogWithTheNewData) {
  auto* a = gm().OnShowDialog<TestDialog>("Test/Dialog", std::string("first"));
  ASSERT_NE(a, nullptr);
  auto* b = gm().OnShowDialog<TestDialog>("Test/Dialog", std::string("second"));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->shows, 2);
  EXPECT_EQ(a->lastData, "second");
  // The list of open dialogs gets an entry per show, while the cache holds one object per path.
  EXPECT_EQ(gm().Dialogs().size(), 2u);  // listed twice while open
  EXPECT_EQ(gm().CachedDialogCount(), 1u);
  EXPECT_EQ(gm().OnShowDialog<TestDialog>("Test/NotADialog"), nullptr);
  EXPECT_EQ(gm().OnShowDialog<TestDialog>("Test/Missing"), nullptr);
}

TEST_F(ShellTest, DialogGrowsOpenAndHidesAfterShrinking) {
  auto* dialog = gm().OnShowDialog<TestDialog>("Test/Dialog");
  EXPECT_EQ(dialog->panel->LocalScale().x, 0);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(dialog->panel->LocalScale().x, 1);
  // Hiding takes the dialog off the list at once, but the node stays active until it has shrunk,
  // so the list and ActiveSelf disagree for a moment.
  gm().OnHideDialog(dialog);
  EXPECT_TRUE(gm().Dialogs().empty());
  EXPECT_TRUE(dialog->ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_EQ(gm().OnShowDialog<TestDialog>("Test/Dialog"), dialog);  // still cached
}

TEST_F(ShellTest, DialogScaleFollowsScreensNarrowerThanWideScreen) {
  struct Case {
    int width, height;
    float scale;
  };
  // The scale is the screen's aspect over 16:9, capped at 1. 1600x1200 gives 1.333 / 1.778 = 0.75,
  // and 2340x1080 is wider than 16:9 and stays at 1.
  for (auto [width, height, scale] : {Case{1600, 1200, 0.75f}, Case{2340, 1080, 1}, Case{1920, 1080, 1}}) {
    world.SetScreenSize(width, height);
    auto* dialog = gm().OnShowDialog<TestDialog>("Test/Dialog");
    EXPECT_NEAR(dialog->TargetScale().x, scale, 1e-4) << width << "x" << height;
  }
}

TEST_F(ShellTest, SceneChangeDropsTheDialogsAndASecondRequestWithinASecondIsIgnored) {
  auto* before = gm().OnShowDialog<TestDialog>("Test/Dialog");
  gm().OnLoadScene(SceneName::ISLAND);
  Seconds(0.5f);
  // This comes 0.5 s after the first request and must be dropped, not queued. The later wait of 3
  // s would bring up CHAPTER if it had been kept.
  gm().OnLoadScene(SceneName::CHAPTER);
  EXPECT_EQ(world.SceneName(), SceneName::HOME);
  Seconds(1.0f);  // the curtain has closed after 1.5 s
  EXPECT_TRUE(gm().Dialogs().empty());
  Seconds(0.25f);  // 0.2 s later the scene loads in the background
  EXPECT_EQ(world.SceneName(), SceneName::ISLAND);
  Seconds(3);
  EXPECT_EQ(world.SceneName(), SceneName::ISLAND);
  auto* after = gm().OnShowDialog<TestDialog>("Test/Dialog");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->shows, 1);  // a new object in the new scene
  (void)before;
}

TEST_F(ShellTest, BannersShowFirstThenTheNewestWaitingText) {
  std::vector<std::string> shown;
  gm().ShowNotification("first");
  gm().ShowNotification("second");
  gm().ShowNotification("third");
  auto* banner = gm().GetNotification();
  ASSERT_NE(banner, nullptr);
  // Six seconds leave room for three banners of about 1.4 s each, the length BannerTimings checks.
  for (int i = 0; i < 6 * 60; ++i) {
    // Records a text when it changes, so each one is listed once however many frames it stays up.
    if (shown.empty() || shown.back() != banner->content) shown.push_back(banner->content);
    world.Step(kFrame);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "third", "second"}));
  EXPECT_FALSE(banner->IsRunning());
}

TEST_F(ShellTest, BannerTimings) {
  gm().ShowNotification("hello");
  auto* panel = gm().GetNotification()->panel;
  Seconds(0.2f);
  // The panel rests at y = 330 while shown and at 450 when away: 0.2 s in, 1 s held, 0.2 s out.
  EXPECT_FLOAT_EQ(panel->LocalPosition().y, 330);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(panel->LocalPosition().y, 330);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(panel->LocalPosition().y, 450);
  EXPECT_FALSE(gm().GetNotification()->IsRunning());
}

TEST_F(ShellTest, MessageBoxButtonsFollowItsTypeAndCancelNeverCallsBack) {
  int called = 0;
  MessageBox* box = gm().ShowMessageBox("Congratulations", "Unlock new pyramid!", MESSAGETYPE::OK, [&] { ++called; });
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->btnOk->ActiveSelf());
  EXPECT_FALSE(box->btnLeft->ActiveSelf());
  EXPECT_FALSE(box->btnRight->ActiveSelf());
  Seconds(0.3f);
  box->btnOk->Click();
  EXPECT_EQ(called, 1);
  Seconds(0.3f);
  EXPECT_FALSE(box->ActiveSelf());

  box = gm().ShowMessageBox("Quit?", MESSAGETYPE::YES_NO, [&] { ++called; });
  // The overload without a title has to leave an empty one, not the title of the earlier message.
  EXPECT_EQ(box->title, "");
  EXPECT_FALSE(box->btnOk->ActiveSelf());
  EXPECT_TRUE(box->btnLeft->ActiveSelf());
  EXPECT_TRUE(box->btnRight->ActiveSelf());
  box->OnClickCancel();
  Seconds(0.3f);
  EXPECT_EQ(called, 1);
}

TEST_F(ShellTest, AMessageOpenedFromAMessageCallbackStaysOpen) {
  // The second message opens while the first is being closed by its own button. The closing must
  // not take the new message down with it, which the full scale after a second confirms.
  gm().ShowMessageBox("first", MESSAGETYPE::OK, [&] { gm().ShowMessageBox("second", MESSAGETYPE::OK); });
  Seconds(0.3f);
  gm().ShownMessageBox()->OnClickOk();
  Seconds(1);
  ASSERT_NE(gm().ShownMessageBox(), nullptr);
  EXPECT_EQ(gm().ShownMessageBox()->content, "second");
  EXPECT_FLOAT_EQ(gm().ShownMessageBox()->panel->LocalScale().x, 1);
}

TEST(StartUp, ServicesOneFrameApartThenTheBarFillsInTwoSeconds) {
  engine::World world({SUMMIT_FIXTURES});
  app::Bootstrap(world);
  std::vector<std::pair<std::string, uint64_t>> calls;
  auto& hooks = GameManager::Instance()->startup;
  hooks.initSocialLogin = [&] { calls.push_back({"social", world.Frame()}); };
  hooks.initAnalytics = [&] { calls.push_back({"analytics", world.Frame()}); };
  hooks.sendAnalyticsLogin = [&] { calls.push_back({"login event", world.Frame()}); };
  hooks.initLeaderboard = [&] { calls.push_back({"leaderboard", world.Frame()}); };
  hooks.handover = [&] { calls.push_back({"handover", world.Frame()}); };
  world.LoadScene(SceneName::LOADING);
  world.Step(kFrame);  // frame 1: the scene is built
  auto* scene = dynamic_cast<LoadingScene*>(GameManager::Instance()->GetBaseScene());
  ASSERT_NE(scene, nullptr);
  // These are frames 2 to 7. The first service runs on frame 3 and the fourth on frame 6, one
  // frame apart.
  for (int i = 0; i < 6; ++i) world.Step(kFrame);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], (std::pair<std::string, uint64_t>{"social", 3}));
  EXPECT_EQ(calls[3], (std::pair<std::string, uint64_t>{"leaderboard", 6}));
  // isLoading is still false here, before the bar fills, and reads true once the bar is full, so
  // it marks the end of loading and not its progress.
  EXPECT_FALSE(scene->isLoading);
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  // 60 of 120 frames are half the bar, 50 on a scale of 100 and 0.5 as a fill amount. One frame
  // adds about 0.83, so the tolerance of 1 allows for a single frame of difference.
  EXPECT_NEAR(scene->loading, 50, 1);
  EXPECT_NEAR(scene->imgLoading->sprite->fillAmount, 0.5f, 0.01f);
  EXPECT_NEAR(scene->panelLight->LocalPosition().x, 275, 6);
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[4].first, "handover");
  EXPECT_TRUE(scene->isLoading);
  EXPECT_FALSE(scene->panelLight->ActiveSelf());
}
