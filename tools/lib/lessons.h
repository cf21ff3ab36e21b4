#pragma once

#include <optional>
#include <vector>

#include "lib/layouts.h"
#include "lib/solver.h"

namespace content {

// What each lesson's desk must allow with the lesson's fixed draw pile:
// level 0: the player collects, gets stuck exactly once and then wins;
// level 1: the first card (a 6) finds 5s and 7s uncovered, and the player has to draw now and then;
// level 2: a careful player makes three runs of five and earns the combo star.
bool LessonWorks(int level, const Deal& deal);

// Face codes for a lesson's desk (entry order of `slots`) that make it work, drawn from the codes
// the draw pile does not use; none when no arrangement was found.
std::optional<std::vector<int>> DesignLesson(int level, const std::vector<Slot>& slots, float scale, unsigned seed);

// The deal a lesson's desk and fixed pile give, with the game's cover rule.
Deal LessonDeal(int level, const std::vector<Slot>& slots, float scale, const std::vector<int>& faces);

}  // namespace content
