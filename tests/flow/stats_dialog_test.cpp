/*
 * Feeds finished levels into PlayStats and checks the figures and the chart that the statistics
 * dialog makes of them, then tests the bar chart alone with plain numbers. The levels are recorded
 * before the dialog is opened, and its two buttons then step through the islands.
 */
#include <gtest/gtest.h>

#include "data/play_stats.h"
#include "engine/widgets.h"
#include "flow/stats_dialog.h"
#include "flow_world.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

std::string Text(const engine::Node* node) { return node && node->label ? node->label->text : "?"; }

// Records one finished level. The draws are counted between BeginLevel and FinishLevel so that
// they belong to it; the level number is 3 for world 1 and 23 for world 2.
void Played(int world, bool won, int draws) {
  auto* stats = PlayStats::Instance();
  stats->BeginLevel(ScheduleData(world, 0, 20 * (world - 1) + 3), 0);
  for (int i = 0; i < draws; ++i) PlayStats::CountDraw();
  stats->FinishLevel(won, won ? 1 : 0);
}

// A hidden part counts as height 0, since an empty part of a bar is deactivated.
float Height(const engine::Node* quad) { return quad->ActiveSelf() ? quad->sprite->size.y : 0; }

TEST(StatsDialog, ShowsTheFiguresOfAllIslandsOrOneAndTodaysBar) {
  FlowWorld w;
  Played(1, true, 4);
  Played(1, false, 1500);
  Played(2, true, 2);
  auto* dialog = w.Manager().OnShowDialog<StatsDialog>(StatsDialog::kPath);
  ASSERT_NE(dialog, nullptr);
  w.Settle(2);
  ASSERT_EQ(dialog->values.size(), 12u);
  EXPECT_EQ(Text(dialog->txtIsland), "All islands");
  EXPECT_EQ(Text(dialog->values[0]), "3");       // played
  // Two wins in three games is 66.7 percent, shown rounded. The draws below add up to 4 + 1500 + 2
  // = 1506.
  EXPECT_EQ(Text(dialog->values[3]), "67%");     // win rate
  EXPECT_EQ(Text(dialog->values[7]), "1.506");   // cards drawn, grouped
  ASSERT_EQ(dialog->chart->Count(), 30u);
  // The last of the 30 bars is today; bar 0, the oldest, stays empty because all three games were
  // played just now.
  const auto [won, lost] = dialog->chart->Bar(29);
  EXPECT_FLOAT_EQ(Height(won), 2 * Height(lost)) << "today: two wins over one loss";
  EXPECT_EQ(Height(dialog->chart->Bar(0).first), 0.0f);

  ASSERT_TRUE(w.Press("following"));
  EXPECT_EQ(Text(dialog->txtIsland), "Island 1");
  EXPECT_EQ(Text(dialog->values[0]), "2");
  ASSERT_TRUE(w.Press("following"));
  EXPECT_EQ(dialog->Island(), 2);
  EXPECT_EQ(Text(dialog->values[2]), "0");  // lost
  // Island 0 stands for all of them, and the choice runs in a ring of 0, 1, 2, so one step back
  // from 0 lands on 2.
  ASSERT_TRUE(w.Press("following"));
  EXPECT_EQ(dialog->Island(), 0) << "round to all islands";
  ASSERT_TRUE(w.Press("previous"));
  EXPECT_EQ(dialog->Island(), 2);
}

TEST(BarChart, BarsStackTheTwoSeriesAgainstTheLargestTotal) {
  FlowWorld w;
  auto* chart = w.World().SceneRoot()->AddNew<engine::BarChart>("chart", engine::Vec2{300, 100}, engine::Color::White(),
                                                                engine::Color::Rgb(0x202020));
  // The largest total, 4, fills the full height of 100, which makes one unit 25 high.
  chart->SetValues({{1, 1}, {4, 0}, {0, 0}});
  ASSERT_EQ(chart->Count(), 3u);
  EXPECT_FLOAT_EQ(Height(chart->Bar(1).first), 100);
  EXPECT_FLOAT_EQ(Height(chart->Bar(0).first), 25);
  EXPECT_FLOAT_EQ(chart->Bar(0).second->LocalPosition().y, chart->Bar(0).first->LocalPosition().y + 25) << "on top of the lower part";
  EXPECT_FALSE(chart->Bar(2).first->ActiveSelf());
  chart->SetValues({});
  EXPECT_EQ(chart->Count(), 0u);
}

}  // namespace
