/*
 * Finds desk faces for the lesson levels, whose draw piles are fixed. DesignLesson shuffles the
 * codes the pile leaves free, LessonDeal builds a deal from each candidate and LessonWorks tries
 * it with two players and the solver. The first candidate to pass is returned, one face per slot
 * in the caller's slot order.
 */
#include "lib/lessons.h"

#include <algorithm>
#include <set>

#include "engine/random.h"
#include "lib/game_deal.h"

namespace content {

namespace {
int Grades(const PlayResult& play) {
  int grades = 0;
  // Each run is divided by itself: runs of 4 and 6 give 0 + 1 = 1 grade, not 10 / 5 = 2.
  for (int run : play.runs) grades += run / 5;
  return grades;
}

bool UncoveredHasRank(const Deal& deal, int rank) {
  for (const auto& card : deal.desk) {
    if (card.coveredBy.empty() && Rank(card.code) == rank) return true;
  }
  return false;
}
}  // namespace

Deal LessonDeal(int level, const std::vector<Slot>& slots, float scale, const std::vector<int>& faces) {
  // The desk lists its cards layer by layer from the bottom, each layer from left to right; the
  // plain player's choices depend on that order, so the deal keeps it.
  std::vector<size_t> order(slots.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return slots[a].z != slots[b].z ? slots[a].z < slots[b].z : slots[a].x < slots[b].x;
  });
  std::vector<size_t> position(slots.size());
  // The inverse of `order`, needed because CoverGraph speaks of slots and the deal of desk places:
  // order {2, 0, 1} gives position {1, 2, 0}.
  for (size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
  Deal deal;
  const auto covers = CoverGraph(slots, scale);
  for (size_t i : order) {
    Deal::Card card{faces[i], {}};
    for (int j : covers[i]) card.coveredBy.push_back(static_cast<int>(position[static_cast<size_t>(j)]));
    deal.desk.push_back(card);
  }
  // Reversed, so the deal's first draw code is the pile's last one, which LessonWorks reads as the
  // front card.
  if (const auto* pile = LessonDrawPile(level)) deal.draw.assign(pile->rbegin(), pile->rend());
  return deal;
}

bool LessonWorks(int level, const Deal& deal) {
  const PlayResult greedy = PlayGreedy(deal), careful = PlayHeuristic(deal);
  const SolveResult best = Solve(deal);
  // Every level needs both players to win and the solver to find a win; the cases below add to
  // that.
  if (!greedy.won || !careful.won || !best.winnable) return false;
  switch (level) {
    case 0: return best.draws == 1 && greedy.draws == 1 && careful.draws == 1 && greedy.collected >= 3;
    case 1: {
      // Ranks are compared as plain numbers: a front card of rank 6 needs an uncovered 5 and an
      // uncovered 7 at the start.
      const int six = Rank(deal.draw.front());
      return UncoveredHasRank(deal, six - 1) && UncoveredHasRank(deal, six + 1) && greedy.draws >= 3 &&
             careful.draws >= 2;
    }
    case 2: return Grades(careful) >= 3 && Grades(greedy) >= 2;
    default: return true;
  }
}

std::optional<std::vector<int>> DesignLesson(int level, const std::vector<Slot>& slots, float scale, unsigned seed) {
  const auto* pile = LessonDrawPile(level);
  if (!pile) return std::nullopt;
  const std::set<int> used(pile->begin(), pile->end());
  std::vector<int> free;
  for (int code = 2; code <= 52; ++code) {  // a file code of 1 would be dealt at random
    if (!used.count(code)) free.push_back(code);
  }
  // Each slot takes its own code from outside the pile, so a pile of 20 different codes from 2 to
  // 52 leaves 31 and can serve at most 31 slots.
  if (free.size() < slots.size()) return std::nullopt;
  engine::Random random(seed);
  for (int attempt = 0; attempt < 200000; ++attempt) {
    // Each attempt shuffles on from the previous order, so a result depends on the seed and on all
    // attempts before it.
    for (size_t i = free.size() - 1; i > 0; --i) std::swap(free[i], free[static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1))]);
    std::vector<int> faces(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(slots.size()));
    if (LessonWorks(level, LessonDeal(level, slots, scale, faces))) return faces;
  }
  return std::nullopt;
}

}  // namespace content
