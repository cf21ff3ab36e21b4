/*
 * Opens the achievement dialog from the map and checks its tiles, detail view, icon badge and
 * avatar choice against a small fixture. The Screen helper owns the world, loads the achievements
 * and does the pressing, and the tests then read the nodes directly. Presses and taps are followed
 * by settling before nodes are read, and the badge is read after a further step. Choosing an
 * avatar is followed from the button through the user data to the top bar and the stored text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/achievement_dialog.h"
#include "achievements/achievement_helper.h"
#include "flow/flow_world.h"
#include "flow/icons.h"
#include "flow/top_user_ui.h"

namespace {

using namespace summit;
using testing_flow::FlowOptions;
using testing_flow::FlowWorld;

// The clock is fixed because the fixture holds one-day achievements: on 5 March "Today" can still
// count, while "Yesterday", dated 4 March, cannot.
FlowOptions AchievementContent() {
  return {.islands = 1,
          .now = "2024-03-05 10:00:00",
          .files = {{"Games/Configs/AchievementConfigs.json", "achievements/configs.json"},
                    {"Games/Configs/Languages/Localization_achievement.json", "achievements/texts.json"}}};
}

// The map of island 1 with the fixture's achievements aligned, as at start-up.
class Screen {
 public:
  // The world is built in the initializer list, so the fixture content is in place before OpenApp
  // aligns the achievements with it. Passing false leaves the list empty.
  explicit Screen(bool aligned = true) : w(AchievementContent()) {
    if (aligned) AchievementHelper::Instance()->OpenApp();
  }
  // Returns null when the map icon cannot be pressed, so callers assert on the result before using
  // it.
  AchievementDialog* Open() {
    if (!w.Press("achievements")) return nullptr;
    w.Settle();
    return w.Shown<AchievementDialog>();
  }
  // Tiles without info are skipped, and an identifier that no tile carries gives null.
  AchievenmentItem* Tile(AchievementDialog& dialog, const std::string& identifier) {
    for (AchievenmentItem* tile : dialog.achievenments) {
      if (tile->info && tile->info->identifier == identifier) return tile;
    }
    return nullptr;
  }
  // The tile is used unchecked, so the identifier must belong to a tile that is in the dialog now.
  void Tap(AchievementDialog& dialog, const std::string& identifier) {
    Tile(dialog, identifier)->Click();
    w.Settle();
  }
  // The cast gives null both when the node is missing and when it is not an Icon.
  Icon* AchievementIcon() { return dynamic_cast<Icon*>(w.World().SceneRoot()->FindDeep("IconAchievement")); }
  engine::Node* TopBarAvatar() { return TopUserUI::Instance()->panel->FindDeep("imgAvatar"); }

  FlowWorld w;
};

// Only for nodes that carry a label, since it is read without a check.
std::string Text(const engine::Node* node) { return node->label->text; }
bool Shown(const engine::Node* node) { return node->ActiveInHierarchy(); }

TEST(AchievementScreen, TilesComeInDisplayOrderLockedUntilCompleteWithBarsOnlyWhereTheyCount) {
  Screen s;
  AchievementDialog* dialog = s.Open();
  ASSERT_NE(dialog, nullptr) << "the map's icon opens it";
  std::vector<std::string> order;
  for (AchievenmentItem* tile : dialog->achievenments) order.push_back(tile->info->identifier);
  // Seven come from the fixture and twenty from the islands, a completion and a star achievement
  // for each of chapters 0 to 9.
  ASSERT_EQ(order.size(), 27u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 9),
            (std::vector<std::string>{"Quest 2", "Free", "Ask", "Yesterday", "Today", "Win 3", "Bad day", "Compeleted Chapter 0",
                                      "Compeleted Chapter 1"}))
      << "by OrderIndex, equal ones as stored";
  EXPECT_EQ(order.back(), "Collected All Stars In Chapter 9");

  // The field locked is compared with panelUnlock, which despite its name is visible while the
  // achievement is still incomplete.
  struct Case {
    const char* identifier;
    bool locked, bar;
  };
  // "Free" needs zero and is complete, so it has neither lock nor bar. "Yesterday" keeps its lock
  // but loses the bar, because its day is over and nothing can count towards it.
  for (auto c : {Case{"Quest 2", true, true}, Case{"Free", false, false}, Case{"Yesterday", true, false}, Case{"Today", true, true},
                 Case{"Compeleted Chapter 0", true, true}}) {
    AchievenmentItem* tile = s.Tile(*dialog, c.identifier);
    EXPECT_EQ(Shown(tile->panelUnlock), c.locked) << c.identifier;
    EXPECT_EQ(Shown(tile->progress), c.bar) << c.identifier;
  }
  EXPECT_EQ(s.Tile(*dialog, "Win 3")->AvaterImage->sprite->image, "Games/Images/Avatars/fox");
  EXPECT_EQ(s.Tile(*dialog, "Today")->AvaterImage->sprite->image, "Games/Images/Avatars/1")
      << "a picture the art does not draw leaves the tile's own";

  // The first achievement of the order is in the detail view.
  AchieventView& view = *dialog->achieventView;
  // Nothing has been tapped yet, so these texts show that opening the dialog selects "Quest 2",
  // the first tile, by itself.
  EXPECT_EQ(Text(view.AchievementTitle), "QUEST");
  EXPECT_EQ(Text(view.AchievementDescription), "Complete 2 Daily Quests");
  EXPECT_TRUE(Shown(view.progressGroup));
  EXPECT_EQ(Text(view.AchievementProgress), "0/2");
  EXPECT_FALSE(Shown(view.SelectButton));

  s.Tap(*dialog, "Yesterday");
  EXPECT_EQ(Text(view.AchievementDescription), "On Day Mon, 4 Mar 2024: Win 2 games");
  EXPECT_FALSE(Shown(view.progressGroup)) << "a one-day achievement on another day";
  EXPECT_FALSE(Shown(view.SelectButton));
  EXPECT_TRUE(Shown(view.AchievementLock));
}

TEST(AchievementScreen, TheIconsBadgeCountsCompleteAchievementsUntilTheyAreLookedAt) {
  Screen s;
  // One step lets the icon bring its badge up to date before it is read.
  s.w.Step();
  Icon* icon = s.AchievementIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(Shown(icon->panelNoti));
  // Of the 27 achievements only "Free" is complete: its count of 0 already meets its need of 0.
  EXPECT_EQ(Text(icon->txtValue), "1") << "the goal of zero is complete";
  AchievementDialog* dialog = s.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Shown(s.Tile(*dialog, "Free")->panelNew));
  EXPECT_FALSE(Shown(s.Tile(*dialog, "Quest 2")->panelNew));
  s.Tap(*dialog, "Free");
  EXPECT_FALSE(Shown(s.Tile(*dialog, "Free")->panelNew));
  // Looking at the tile changes only IsTips; the count stays 0.
  EXPECT_NE(s.w.StoredText().find(R"({"identifier":"Free","CurrentCount":0,"IsTips":true})"), std::string::npos)
      << "looked at, and stored";
  ASSERT_TRUE(s.w.Press("close"));
  s.w.Settle();
  // The badge is read from the icon found before the dialog opened, so it needs a fresh step after
  // closing.
  s.w.Step();
  EXPECT_FALSE(Shown(icon->panelNoti));
}

TEST(AchievementScreen, ChoosingACompleteAchievementsAvatarChangesTheTopBarAtOnceAndStoresIt) {
  Screen s;
  AchievementDialog* dialog = s.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(s.TopBarAvatar()->sprite->image, "Games/Images/Avatars/1");
  s.Tap(*dialog, "Win 3");
  EXPECT_FALSE(s.w.Press("select")) << "an incomplete achievement offers no choice";
  // Calling the handler directly goes past the hidden button and shows that the handler itself
  // keeps the avatar for an incomplete achievement.
  dialog->achieventView->ClickSellect();
  EXPECT_EQ(s.w.Data().GetUser().avatar, "1");

  s.Tap(*dialog, "Free");
  AchieventView& view = *dialog->achieventView;
  EXPECT_FALSE(Shown(view.progressGroup));
  EXPECT_FALSE(Shown(view.AchievementLock));
  ASSERT_TRUE(s.w.Press("select"));
  // The user data holds the bare name "cat", while the sprites hold the full path built from it.
  EXPECT_EQ(s.w.Data().GetUser().avatar, "cat");
  EXPECT_EQ(s.TopBarAvatar()->sprite->image, "Games/Images/Avatars/cat") << "at once";
  EXPECT_EQ(dialog->imgPlayerAvatar->sprite->image, "Games/Images/Avatars/cat");
  EXPECT_NE(s.w.StoredText().find("\"avatar\":\"cat\""), std::string::npos);
  EXPECT_EQ(Text(view.SelectButton->FindChild("Caption")), "YOUR AVATAR");
  EXPECT_TRUE(Shown(s.Tile(*dialog, "Free")->panelChosen));
  // The mark must follow the chosen avatar only, although "Win 3" was viewed earlier.
  EXPECT_FALSE(Shown(s.Tile(*dialog, "Win 3")->panelChosen));
}

TEST(AchievementScreen, WithoutAchievementsTheDetailViewSaysComingSoon) {
  Screen s(false);
  AchievementDialog* dialog = s.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->achievenments.empty());
  EXPECT_EQ(Text(dialog->achieventView->AchievementTitle), "COMING SOON");
  EXPECT_EQ(Text(dialog->achieventView->AchievementDescription), "Coming Soon");
  EXPECT_FALSE(Shown(dialog->achieventView->SelectButton));
}

TEST(AchievementScreen, ClosingDestroysTheTilesAndOpeningAgainListsEveryAchievementOnce) {
  Screen s;
  AchievementDialog* dialog = s.Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(s.w.Press("close"));
  s.w.Settle();
  // The old pointer can still be read here because closing keeps the dialog object and only
  // empties its list.
  EXPECT_TRUE(dialog->achievenments.empty());
  ASSERT_EQ(s.Open(), dialog) << "the dialog is kept and shown again";
  // Children may still list nodes that are already destroyed, so only the others are counted.
  // Tiles left over from the first opening would push the number above 27.
  size_t live = 0;
  for (const auto& child : dialog->panelAchievement->Children()) live += child->IsDestroyed() ? 0 : 1;
  EXPECT_EQ(dialog->achievenments.size(), 27u);
  EXPECT_EQ(live, 27u);
}

TEST(TopBarAvatar, AStoredNameThatIsNotOneOfTheGamesPicturesShowsTheDefault) {
  Screen s;
  // The rows share one screen and run in order. After "owl" is shown, "../owl" must bring back
  // picture 1, so a refused name cannot pass by leaving the previous picture in place. The last
  // row shows that a valid name still works after several refusals.
  for (auto [stored, shown] : std::vector<std::pair<std::string, std::string>>{
           {"owl", "owl"}, {"../owl", "1"}, {"/tmp/owl", "1"}, {"Avatars/owl", "1"}, {"", "1"}, {"nosuch", "1"}, {"4_4", "4_4"}}) {
    s.w.Data().ChangeAvatar(stored);
    EXPECT_EQ(s.TopBarAvatar()->sprite->image, "Games/Images/Avatars/" + shown) << "'" << stored << "'";
  }
}

}  // namespace
