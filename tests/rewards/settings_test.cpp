/*
 * Drives the settings and the dialogs they lead to by pressing named buttons, on the map and in a
 * level. The fixture opens the settings from the top bar and reads opened addresses back from the
 * log. Results are checked where they land, such as the quit flag, the login manager, the volumes
 * and the stored text. Settle() between presses lets dialogs finish opening or closing, so that
 * the next press reaches the one meant.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/desk.h"
#include "engine/log.h"
#include "flow/flow_world.h"
#include "flow/level_complete_dialog.h"
#include "rewards/help_dialogs.h"
#include "rewards/rate_dialog.h"
#include "rewards/setting_dialog.h"
#include "services/facebook_manager.h"
#include "services/scripted_clients.h"
#include "shell/message_box.h"
#include "shell/notification.h"
#include "shell/sound_manager.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

class Settings : public ::testing::Test {
 protected:
  FlowWorld w{{.files = {{"Games/Configs/Addresses.json", "config/addresses.json"}}}};
  // This client answers a login within the call, so tests can read the new state on the next line.
  void SetUp() override { FacebookManager::Instance()->SetClient(std::make_unique<ScriptedLoginClient>(true)); }
  SettingDialog* Open() {
    EXPECT_TRUE(w.Press("settings"));
    w.Settle();
    return w.Shown<SettingDialog>();
  }
  std::string Opened() {
    std::string urls;
    // Taking the lines also removes them, so each call returns only what was opened since the
    // last. The searched text has 10 characters, which is why substr skips 10 to leave the
    // address.
    for (const auto& line : engine::TakeLoggedLines()) {
      if (auto at = line.find("OPEN URL: "); at != std::string::npos) urls += line.substr(at + 10) + "\n";
    }
    return urls;
  }
};

TEST_F(Settings, QuitOnTheMapEndsTheGameWithoutAsking) {
  Open();
  ASSERT_TRUE(w.Press("quit"));
  EXPECT_TRUE(w.World().QuitRequested());
  EXPECT_EQ(w.Message(), nullptr);
}

TEST_F(Settings, QuitInALevelAsksAndGivesTheLevelUp) {
  ASSERT_TRUE(w.PlayLevel(1, 3));
  SettingDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr) << "the top bar's picture opens the settings in a level";
  EXPECT_EQ(dialog->btQuit->FindChild("Caption")->label->text, "Quit level");
  ASSERT_TRUE(w.Press("quit"));
  ASSERT_NE(w.Message(), nullptr);
  EXPECT_EQ(w.Message()->title, "Quit the level");
  EXPECT_EQ(w.Message()->content, "Are you sure you want to quit level?");
  EXPECT_EQ(w.Shown<SettingDialog>(), nullptr) << "the settings close";
  w.Settle();
  // Refusing leaves the level running. The settings closed when the question came up, so they have
  // to be opened again for the second try.
  ASSERT_TRUE(w.Press("no"));
  w.Settle();
  EXPECT_TRUE(GameDesk::Instance()->IsPlaying);
  Open();
  ASSERT_TRUE(w.Press("quit"));
  w.Settle();
  ASSERT_TRUE(w.Press("yes"));
  w.Settle();
  // In a level, quitting ends that level as a loss and leaves the program running, unlike on the
  // map.
  EXPECT_FALSE(w.World().QuitRequested());
  auto* result = w.Shown<LevelCompleteDialog>();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->IsWin());
}

TEST_F(Settings, TheSignInButtonFollowsLoginsMadeElsewhereAndSignsOut) {
  SettingDialog* dialog = Open();
  EXPECT_EQ(dialog->txtFacebook->label->text, "Sign in");
  // Logs in through the manager and not the button, so the open dialog has to learn of it. Its
  // button then answers to logout instead of login, and the login press below finds nothing.
  FacebookManager::Instance()->LoginFacebook();
  EXPECT_EQ(dialog->txtFacebook->label->text, "Sign out");
  EXPECT_FALSE(w.Press("login"));
  ASSERT_TRUE(w.Press("logout"));
  ASSERT_NE(w.Message(), nullptr);
  EXPECT_EQ(w.Message()->type, MESSAGETYPE::YES_NO);
  w.Settle();
  // Only this answer signs the player out; pressing logout just asks.
  ASSERT_TRUE(w.Press("yes"));
  EXPECT_FALSE(FacebookManager::Instance()->IsLogin());
  EXPECT_EQ(dialog->txtFacebook->label->text, "Sign in");
  ASSERT_TRUE(w.Press("login"));
  EXPECT_TRUE(FacebookManager::Instance()->IsLogin());
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  // This logout comes after the closing, so the label keeps its old text. Reading it relies on the
  // dialog object outliving its closing.
  FacebookManager::Instance()->Logout();
  EXPECT_EQ(dialog->txtFacebook->label->text, "Sign out") << "a closed dialog listens no more";
}

TEST_F(Settings, TheSlidersSetTheVolumesThatAreKept) {
  SettingDialog* dialog = Open();
  EXPECT_FLOAT_EQ(dialog->sliderMusic->Value(), 1);
  // PointOf gives the place on the slider that stands for a value, so the tap does not depend on
  // the slider's size or position. The checks allow 0.01 either way.
  const engine::Vec3 quarter = dialog->sliderMusic->PointOf(0.25f);
  w.World().Tap({quarter.x, quarter.y});
  const engine::Vec3 half = dialog->sliderSound->PointOf(0.5f);
  w.World().Tap({half.x, half.y});
  EXPECT_NEAR(SoundManager::Instance()->volumeMusic, 0.25f, 0.01f);
  EXPECT_NEAR(SoundManager::Instance()->volumeSound, 0.5f, 0.01f);
  w.Settle();
  const auto stored = w.World().Prefs()->Get(SoundManager::kVolumeMusicKey);
  ASSERT_TRUE(stored);
  // Preferences hold text, so the volume is turned back into a number before it is compared.
  EXPECT_NEAR(std::stof(*stored), 0.25f, 0.01f);
}

TEST_F(Settings, HelpShowsAPageForEachTab) {
  Open();
  ASSERT_TRUE(w.Press("help"));
  w.Settle();
  auto* help = w.Shown<HelpDialog>();
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(HelpDialog::Pages().size(), 4u);
  // Each page carries the command of its own tab, and pressing it must bring up exactly that
  // page's text.
  for (const auto& page : HelpDialog::Pages()) {
    ASSERT_TRUE(w.Press(page.command)) << page.command;
    EXPECT_EQ(help->txtHelp->label->text, page.text);
    EXPECT_GT(std::string(page.text).size(), 100u) << page.tab;
  }
  // Ties a rule to the page at index 0 and another to the page at index 2, so reordering the pages
  // shows up here.
  EXPECT_NE(std::string(HelpDialog::Pages()[0].text).find("one rank above or below"), std::string::npos);
  EXPECT_NE(std::string(HelpDialog::Pages()[2].text).find("30 seconds"), std::string::npos);
}

TEST_F(Settings, ThePolicyAndTheRatingOpenTheirAddresses) {
  Open();
  // Drops the lines logged so far, so Opened() starts from this point.
  engine::ClearLoggedLines();
  ASSERT_TRUE(w.Press("policy"));
  EXPECT_EQ(Opened(), "https://policy.test/summit\n");
  ASSERT_TRUE(w.Press("rate"));
  w.Settle();
  ASSERT_NE(w.Shown<RateDialog>(), nullptr);
  // Putting it off closes the question, opens no address and leaves isRate unset, so the rating
  // can be opened again.
  ASSERT_TRUE(w.Press("later"));
  w.Settle();
  EXPECT_FALSE(w.Data().GetUser().isRate);
  EXPECT_EQ(Opened(), "");
  ASSERT_TRUE(w.Press("rate"));
  w.Settle();
  // The same command as the press before, but now the question is in front and its own button
  // takes it. Only this second press sets isRate and opens the address.
  ASSERT_TRUE(w.Press("rate"));
  w.Settle();
  EXPECT_TRUE(w.Data().GetUser().isRate);
  EXPECT_NE(w.StoredText().find("\"isRate\":true"), std::string::npos);
  EXPECT_EQ(Opened(), "https://store.test/summit\n");
  EXPECT_EQ(w.Shown<RateDialog>(), nullptr);
  EXPECT_NE(w.Shown<SettingDialog>(), nullptr);
}

TEST_F(Settings, SupportSendsTheMessageToTheMailProgram) {
  Open();
  ASSERT_TRUE(w.Press("support"));
  w.Settle();
  auto* support = w.Shown<SupportDialog>();
  ASSERT_NE(support, nullptr);
  engine::ClearLoggedLines();
  // With no text entered the dialog shows a hint, opens nothing and stays for another try.
  ASSERT_TRUE(w.Press("send"));
  EXPECT_EQ(support->txtProblem->label->text, "Write a few words first.");
  EXPECT_EQ(Opened(), "");
  support->inputSupport->SetText("My coins & stars vanished?");
  ASSERT_TRUE(w.Press("send"));
  EXPECT_EQ(Opened(), "mailto:help@support.test\n") << "the message is the player's: never logged";
  w.Settle();
  EXPECT_EQ(w.Shown<SupportDialog>(), nullptr);
  // The message travels inside an address, where a raw & would begin a new field and cut the text
  // short. So a space becomes %20, & becomes %26 and ? becomes %3F.
  EXPECT_EQ(SupportMail("mailto:a@b.test", "My coins & stars?"),
            "mailto:a@b.test?subject=Summit%20Solitaire&body=My%20coins%20%26%20stars%3F");
}

TEST_F(Settings, TheTrophiesButtonWaitsForItsScreenAndRowsStayCentred) {
  // Has to come before Open(), because the button's visibility is settled when the dialog opens.
  w.World().GetResources().RemoveTemplate(SettingDialog::kAchievement);  // a build without the screen
  SettingDialog* dialog = Open();
  EXPECT_FALSE(dialog->btAchievement->ActiveSelf());
  // With the trophies button hidden, these two lie at equal distances on either side of 0.
  EXPECT_FLOAT_EQ(dialog->btFacebook->LocalPosition().x, -dialog->FindDeep("btRate")->LocalPosition().x);
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  // The screen is registered between two openings, so the settings have to look for it again and
  // bring the button back.
  w.World().GetResources().RegisterTemplate(SettingDialog::kAchievement, [] { return std::make_unique<BaseDialog>("Trophies"); });
  Open();
  ASSERT_TRUE(w.Press("achievements"));
  w.Settle();
  // An exact list of one path: the settings are gone once the trophies show.
  EXPECT_EQ(w.ShownPaths(), std::vector<std::string>{SettingDialog::kAchievement});
}

TEST_F(Settings, AddedRowsStackBelowAndTheListScrolls) {
  SettingDialog* dialog = Open();
  const float before = dialog->scroll->contentSize.y;
  engine::Node* last = nullptr;
  for (int i = 0; i < 4; ++i) last = dialog->AddRow("rowExtra", 120);
  EXPECT_GT(dialog->scroll->contentSize.y, before);
  // y falls from the top of the list, so a row lies beyond the visible part when its y is less
  // than minus the viewport's height. Four added rows are enough to get there.
  EXPECT_LT(last->LocalPosition().y, -dialog->scroll->Viewport().y) << "past the list's height";
}

}  // namespace
