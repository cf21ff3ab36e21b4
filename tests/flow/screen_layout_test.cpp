/*
 * Measures the card table, the island map and the world chooser at a range of window sizes and
 * checks that their pieces are wholly visible and do not cover one another. BoxOf turns a node
 * into a world-space box; OffScreen and Overlap then work on those boxes alone, so no rendering is
 * involved. The table tests either build a new Table for a size or resize a running one, and the
 * left-handed tests flip the player's setting before or during a level. After a resize the world
 * is stepped once before anything is measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/totem.h"
#include "boosters/booster_buttons.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "flow/flow_world.h"
#include "flow/icons.h"
#include "flow/island.h"
#include "flow/map_scenes.h"
#include "flow/top_user_ui.h"
#include "flow/world_item.h"
#include "shell/player_settings.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::NoChances;
using testing_board::Table;

// Edges in world units, with y growing upward, so bottom is the smaller number. The box is
// axis-aligned even when the node it was taken from is turned.
struct Box {
  float left, right, bottom, top;
};

// The world box of what a node draws: its collider's (cards, the totem), else its picture's.
Box BoxOf(const engine::Node& node) {
  // A node with neither a collider nor a sprite keeps this zero size: its box shrinks to a point,
  // and the checks then test its position alone.
  engine::Vec2 half{0, 0};
  engine::Vec3 c = node.WorldPosition();
  const engine::Vec3 scale = node.WorldScale();
  if (node.collider) {
    const engine::OrientedBox box = engine::OrientedBox::OfCollider(node, true);
    // The collider's centre replaces the node's position, as the two may differ. For the reach
    // below, take half sizes 1 by 1.5 turned a quarter: axis 0 is (0, 1) and axis 1 is (-1, 0), so
    // the half width becomes 1.5 and the half height 1.
    c = box.center;
    // Turned cards reach as far as their corners do.
    half = {std::fabs(box.axis[0].x) * box.half.x + std::fabs(box.axis[1].x) * box.half.y,
            std::fabs(box.axis[0].y) * box.half.x + std::fabs(box.axis[1].y) * box.half.y};
  } else if (node.sprite) {
    // The sprite's size is unscaled, so the world scale brings it into the same units as the
    // camera. The node's turn plays no part in this branch.
    half = {node.sprite->size.x * scale.x / 2, node.sprite->size.y * scale.y / 2};
  }
  return {c.x - half.x, c.x + half.x, c.y - half.y, c.y + half.y};
}

// Everything a player needs on the card table: the desk, both piles, the totem, the top bar's
// pills, the streak bar and the hint button.
std::vector<const engine::Node*> Needed(Table& table) {
  // Raw pointers into the running scene: the tests build the list afresh for each check, since
  // cards leave the piles and scenes are replaced.
  std::vector<const engine::Node*> nodes;
  for (const BaseCard* card : table.Desk().Pokers) nodes.push_back(card);
  for (const BaseCard* card : table.Draw()) nodes.push_back(card);
  for (const BaseCard* card : table.Collected()) nodes.push_back(card);
  nodes.push_back(Totem::Instance());
  for (const auto& pill : TopUserUI::Instance()->panel->Children()) nodes.push_back(pill.get());
  // The frame is reached through the parent because it is a sibling of imgStreak, not a child of
  // it.
  nodes.push_back(table.Scene().imgStreak->Parent()->FindChild("imgStreakFrame"));
  nodes.push_back(table.Scene().HintButton);
  return nodes;
}

// What of `nodes` is not wholly on the screen, by name.
std::string OffScreen(engine::World& world, const std::vector<const engine::Node*>& nodes) {
  // The visible height is a constant and the width follows the window's shape, so it is asked of
  // the world at each call. The extra thousandth forgives float rounding on a piece that stands
  // flush with the edge.
  const float w = world.CameraHalfWidth() + 1e-3f, h = engine::World::kCameraHalfHeight + 1e-3f;
  std::string off;
  for (const engine::Node* node : nodes) {
    const Box b = BoxOf(*node);
    // Names are collected instead of stopping at the first miss, so one failure lists all the
    // pieces that stick out. An empty result means everything fits.
    if (b.left < -w || b.right > w || b.bottom < -h || b.top > h) off += node->Name() + " ";
  }
  return off;
}

// Whether two nodes' boxes overlap.
bool Overlap(const engine::Node& a, const engine::Node& b) {
  const Box p = BoxOf(a), q = BoxOf(b);
  // The comparisons are strict, so boxes that merely touch do not overlap: with one spanning 0 to
  // 1 and the other 1 to 2, the test 1 < 1 fails.
  return p.left < q.right && q.left < p.right && p.bottom < q.top && q.bottom < p.top;
}

// Width over height runs from about 0.97 (700 x 720) to 2.37 (2560 x 1080). Several entries share
// a shape at different sizes, which would expose a layout that depends on pixels rather than on
// proportions.
const std::vector<std::pair<int, int>> kScreens{{800, 600}, {700, 720}, {1000, 750}, {1024, 768}, {1280, 720},
                                                {2560, 1440}, {3840, 2160}, {2560, 1080}};

TEST(ScreenLayout, EverySizeShowsTheWholeTableAndTheDrawPileStaysClearOfTheTotem) {
  for (auto [width, height] : kScreens) {
    // A new table per size tests the layout made at start-up; the next test covers the one made on
    // a resize.
    Table table({.level = "board/three_peaks.json", .width = width, .height = height, .chances = NoChances()});
    ASSERT_TRUE(table.Play());
    EXPECT_EQ(OffScreen(table.World(), Needed(table)), "") << width << " x " << height;
    for (const BaseCard* card : table.Draw()) EXPECT_FALSE(Overlap(*card, *Totem::Instance())) << width << " x " << height;
    // Copied because OffScreen takes pointers to plain nodes, while the scene keeps the store
    // items under their own type.
    const std::vector<const engine::Node*> stores(table.Scene().StoreItems.begin(), table.Scene().StoreItems.end());
    EXPECT_EQ(OffScreen(table.World(), stores), "") << width << " x " << height;
    for (const engine::Node* store : stores) EXPECT_FALSE(Overlap(*store, *table.Top())) << width << " x " << height;
  }
}

TEST(ScreenLayout, AResizedWindowLaysTheTableOutAgain) {
  Table table({.level = "board/three_peaks.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  for (auto [width, height] : kScreens) {
    // The same table goes through all the sizes, so each layout starts from the one before it and
    // an offset left over from an earlier size would show up here.
    table.World().SetScreenSize(width, height);
    table.Step();
    EXPECT_EQ(OffScreen(table.World(), Needed(table)), "") << "resized to " << width << " x " << height;
    for (const BaseCard* card : table.Draw()) EXPECT_FALSE(Overlap(*card, *Totem::Instance())) << width << " x " << height;
  }
}

TEST(LeftHandedLayout, MirrorsThePilesTheTotemAndTheButtonsAndTapsFindThemThere) {
  Table table({.level = "board/open_card.json", .chances = NoChances()});
  // Set before Play, so the level is dealt straight into the mirrored layout.
  PlayerSettings::Instance()->SetLeftHanded(true);
  ASSERT_TRUE(table.Play({{0, Code(5)}}, {Code(4), Code(9), Code(9)}));
  // The two groups keep the names of their usual sides: _LeftHandGroup holds the draw pile and
  // _RightHandGroup the collected one, whichever side they stand on.
  auto& hand = table.Hand();
  EXPECT_GT(hand._LeftHandGroup->WorldPosition().x, 0) << "the draw pile on the right";
  EXPECT_LT(hand._RightHandGroup->WorldPosition().x, 0) << "the collected pile on the left";
  EXPECT_GT(Totem::Instance()->WorldPosition().x, hand._LeftHandGroup->WorldPosition().x) << "the totem beyond the draw pile";
  EXPECT_LT(table.Scene().HintButton->WorldPosition().x, 0);
  EXPECT_LT(table.Scene().UndoButton->WorldPosition().x, 0);
  // Later cards lie further left, so the last card, whose position is tapped below, is the
  // leftmost of the fan.
  for (size_t i = 1; i < table.Draw().size(); ++i) {
    EXPECT_GT(table.Draw()[i - 1]->WorldPosition().x, table.Draw()[i]->WorldPosition().x) << "the fan opens to the right";
  }

  // A tap where the draw pile was in the usual layout does nothing; where it is, it draws.
  const size_t before = table.Draw().size();
  const engine::Vec3 pile = table.Draw().back()->WorldPosition();
  // The layout is mirrored about x = 0, so negating x gives the place the pile has for a
  // right-handed player.
  table.World().Tap({-pile.x, pile.y});
  table.WaitReady();
  EXPECT_EQ(table.Draw().size(), before);
  table.World().Tap({pile.x, pile.y});
  table.WaitReady();
  // Fatal, because the undo below needs a draw to take back.
  ASSERT_EQ(table.Draw().size(), before - 1);

  // The undo button, where it now stands, takes the draw back.
  table.Settle(2);
  // Read after the table has settled, so the tap aims at where the button has come to rest.
  const engine::Vec3 undo = table.Scene().UndoButton->WorldPosition();
  table.World().Tap({undo.x, undo.y});
  table.WaitReady();
  EXPECT_EQ(table.Draw().size(), before);

  // The desk card taken with a tap; then the totem, on the right, takes it from the collected pile.
  table.TapCard(0);
  table.WaitReady();
  // Entry 0 on top shows that the desk card did reach the collected pile, which is where the totem
  // takes it from.
  EXPECT_EQ(table.Top()->entry, 0);
  const engine::Vec3 totem = Totem::Instance()->WorldPosition();
  table.World().Tap({totem.x, totem.y});
  table.WaitReady();
  EXPECT_TRUE(Totem::Instance()->IsCompleted);
}

TEST(LeftHandedLayout, SwitchingItOnDuringALevelMovesEverythingAtOnce) {
  Table table({.level = "board/three_peaks.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  const float drawX = table.Hand()._LeftHandGroup->WorldPosition().x;
  PlayerSettings::Instance()->SetLeftHanded(true);
  // No step is run between the setting and this reading, so the change has to move the groups
  // itself, not wait for the next frame. The new place must be the exact mirror image of the old
  // one.
  EXPECT_FLOAT_EQ(table.Hand()._LeftHandGroup->WorldPosition().x, -drawX);
  EXPECT_EQ(OffScreen(table.World(), Needed(table)), "");
  for (const BaseCard* card : table.Draw()) EXPECT_FALSE(Overlap(*card, *Totem::Instance()));
}

// The island map and the world chooser at every size: each level or island wholly on the screen,
// and each icon too, standing on none of them.
void ExpectMapLaidOut(testing_flow::FlowWorld& run, const std::vector<const engine::Node*>& places, const engine::Node& canvas) {
  for (auto [width, height] : kScreens) {
    run.World().SetScreenSize(width, height);
    run.Step();
    std::vector<const engine::Node*> icons;
    for (const auto& child : canvas.Children()) {
      // Looks at the canvas's direct children alone and leaves out inactive icons, which take up
      // no room on the screen.
      if (const auto* icon = dynamic_cast<const Icon*>(child.get()); icon && icon->ActiveSelf()) icons.push_back(icon);
    }
    // Without an icon the loops below would pass having checked nothing. A fatal failure here
    // leaves this helper, not the test that called it.
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(OffScreen(run.World(), places), "") << width << " x " << height;
    EXPECT_EQ(OffScreen(run.World(), icons), "") << width << " x " << height;
    for (const engine::Node* icon : icons) {
      for (const engine::Node* place : places) EXPECT_FALSE(Overlap(*icon, *place)) << icon->Name() << " at " << width << " x " << height;
    }
  }
}

TEST(ScreenLayout, EverySizeShowsTheWholeIslandPathAndChooserWithTheIconsClearOfThem) {
  testing_flow::FlowWorld run({.islands = 10});
  run.OpenIsland(1);
  auto* home = dynamic_cast<HomeScene*>(run.Manager().GetBaseScene());
  ASSERT_TRUE(home && home->island);
  std::vector<const engine::Node*> levels;
  // The background picture stands for the whole item when its box is measured.
  for (const LevelItem* item : home->island->levels) levels.push_back(item->bg);
  ExpectMapLaidOut(run, levels, *home->canvas);

  // The helper leaves the window at the last size of the list, 2560 x 1080, so an ordinary size is
  // restored before the button is pressed.
  run.World().SetScreenSize(1280, 720);
  ASSERT_TRUE(run.Press("home"));
  run.Settle();
  auto* chooser = dynamic_cast<IsLandScene*>(run.Manager().GetBaseScene());
  ASSERT_TRUE(chooser);
  std::vector<const engine::Node*> islands;
  for (const WorldItem* item : chooser->items) islands.push_back(item->bg);
  // Matches the ten islands the world was set up with, so a chooser that built too few cannot pass
  // unnoticed.
  ASSERT_EQ(islands.size(), 10u);
  ExpectMapLaidOut(run, islands, *chooser->canvas);
}

}  // namespace
