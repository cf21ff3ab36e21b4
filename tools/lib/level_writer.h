#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lib/layouts.h"

namespace content {

// One level of the content plan: its layout and draw pile, and where it lies on the map.
struct LevelPlan {
  int level = 0;
  std::string layout;
  nlohmann::json params = nlohmann::json::object();
  int handCount = 24;
  float maxScale = 1.0f;
  unsigned seed = 1;                  // face codes written into the file
  std::vector<int> faces;             // fixed face codes (lessons); otherwise drawn from `seed`
  std::vector<int> cardTypes;         // per slot, when some cards are not number cards
  int World() const { return level <= 20 ? 1 : (level - 1) / 20 + 1; }
};

// The level file text: ordered keys, two decimals, the same bytes for the same plan.
nlohmann::ordered_json LevelJson(const LevelPlan& plan, const std::vector<Slot>& slots, float scale);
// The economics record of a level: prices and streak tables that rise with the island.
nlohmann::ordered_json EconomicsJson(int level);

std::vector<LevelPlan> ReadPlan(const nlohmann::json& plan);
nlohmann::ordered_json WritePlan(const std::vector<LevelPlan>& plans);

}  // namespace content
