/*
 * Checks that the views of the top bar follow the player's record: the coin counter runs towards a
 * new amount over time, while the other views are read straight after a change. It also covers the
 * listeners left after a scene is replaced and the bar's place on a narrow window.
 */
#include <gtest/gtest.h>

#include "data/user_profile.h"
#include "flow/top_user_ui.h"
#include "flow_world.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

std::string Shown(const engine::Node* text) { return text->label->text; }

TEST(TopBar, TheCoinCounterCountsToEachNewAmount) {
  FlowWorld w;
  w.OpenIsland(1);
  UserMoney* money = UserMoney::Instance();
  EXPECT_EQ(Shown(money->txtMoney), "13.000");
  w.Data().AddMoney(1000);
  w.Seconds(0.45);
  EXPECT_EQ(Shown(money->txtMoney), "13.000") << "the count waits half a second";
  // Brings the time since the change to 1.05 seconds, past the half second of waiting but before
  // the count is done, so the text must lie between the two amounts.
  w.Seconds(0.6);
  const std::string midway = Shown(money->txtMoney);
  EXPECT_NE(midway, "13.000");
  EXPECT_NE(midway, "14.000");
  // A change while counting: the running count ends at its target and the next one starts there.
  w.Data().SubMoney(500);
  EXPECT_EQ(Shown(money->txtMoney), "14.000");
  // Long enough for the wait and the whole count down to 14.000 - 500.
  w.Seconds(1.6);
  EXPECT_EQ(Shown(money->txtMoney), "13.500");
}

TEST(TopBar, DiamondsNicknameAndStarsFollowTheRecord) {
  FlowWorld w;
  w.Won(1, 1, true, true);
  w.Won(1, 2, true);
  w.OpenIsland(1);
  auto* bar = TopUserUI::Instance();
  EXPECT_EQ(Shown(bar->FindInChildren<UserStar>()->txtStars), "5 Stars");
  w.Data().AddDiamond(2);
  // The record held 3 before the 2 were added.
  EXPECT_EQ(Shown(bar->FindInChildren<UserDiamond>()->txtDiamond), "5");
  w.Data().ChangeNickname("Ada");
  EXPECT_EQ(Shown(bar->FindInChildren<UserNickname>()->txtNickname), "Ada");
}

TEST(TopBar, ViewsOfAnEndedSceneStopListening) {
  FlowWorld w;
  w.OpenIsland(1);
  w.OpenIsland(1);  // the first map and its bar are gone with their scene
  const UserProfile& profile = *UserProfile::Instance();
  // One listener after two openings shows that the first bar took itself off the list; a second
  // would mean a destroyed view is still being called.
  EXPECT_EQ(profile.moneys.Count(), 1u);
  EXPECT_EQ(profile.diamonds.Count(), 1u);
  EXPECT_EQ(profile.nicknames.Count(), 2u) << "the name and the picture's letter";
  EXPECT_EQ(profile.avatars.Count(), 1u);
  w.Data().AddMoney(10);  // reaches only the bar on the screen
  w.Seconds(1.6);
  EXPECT_EQ(Shown(UserMoney::Instance()->txtMoney), "13.010");
}

}  // namespace

TEST(TopBar, OnAScreenNarrowerThanSixteenByNineEveryViewStaysOnIt) {
  FlowWorld w;
  w.World().SetScreenSize(1024, 768);
  w.OpenIsland(1);
  auto* bar = TopUserUI::Instance();
  // One view from the left, one from the middle and the money are sampled by position, not by box,
  // hence the margin of 40 pixels at the sides.
  const engine::Node* views[] = {bar->FindInChildren<UserAvatar>(), bar->FindInChildren<UserDiamond>(), UserMoney::Instance()};
  for (const engine::Node* view : views) {
    ASSERT_NE(view, nullptr);
    const engine::Vec2 at = w.World().WorldToScreen(view->WorldPosition());
    EXPECT_GT(at.x, 40) << view->Name();
    EXPECT_LT(at.x, 1024 - 40) << view->Name();
    EXPECT_GT(at.y, 0) << view->Name();
  }
}
