#include "lib/solver.h"

#include <algorithm>
#include <unordered_set>

namespace content {

int Rank(int code) { return (code - 1) % 13; }

bool Neighbours(int a, int b) { return a - b == 1 || b - a == 1 || (a == 12 && b == 0) || (a == 0 && b == 12); }

namespace {

using Mask = unsigned __int128;

struct Search {
  const Deal& deal;
  std::vector<Mask> blockers;  // per desk card, the cards that must be gone first
  Mask full = 0;

  explicit Search(const Deal& d) : deal(d) {
    for (size_t i = 0; i < deal.desk.size(); ++i) {
      Mask m = 0;
      for (int j : deal.desk[i].coveredBy) m |= Mask(1) << j;
      blockers.push_back(m);
      full |= Mask(1) << i;
    }
  }
  bool Free(Mask removed, size_t i) const {
    return !(removed >> i & 1) && (blockers[i] & ~removed) == 0;
  }
};

struct State {
  Mask removed;
  int top;  // rank of the collected pile's top
};

uint64_t Key(Mask removed, int drawIndex, int top) {
  // Mix the 128-bit mask down; the draw index and top rank go in the low bits.
  const uint64_t lo = static_cast<uint64_t>(removed), hi = static_cast<uint64_t>(removed >> 64);
  uint64_t h = lo * 0x9E3779B97F4A7C15ull ^ (hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  return (h << 11) ^ (static_cast<uint64_t>(drawIndex) << 4) ^ static_cast<uint64_t>(top);
}

}  // namespace

SolveResult Solve(const Deal& deal, uint64_t stateLimit) {
  SolveResult result;
  if (deal.desk.size() > 120 || deal.draw.empty()) {
    result.decided = deal.desk.empty();
    result.winnable = deal.desk.empty();
    result.draws = deal.desk.empty() ? 0 : -1;
    return result;
  }
  Search s(deal);
  std::unordered_set<uint64_t> seen;
  seen.reserve(1 << 16);
  std::vector<State> level{{0, Rank(deal.draw[0])}};
  for (int d = 0; d < static_cast<int>(deal.draw.size()); ++d) {
    // Every state reachable from this draw's states by collecting alone.
    std::vector<State> stack = level, reached;
    for (const State& st : level) seen.insert(Key(st.removed, d, st.top));
    while (!stack.empty()) {
      const State st = stack.back();
      stack.pop_back();
      reached.push_back(st);
      if (st.removed == s.full) {
        result.winnable = true;
        result.draws = d;
        result.states = seen.size();
        return result;
      }
      for (size_t i = 0; i < deal.desk.size(); ++i) {
        const int rank = Rank(deal.desk[i].code);
        if (!s.Free(st.removed, i) || !Neighbours(st.top, rank)) continue;
        const State next{st.removed | Mask(1) << i, rank};
        if (seen.insert(Key(next.removed, d, next.top)).second) stack.push_back(next);
      }
      if (seen.size() > stateLimit) {
        result.decided = false;
        result.states = seen.size();
        return result;
      }
    }
    if (d + 1 >= static_cast<int>(deal.draw.size())) break;
    // The next draw: the top becomes the drawn card whatever it was; equal masks merge.
    std::vector<State> next;
    const int drawn = Rank(deal.draw[static_cast<size_t>(d) + 1]);
    for (const State& st : reached) {
      if (seen.insert(Key(st.removed, d + 1, drawn)).second) next.push_back({st.removed, drawn});
    }
    level.swap(next);
  }
  result.states = seen.size();
  return result;
}

namespace {

// Length of the longest run of collections from this position, looking `depth` cards ahead.
int LongestRun(const Search& s, Mask removed, int top, int depth) {
  if (depth == 0) return 0;
  int best = 0;
  for (size_t i = 0; i < s.deal.desk.size(); ++i) {
    const int rank = Rank(s.deal.desk[i].code);
    if (!s.Free(removed, i) || !Neighbours(top, rank)) continue;
    best = std::max(best, 1 + LongestRun(s, removed | Mask(1) << i, rank, depth - 1));
    if (best == depth) break;
  }
  return best;
}

template <class Choose>
PlayResult Play(const Deal& deal, Choose choose) {
  PlayResult result;
  if (deal.draw.empty()) return result;
  Search s(deal);
  Mask removed = 0;
  int top = Rank(deal.draw[0]);
  size_t next = 1;
  int run = 0;
  while (removed != s.full) {
    const int pick = choose(s, removed, top);
    if (pick >= 0) {
      removed |= Mask(1) << pick;
      top = Rank(deal.desk[static_cast<size_t>(pick)].code);
      ++result.collected;
      ++run;
      continue;
    }
    if (next >= deal.draw.size()) break;
    result.runs.push_back(run);
    run = 0;
    top = Rank(deal.draw[next++]);
    ++result.draws;
  }
  result.runs.push_back(run);
  result.won = removed == s.full;
  return result;
}

}  // namespace

PlayResult PlayHeuristic(const Deal& deal, int lookahead) {
  return Play(deal, [lookahead](const Search& s, Mask removed, int top) {
    int pick = -1, bestRun = -1, bestOpens = -1;
    for (size_t i = 0; i < s.deal.desk.size(); ++i) {
      const int rank = Rank(s.deal.desk[i].code);
      if (!s.Free(removed, i) || !Neighbours(top, rank)) continue;
      const Mask after = removed | Mask(1) << i;
      const int runLength = LongestRun(s, after, rank, lookahead);
      int opens = 0;
      for (size_t j = 0; j < s.deal.desk.size(); ++j) opens += !s.Free(removed, j) && s.Free(after, j) ? 1 : 0;
      if (runLength > bestRun || (runLength == bestRun && opens > bestOpens)) {
        pick = static_cast<int>(i);
        bestRun = runLength;
        bestOpens = opens;
      }
    }
    return pick;
  });
}

PlayResult PlayGreedy(const Deal& deal) {
  return Play(deal, [](const Search& s, Mask removed, int top) {
    for (size_t i = 0; i < s.deal.desk.size(); ++i) {
      if (s.Free(removed, i) && Neighbours(top, Rank(s.deal.desk[i].code))) return static_cast<int>(i);
    }
    return -1;
  });
}

}  // namespace content
