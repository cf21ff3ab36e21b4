/*
 * Tests the shell's smaller widgets in a bootstrapped world on the HOME scene: the map marker, the
 * table text, the log dialog and the on-screen log. The tests call a widget, step the world where
 * something moves, and then read positions, layers and label texts from its nodes. The two log
 * views have different sources, LogManager for the dialog and GameManager for the on-screen text.
 */
#include <gtest/gtest.h>

#include "app/bootstrap.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "shell/character_utility.h"
#include "shell/game_manager.h"
#include "shell/i_text.h"
#include "shell/log_dialog.h"
#include "shell/utils.h"

namespace summit {
namespace {

constexpr float kFrame = 1.0f / 60;

struct WidgetsTest : ::testing::Test {
  engine::World world{{SUMMIT_FIXTURES}};
  WidgetsTest() {
    app::Bootstrap(world);
    GameManager::Instance()->startup.handover = [] {};
    world.LoadSceneNow(SceneName::HOME);
    Seconds(0.1f);
  }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) world.Step(kFrame);
  }
};

TEST_F(WidgetsTest, TheMarkerJumpsToANewButtonAfterAPauseAndCallsBackOnArrival) {
  auto* marker = CharacterUtility::Instance();  // the island map's own marker
  auto* from = world.SceneRoot()->AddNew<engine::Node>("level1");
  auto* bg = from->AddNew<engine::Node>("bg");
  // An endless pulse on the child named "bg". The jump has to end it and also put the scale back
  // to 1, or the button would stay at whatever size it had reached.
  engine::tween::Scale(*bg, 1.3f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
  auto* to = world.SceneRoot()->AddNew<engine::Node>("level2");
  marker->SetCharacter({1, 1, 0}, from);
  EXPECT_EQ(marker->character->WorldPosition(), (engine::Vec3{1, 1, 0}));
  Seconds(0.2f);
  int arrived = 0;
  marker->Jump({5, 1, 0}, [&] { ++arrived; }, to);
  EXPECT_EQ(bg->LocalScale(), engine::Vec3::One()) << "the old button stops pulsing";
  EXPECT_EQ(marker->target, to);
  Seconds(0.15f);
  EXPECT_EQ(marker->character->WorldPosition().x, 1) << "a short pause first";
  // Now 0.7 s into the jump from x = 1 to x = 5, so the marker should be near the middle at 3. The
  // bounds of 2 and 4 leave room for easing.
  Seconds(0.55f);
  const engine::Vec3 mid = marker->character->WorldPosition();
  EXPECT_GT(mid.x, 2);
  EXPECT_LT(mid.x, 4);
  EXPECT_GT(mid.y, 1.5f) << "along an arc";
  EXPECT_EQ(arrived, 0);
  Seconds(0.6f);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(marker->character->WorldPosition().x, 5, 1e-4);
  EXPECT_EQ(marker->position, (engine::Vec3{1, 1, 0})) << "a jump does not move the remembered place";
  // SetCharacter stored {1, 1, 0} and the jump left it alone. The target therefore equals the
  // remembered place, and the callback runs inside the call, although the marker itself stands at
  // x = 5.
  marker->Jump({1, 1, 0}, [&] { ++arrived; }, from);
  EXPECT_EQ(arrived, 2) << "to the remembered place: at once";
}

TEST_F(WidgetsTest, ATableTextDrawsJustAboveTheSpriteItLabels) {
  auto* text = world.SceneRoot()->AddNew<IText>();
  text->SetText("+150");
  EXPECT_EQ(text->text(), "+150");
  EXPECT_EQ(text->outline, 1);
  text->SetLayer("Card", 40);
  EXPECT_EQ(text->meshValue->layer, engine::SortingLayer::Card);
  // The text goes one step above the order it is given, 40 + 1, so the sprite with order 40 does
  // not cover it.
  EXPECT_EQ(text->meshValue->order, 41);
  text->SetLayer("UI", 3);
  EXPECT_EQ(text->meshValue->layer, engine::SortingLayer::UI);
}

TEST_F(WidgetsTest, TheLogDialogShowsTheLogInAFieldThatGrowsAndClears) {
  auto* logs = LogManager::Instance();
  for (int i = 0; i < 40; ++i) logs->Log("line " + std::to_string(i));
  auto* dialog = GameManager::Instance()->OnShowDialog<LogDialog>(LogDialog::kPath);
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->txtLog->label->text.find("line 39"), std::string::npos);
  EXPECT_GT(dialog->scroll->contentSize.y, dialog->scroll->Viewport().y) << "forty lines are taller than the field";
  // The label's box is as tall as the scrolled content, so the whole text can be reached by
  // scrolling.
  EXPECT_NEAR(dialog->txtLog->label->box.y, dialog->scroll->contentSize.y, 1e-3);
  dialog->OnCickClear();
  EXPECT_EQ(logs->getLog(), "");
  EXPECT_EQ(dialog->txtLog->label->text, "");
  // Without text the content shrinks to the height of the viewport, not to zero.
  EXPECT_FLOAT_EQ(dialog->scroll->contentSize.y, dialog->scroll->Viewport().y);
}

TEST_F(WidgetsTest, TheLogDialogKeepsToTheNewestLinesOfALongLog) {
  auto* logs = LogManager::Instance();
  for (int i = 0; i < 1000; ++i) logs->Log("entry " + std::to_string(i));
  auto* dialog = GameManager::Instance()->OnShowDialog<LogDialog>(LogDialog::kPath);
  const std::string& shown = dialog->txtLog->label->text;
  // A search from the back that starts at 0 can match only at the beginning, so this tests for a
  // prefix. Of 1000 entries the newest 300 are shown, which leaves 700 earlier ones, numbers 0 to
  // 699.
  EXPECT_EQ(shown.rfind("(700 earlier lines)\n", 0), 0u);
  EXPECT_EQ(shown.find("entry 699\n"), std::string::npos);
  EXPECT_NE(shown.find("entry 999"), std::string::npos);
}

TEST_F(WidgetsTest, TheOnScreenLogFollowsTheSwitchAndItsClearButtonEmptiesIt) {
  auto* gm = GameManager::Instance();
  auto* view = DebugLogView::Instance();
  // Logged while the switch is off. The text is still collected and appears once isLog is set.
  gm->Log("Facebook:Login Facebook Success");
  // Refresh is called by hand after each change, so the test needs no steps of the world.
  view->Refresh();
  engine::Node* canvas = view->FindChild("DebugLog");
  EXPECT_FALSE(canvas->ActiveSelf());
  gm->isLog = true;
  view->Refresh();
  ASSERT_TRUE(canvas->ActiveSelf());
  engine::Node* text = canvas->FindChild("logMessage");
  EXPECT_EQ(text->label->text, "Facebook:Login Facebook Success\n");
  // 2 * 1080 / 50 = 43.2.
  EXPECT_FLOAT_EQ(text->label->fontSize, 2.0f * 1080 / 50) << "2 × screen height / 50 pixels at 1080 lines";
  EXPECT_EQ(text->label->color, engine::Color::Rgb(0xff2020));
  auto* clear = engine::FindPressable(*canvas, "clear-log");
  ASSERT_NE(clear, nullptr);
  const engine::Vec3 corner = clear->WorldPosition();
  EXPECT_NEAR(corner.x, -world.CameraHalfWidth() + 0.5f, 1e-3) << "at the top left corner";
  EXPECT_NEAR(corner.y, engine::World::kCameraHalfHeight - 0.15f, 1e-3);
  // The button empties the GameManager's own message, not just the label on the screen.
  clear->Click();
  EXPECT_EQ(gm->logMessage, "");
  gm->isLog = false;
  view->Refresh();
  EXPECT_FALSE(canvas->ActiveSelf());
}

}  // namespace
}  // namespace summit
