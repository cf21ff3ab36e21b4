#pragma once

#include "data/pack_data.h"
#include "engine/node.h"

namespace summit {

// The free-play panel of the level detail dialog: the tickets held and the time left until
// midnight, counted down second by second.
class FreePlayUI : public engine::Node {
 public:
  FreePlayUI();
  engine::Node* panel = nullptr;
  engine::Node* txtTimeRemain = nullptr;
  engine::Node* txtTicket = nullptr;
  bool isRun = false;
  float timeRemain = 0;     // seconds until midnight when last set
  double untilMidnight = 0; // seconds, as counted down

  // Shown for any source but None.
  void UpdateFreePlay(const BoosterCommodity& booster, CommoditySource commodity);
};

}  // namespace summit
