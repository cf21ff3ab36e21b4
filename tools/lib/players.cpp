/*
 * Simulates whole games on a deal with players of differing skill. One shared loop holds the game
 * state, asks a chooser for an entry to take or -1 to draw, and records the moves until the desk
 * is clear or no state follows. The choosers see only the current state and test each take before
 * naming it, because the loop applies a pick unchecked.
 */
#include <algorithm>

#include "engine/random.h"
#include "lib/players.h"
#include "lib/solver_rules.h"

namespace content {

namespace {

using Mask = unsigned __int128;
using Rules = rules::Rules<Mask>;
using S = rules::State<Mask>;

using rules::LongestRun;
using rules::Opened;

// The entry whose take clears the most urgent open bomb, or -1.
int DefuseBomb(const Rules& rules, const S& s) {
  const int bomb = rules.MostUrgentBomb(s);
  if (bomb < 0) return -1;
  const auto card = static_cast<size_t>(rules.BombCard(bomb));
  if (rules.CanTake(s, card) && rules.Take(s, card)) return static_cast<int>(card);
  return -1;
}

// `choose` must name an entry whose `Take` succeeds: the pick is recorded even if the state comes
// back empty.
template <class Choose>
PlayResult Play(const Deal& deal, Choose choose) {
  PlayResult result;
  const Rules rules(deal);
  auto state = rules.Start();
  int run = 0;
  while (state && state->removed != rules.Full()) {
    const int pick = choose(rules, *state);
    if (pick >= 0) {
      state = rules.Take(*state, static_cast<size_t>(pick));
      result.moves.push_back(rules.CardOf(static_cast<size_t>(pick)));
      ++result.collected;
      ++run;
      continue;
    }
    state = rules.Draw(*state);
    // A failed draw ends the game before anything is recorded, and the empty state then counts as
    // not won.
    if (!state) break;
    result.moves.push_back(-1);
    result.runs.push_back(run);
    run = 0;
    ++result.draws;
  }
  // The last run has no draw to close it, so `runs` holds one more than `draws`: take, take, draw,
  // take gives {2, 1}.
  result.runs.push_back(run);
  result.won = state && state->removed == rules.Full();
  return result;
}

// The heuristic player's choice: the take that opens the longest run it can see, more cards
// opened breaking ties; an open bomb first. -1 when nothing fits.
int HeuristicChoice(const Rules& rules, const S& s, int lookahead) {
  // A bomb that can't be taken yet falls through to the ordinary choice.
  if (const int defuse = DefuseBomb(rules, s); defuse >= 0) return defuse;
  int pick = -1, bestRun = -1, bestOpens = -1;
  for (size_t i = 0; i < rules.Size(); ++i) {
    if (!rules.CanTake(s, i)) continue;
    const auto after = rules.Take(s, i);
    if (!after) continue;
    const int runLength = LongestRun(rules, *after, lookahead);
    const int opens = Opened(rules, s, *after);
    // Strict comparisons leave full ties with the lowest index.
    if (runLength > bestRun || (runLength == bestRun && opens > bestOpens)) {
      pick = static_cast<int>(i);
      bestRun = runLength;
      bestOpens = opens;
    }
  }
  return pick;
}

}  // namespace

PlayResult PlayHeuristic(const Deal& deal, int lookahead) {
  return Play(deal, [lookahead](const Rules& rules, const S& s) { return HeuristicChoice(rules, s, lookahead); });
}

PlayResult PlayCasual(const Deal& deal, uint64_t seed, CasualSlips slips) {
  engine::Random random(seed * 0x9E3779B97F4A7C15ull + 7);
  // Captured by reference, so one random sequence runs through the whole game.
  return Play(deal, [&random, slips](const Rules& rules, const S& s) {
    std::vector<int> fits;
    for (size_t i = 0; i < rules.Size(); ++i) {
      if (rules.CanTake(s, i) && rules.Take(s, i)) fits.push_back(static_cast<int>(i));
    }
    if (fits.empty()) return -1;
    // With 20 draws, index 19 is the last, so no match is missed there.
    const bool canDraw = s.DrawIndex() + 1 < rules.Draws();
    if (canDraw && random.Value() < slips.missedMatch) return -1;
    if (random.Value() < slips.otherCard) return fits[static_cast<size_t>(random.Range(0, static_cast<int>(fits.size())))];
    return HeuristicChoice(rules, s, kHeuristicLookahead);
  });
}

PlayResult PlayGreedy(const Deal& deal) {
  return Play(deal, [](const Rules& rules, const S& s) {
    for (size_t i = 0; i < rules.Size(); ++i) {
      if (rules.CanTake(s, i) && rules.Take(s, i)) return static_cast<int>(i);
    }
    return -1;
  });
}

}  // namespace content
