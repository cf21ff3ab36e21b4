/*
 * Lays out the statistics dialog once, in the constructor, and refills it each time an island is
 * chosen. The constructor makes the arrows, a grid of cells from one table and the bar chart, and
 * keeps pointers to the nodes that change. Showing the dialog and tapping an arrow both end in
 * ShowIsland, which reads PlayStats again and rewrites the title, the figures and the bars. The
 * chosen island is the state that Step moves on from, with 0 standing for all islands together.
 */
#include "flow/stats_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/play_stats.h"
#include "data/user_data.h"
#include "shell/utils.h"

namespace summit {

namespace {
constexpr engine::Vec2 kPanel{1240, 980};
constexpr engine::Vec2 kCell{380, 112};
constexpr engine::Vec2 kChart{1020, 160};
constexpr float kChartY = -365;
const engine::Color kSoftText = engine::Color::Rgb(0xb9d3ee);
const engine::Color kWon = engine::Color::Rgb(0x4cbf5a);
const engine::Color kLost = engine::Color::Rgb(0xd9584a);

std::string Count(long long n) { return Utils::FormatMoneyDot(n, "."); }

// The grid's cells: a caption and how the figure is written.
struct Cell {
  const char* caption;
  std::string (*text)(const PlayFigures&);
};
// An entry's place in this table is what ties a caption to its figure: the constructor makes one
// value node per entry, and ShowIsland writes entry i into node i. Twelve entries fill four rows
// of three; a fifth row would be centred at 215 - 4 * 112 = -233 and cover the "Last 30 days" line
// at -255.
const Cell kCells[] = {
    {"Played", [](const PlayFigures& f) { return Count(f.played); }},
    {"Won", [](const PlayFigures& f) { return Count(f.won); }},
    {"Lost", [](const PlayFigures& f) { return Count(f.lost); }},
    {"Win rate", [](const PlayFigures& f) { return std::to_string(static_cast<int>(std::lround(f.winRate * 100))) + "%"; }},
    {"Win streak", [](const PlayFigures& f) { return Count(f.winStreak); }},
    {"Best streak", [](const PlayFigures& f) { return Count(f.bestWinStreak); }},
    {"Longest run", [](const PlayFigures& f) { return Count(f.longestRun); }},
    {"Cards drawn", [](const PlayFigures& f) { return Count(f.cardsDrawn); }},
    {"Undos", [](const PlayFigures& f) { return Count(f.undos); }},
    {"Boosters", [](const PlayFigures& f) { return Count(f.boosters); }},
    {"Coins earned", [](const PlayFigures& f) { return Count(f.coinsEarned); }},
    {"Coins spent", [](const PlayFigures& f) { return Count(f.coinsSpent); }},
};

void AddLegend(engine::Node& panel, const char* caption, engine::Color color, float x, float y) {
  engine::AddImage(panel, "imgLegend", {28, 28}, color)->SetLocalPosition({x, y, 0});
  engine::AddText(panel, "txtLegend", caption, 28, {120, 40}, kSoftText, engine::TextAlign::Left)->SetLocalPosition({x + 80, y, 0});
}
}  // namespace

StatsDialog::StatsDialog() : BaseDialog("StatsDialog", kPanel) {
  AddTitle("STATISTICS");
  AddCloseButton();
  // Which islands the figures are of, between the arrows.
  txtIsland = engine::AddText(*panel, "txtIsland", "", 40, {500, 60}, kSoftText);
  txtIsland->SetLocalPosition({0, 335, 0});
  auto* previous = AddButton("btPrevious", "previous", "", {-330, 335}, {90, 76});
  engine::AddImage(*previous, "icon", {48, 48}, engine::Color::White(), "ui/icon_back");
  previous->AddListener([this] { Step(-1); });
  auto* following = AddButton("btFollowing", "following", "", {330, 335}, {90, 76});
  // The back arrow is mirrored by a negative x scale, put on the icon alone so that the button
  // itself isn't flipped.
  engine::AddImage(*following, "icon", {48, 48}, engine::Color::White(), "ui/icon_back")->SetLocalScale({-1, 1, 1});
  following->AddListener([this] { Step(1); });

  for (size_t i = 0; i < std::size(kCells); ++i) {
    // Columns run -1, 0, 1 around the middle and rows go down from 215. Entry 7 has column 7 % 3 -
    // 1 = 0 and row 7 / 3 = 2, so it sits at x 0, y 215 - 224 = -9. The row must be divided as an
    // integer, before the cast.
    const float x = (static_cast<float>(i % 3) - 1) * kCell.x, y = 215 - static_cast<float>(i / 3) * kCell.y;
    auto* cell = engine::AddImage(*panel, "cell", {kCell.x - 20, kCell.y - 14}, engine::Color::Rgb(0x173049), "ui/panel");
    cell->sprite->cornerRadius = 20;
    cell->SetLocalPosition({x, y, 0});
    engine::AddText(*cell, "txtCaption", kCells[i].caption, 28, {kCell.x - 40, 36}, kSoftText)->SetLocalPosition({0, 22, 0});
    auto* value = engine::AddText(*cell, "txtValue", "0", 42, {kCell.x - 40, 50});
    value->label->bold = true;
    value->SetLocalPosition({0, -16, 0});
    values.push_back(value);
  }

  engine::AddText(*panel, "txtDays", "Last 30 days", 30, {400, 40}, kSoftText, engine::TextAlign::Left)->SetLocalPosition({-310, -255, 0});
  AddLegend(*panel, "Won", kWon, 200, -255);
  AddLegend(*panel, "Lost", kLost, 360, -255);
  chart = panel->AddNew<engine::BarChart>("chart", kChart, kWon, kLost);
  chart->SetLocalPosition({0, kChartY, 0});
  // The ends of the days' axis, under the base line.
  const float axis = kChartY - kChart.y / 2 - 24;
  // Positions are of centres, so a label 300 wide is moved in by 150 to bring its outer edge level
  // with the chart's end.
  engine::AddText(*panel, "txtOldest", "30 days ago", 24, {300, 32}, kSoftText, engine::TextAlign::Left)->SetLocalPosition({-kChart.x / 2 + 150, axis, 0});
  engine::AddText(*panel, "txtToday", "Today", 24, {300, 32}, kSoftText, engine::TextAlign::Right)->SetLocalPosition({kChart.x / 2 - 150, axis, 0});
}

void StatsDialog::OnShow(std::any shownWith) {
  BaseDialog::OnShow(std::move(shownWith));
  // Each showing starts again from all islands, whichever one was looked at last.
  ShowIsland(0);
}

void StatsDialog::Step(int by) {
  // The leading 0 puts all islands into the round and keeps the list from being empty, so the
  // remainder in the last line never divides by zero.
  std::vector<int> islands{0};
  for (int world : PlayStats::Instance()->Islands()) islands.push_back(world);
  auto at = std::find(islands.begin(), islands.end(), island_);
  const long n = static_cast<long>(islands.size());
  // An island that isn't in the list counts as place 0, so the step starts from all islands.
  const long i = at == islands.end() ? 0 : at - islands.begin();
  // In C++ the remainder of a negative number is negative, hence the added n. With four entries,
  // going back from place 0 gives -1 % 4 = -1, then 3, the last island.
  ShowIsland(islands[static_cast<size_t>(((i + by) % n + n) % n)]);
}

void StatsDialog::ShowIsland(int island) {
  island_ = island;
  PlayStats* stats = PlayStats::Instance();
  engine::SetText(txtIsland, island == 0 ? "All islands" : "Island " + std::to_string(island));
  const PlayFigures figures = island == 0 ? stats->Total() : stats->Island(island);
  for (size_t i = 0; i < values.size(); ++i) engine::SetText(values[i], kCells[i].text(figures));
  std::vector<PlayResult> shown;
  // Results are filtered before they are grouped, so the days count the chosen island's games
  // alone.
  for (const PlayResult& r : stats->Results()) {
    if (island == 0 || r.world == island) shown.push_back(r);
  }
  std::vector<std::pair<int, int>> bars;
  // Each pair is won, then lost, in the order of the two colours given to the chart.
  for (const DayResults& day : ResultsByDay(shown, NowTicks(), kDays)) bars.emplace_back(day.won, day.lost);
  chart->SetValues(bars);
}

}  // namespace summit
