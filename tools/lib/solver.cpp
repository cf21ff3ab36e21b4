#include "lib/solver.h"

#include <algorithm>
#include <cstdint>

namespace content {

int Rank(int code) { return (code - 1) % 13; }

bool Neighbours(int a, int b) { return a - b == 1 || b - a == 1 || (a == 12 && b == 0) || (a == 0 && b == 12); }

namespace {

template <class Mask>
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

template <class Mask>
struct State {
  Mask removed;
  int top;  // rank of the collected pile's top
};

// The states of one level of draws: an open-addressing set that stores each state whole, so two
// states never merge by accident.
template <class Mask>
class StateSet {
  using State = content::State<Mask>;

 public:
  void Clear() {
    if (++generation_ == 0) {  // the stamps wrapped: start them again
      std::fill(used_.begin(), used_.end(), 0u);
      generation_ = 1;
    }
    size_ = 0;
  }
  size_t Size() const { return size_; }
  bool Insert(const State& s) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    return Place(s);
  }

 private:
  static uint64_t Hash(const State& s) {
    const uint64_t lo = static_cast<uint64_t>(s.removed);
    uint64_t hi = 0;
    if constexpr (sizeof(Mask) > 8) hi = static_cast<uint64_t>(s.removed >> 64);
    uint64_t h = (lo ^ static_cast<uint64_t>(s.top) << 59) * 0x9E3779B97F4A7C15ull ^ (hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 31);
  }
  bool Place(const State& s) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(s) & mask;; i = (i + 1) & mask) {
      if (used_[i] != generation_) {
        used_[i] = generation_;
        slots_[i] = s;
        ++size_;
        return true;
      }
      if (slots_[i].removed == s.removed && slots_[i].top == s.top) return false;
    }
  }
  void Grow() {
    std::vector<State> old;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (used_[i] == generation_) old.push_back(slots_[i]);
    }
    const size_t capacity = std::max<size_t>(1024, slots_.size() * 2);
    slots_.assign(capacity, State{});
    used_.assign(capacity, 0u);
    size_ = 0;
    for (const State& s : old) Place(s);
  }
  std::vector<State> slots_;
  std::vector<uint32_t> used_;  // the generation that filled the slot
  uint32_t generation_ = 1;
  size_t size_ = 0;
};

}  // namespace

namespace {
template <class Mask>
SolveResult SolveWith(const Deal& deal, uint64_t stateLimit) {
  using State = content::State<Mask>;
  SolveResult result;
  Search<Mask> s(deal);
  const size_t count = deal.desk.size();
  std::vector<int> ranks;
  for (const auto& card : deal.desk) ranks.push_back(std::clamp(Rank(card.code), 0, 12));
  const std::vector<Mask>& blockers = s.blockers;
  uint32_t neighbourRanks[13] = {};
  for (int a = 0; a < 13; ++a) {
    for (int b = 0; b < 13; ++b) neighbourRanks[a] |= Neighbours(a, b) ? 1u << b : 0u;
  }
  StateSet<Mask> seen, nextSeen;
  std::vector<State> level{{0, std::clamp(Rank(deal.draw[0]), 0, 12)}};
  for (int d = 0; d < static_cast<int>(deal.draw.size()); ++d) {
    // Every state reachable from this draw's states by collecting alone. A state of one level of
    // draws never appears in another, so each level has its own set.
    std::vector<State> stack = level, reached;
    seen.Clear();
    for (const State& st : level) seen.Insert(st);
    while (!stack.empty()) {
      const State st = stack.back();
      stack.pop_back();
      reached.push_back(st);
      if (st.removed == s.full) {
        result.winnable = true;
        result.draws = d;
        result.states += seen.Size();
        return result;
      }
      const uint32_t fits = neighbourRanks[static_cast<size_t>(st.top)];
      for (size_t i = 0; i < count; ++i) {
        if (!(fits >> ranks[i] & 1) || (st.removed >> i & 1) || (blockers[i] & ~st.removed)) continue;
        const State next{st.removed | Mask(1) << i, ranks[i]};
        if (seen.Insert(next)) stack.push_back(next);
      }
      if (result.states + seen.Size() > stateLimit) {
        result.decided = false;
        result.states += seen.Size();
        return result;
      }
    }
    result.states += seen.Size();
    if (d + 1 >= static_cast<int>(deal.draw.size())) break;
    // The next draw: the top becomes the drawn card whatever it was; equal masks merge.
    std::vector<State> next;
    const int drawn = std::clamp(Rank(deal.draw[static_cast<size_t>(d) + 1]), 0, 12);
    nextSeen.Clear();
    for (const State& st : reached) {
      if (nextSeen.Insert({st.removed, drawn})) next.push_back({st.removed, drawn});
    }
    level.swap(next);
  }
  return result;
}

// Depth first, collecting before drawing, every state visited once: decides big desks quickly when
// they can be won, without the promise of the fewest draws.
template <class Mask>
SolveResult DecideWith(const Deal& deal, uint64_t stateLimit) {
  using State = content::State<Mask>;  // `top` packs the draw index and the top rank
  SolveResult result;
  result.fewest = false;
  Search<Mask> s(deal);
  const int draws = static_cast<int>(deal.draw.size());
  auto pack = [](int drawIndex, int top) { return drawIndex * 13 + top; };
  StateSet<Mask> seen;
  std::vector<State> stack{{0, pack(0, std::clamp(Rank(deal.draw[0]), 0, 12))}};
  seen.Insert(stack.back());
  while (!stack.empty()) {
    const State st = stack.back();
    stack.pop_back();
    const int drawIndex = st.top / 13, top = st.top % 13;
    if (st.removed == s.full) {
      result.winnable = true;
      result.draws = drawIndex;
      result.states = seen.Size();
      return result;
    }
    if (drawIndex + 1 < draws) {  // pushed first, so it is tried last
      const State drawn{st.removed, pack(drawIndex + 1, std::clamp(Rank(deal.draw[static_cast<size_t>(drawIndex) + 1]), 0, 12))};
      if (seen.Insert(drawn)) stack.push_back(drawn);
    }
    for (size_t i = 0; i < deal.desk.size(); ++i) {
      const int rank = std::clamp(Rank(deal.desk[i].code), 0, 12);
      if (!s.Free(st.removed, i) || !Neighbours(top, rank)) continue;
      const State next{st.removed | Mask(1) << i, pack(drawIndex, rank)};
      if (seen.Insert(next)) stack.push_back(next);
    }
    if (seen.Size() > stateLimit) {
      result.decided = false;
      result.states = seen.Size();
      return result;
    }
  }
  result.states = seen.Size();
  return result;
}

template <class Mask>
SolveResult SolveOrDecide(const Deal& deal, uint64_t stateLimit) {
  SolveResult fewest = SolveWith<Mask>(deal, stateLimit / 4);
  if (fewest.decided) return fewest;
  SolveResult decided = DecideWith<Mask>(deal, stateLimit);
  decided.states += fewest.states;
  return decided;
}

}  // namespace

SolveResult Solve(const Deal& deal, uint64_t stateLimit) {
  if (deal.desk.empty() || deal.draw.empty() || deal.desk.size() > 128) {
    SolveResult result;
    result.decided = deal.desk.empty() || deal.desk.size() <= 128;
    result.winnable = deal.desk.empty();
    result.draws = deal.desk.empty() ? 0 : -1;
    return result;
  }
  return deal.desk.size() <= 64 ? SolveOrDecide<uint64_t>(deal, stateLimit) : SolveOrDecide<unsigned __int128>(deal, stateLimit);
}

namespace {

using Mask = unsigned __int128;

// Length of the longest run of collections from this position, looking `depth` cards ahead.
int LongestRun(const Search<Mask>& s, Mask removed, int top, int depth) {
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
  Search<Mask> s(deal);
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
  return Play(deal, [lookahead](const Search<Mask>& s, Mask removed, int top) {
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
  return Play(deal, [](const Search<Mask>& s, Mask removed, int top) {
    for (size_t i = 0; i < s.deal.desk.size(); ++i) {
      if (s.Free(removed, i) && Neighbours(top, Rank(s.deal.desk[i].code))) return static_cast<int>(i);
    }
    return -1;
  });
}

}  // namespace content
