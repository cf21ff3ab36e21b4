#pragma once

#include <any>
#include <vector>

#include "engine/widgets.h"
#include "shell/base_dialog.h"
#include "shell/settings_rows.h"

namespace summit {

// The player's statistics, for all islands or one at a time (the arrows), with the last thirty
// days' wins and losses as a bar chart.
class StatsDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = kStatsDialogPath;
  static constexpr int kDays = 30;
  StatsDialog();

  void OnShow(std::any data) override;
  // 0 for every island, else the island shown.
  int Island() const { return island_; }
  void ShowIsland(int island);
  void Step(int by);  // to the next (or previous) island with results, all islands among them

  engine::Node* txtIsland = nullptr;
  engine::BarChart* chart = nullptr;
  std::vector<engine::Node*> values;  // the figures, in the order of the grid

 private:
  int island_ = 0;
};

}  // namespace summit
