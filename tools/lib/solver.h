#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// A dealt level, as the game laid it out: every desk card with its face code and the desk cards
// lying on it, and the draw pile top first. `first` is the card the game turns over by itself when
// play begins (the first card of the draw pile).
struct Deal {
  struct Card {
    int code = 0;
    std::vector<int> coveredBy;  // indices of desk cards lying on this one
  };
  std::vector<Card> desk;
  std::vector<int> draw;  // face codes, the top (first turned) first
};

int Rank(int code);                   // 0 ace .. 12 king
bool Neighbours(int rankA, int rankB);  // one apart, king and ace included

struct SolveResult {
  bool decided = true;  // false when the search gave up at its state limit
  bool winnable = false;
  bool fewest = true;   // `draws` is the fewest possible (else only some winning way's)
  int draws = -1;       // draws after the first card, when winnable
  uint64_t states = 0;
};

// Complete search: explores every reachable state, level by level of draws, so the first win
// found uses the fewest draws. Desks too big for that within a quarter of the state limit are
// decided depth first instead, which finds a win quickly when there is one.
SolveResult Solve(const Deal& deal, uint64_t stateLimit = 8'000'000);

struct PlayResult {
  bool won = false;
  int draws = 0;
  int collected = 0;
  std::vector<int> runs;  // lengths of the runs of collected cards between draws
};

// A quick player that collects the card opening the longest run it can see, else draws.
PlayResult PlayHeuristic(const Deal& deal, int lookahead = 6);
// The plainest player: collects the first card that fits, else draws.
PlayResult PlayGreedy(const Deal& deal);

}  // namespace content
