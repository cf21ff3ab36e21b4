#pragma once

#include <map>
#include <string>
#include <vector>

#include "lib/level_writer.h"

namespace content {

inline constexpr int kLastPlannedLevel = 200;  // ten islands

// A desk a level can have: a layout family with parameters, its size and the scale it fits at.
struct Shape {
  std::string layout;
  nlohmann::json params;
  int cards = 0;
  float scale = 1;
  std::string Key() const { return layout + params.dump(); }
};
// Every shape of a family that lays out soundly and fits the view with its cards at a readable
// size, smallest first.
std::vector<Shape> FamilyShapes(const std::string& layout);

// The special cards and obstacles of a level from the kinds the type catalogue has introduced by
// then: an introduction level shows its new kind alone; afterwards each known kind turns up now
// and then, more of them on the later islands.
void AddSpecials(LevelPlan& plan, const std::map<std::string, int>& introductions);
// On every island from the sixth on, each known kind turns up at least once: a kind an island
// lacks joins its level with the fewest kinds.
void MixInEveryKind(std::vector<LevelPlan>& plans, const std::map<std::string, int>& introductions);

// The default plan of levels 0 to 200: the lessons' levels as `lessons` has them (levels 0 to 2),
// then a desk of its own for every level, growing over each island and from island to island,
// with the families each island brings. Draw piles and prices are left to the tuner.
std::vector<LevelPlan> DefaultPlan(const std::map<std::string, int>& introductions, const std::vector<LevelPlan>& lessons);

}  // namespace content
