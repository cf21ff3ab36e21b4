#include "lib/solver.h"

#include <algorithm>
#include <cstdint>

#include "lib/solver_rules.h"

namespace content {

int Rank(int code) { return (code - 1) % 13; }

bool Neighbours(int a, int b) { return a - b == 1 || b - a == 1 || (a == 12 && b == 0) || (a == 0 && b == 12); }

namespace rules {
int TopOfDraw(int code) {
  switch (code) {
    case kWildDraw: return kWildTop;
    case kGoldenDraw: return kGoldenTop;
    case kBlankDraw: return kBlankTop;
    case kKeepDraw: return kKeepTop;
    default: return std::clamp(Rank(code), 0, 12);
  }
}
}  // namespace rules

namespace {

using rules::Rules;
using rules::State;

// The states of one search: an open-addressing set that stores each state whole, so two states
// never merge by accident.
template <class Mask>
class StateSet {
  using S = State<Mask>;

 public:
  void Clear() {
    if (++generation_ == 0) {  // the stamps wrapped: start them again
      std::fill(used_.begin(), used_.end(), 0u);
      generation_ = 1;
    }
    size_ = 0;
  }
  size_t Size() const { return size_; }
  bool Insert(const S& s) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    return Place(s);
  }

 private:
  static uint64_t Hash(const S& s) {
    const uint64_t lo = static_cast<uint64_t>(s.removed);
    uint64_t hi = 0;
    if constexpr (sizeof(Mask) > 8) hi = static_cast<uint64_t>(s.removed >> 64);
    uint64_t h = (lo ^ s.rest << 40 ^ s.rest >> 24) * 0x9E3779B97F4A7C15ull ^ (hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 31);
  }
  bool Place(const S& s) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(s) & mask;; i = (i + 1) & mask) {
      if (used_[i] != generation_) {
        used_[i] = generation_;
        slots_[i] = s;
        ++size_;
        return true;
      }
      if (slots_[i] == s) return false;
    }
  }
  void Grow() {
    std::vector<S> old;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (used_[i] == generation_) old.push_back(slots_[i]);
    }
    const size_t capacity = std::max<size_t>(1024, slots_.size() * 2);
    slots_.assign(capacity, S{});
    used_.assign(capacity, 0u);
    size_ = 0;
    for (const S& s : old) Place(s);
  }
  std::vector<S> slots_;
  std::vector<uint32_t> used_;  // the generation that filled the slot
  uint32_t generation_ = 1;
  size_t size_ = 0;
};

// Level by level of draws: every state reachable by takes alone from one level's states, then
// the next draw from each of them.
template <class Mask>
SolveResult SolveWith(const Rules<Mask>& rules, uint64_t stateLimit) {
  using S = State<Mask>;
  SolveResult result;
  const auto start = rules.Start();
  if (!start) return result;
  StateSet<Mask> seen, nextSeen;
  std::vector<S> level{*start};
  while (!level.empty()) {
    // A state of one level of draws never appears in another, so each level has its own set.
    std::vector<S> stack = level, reached;
    seen.Clear();
    for (const S& st : level) seen.Insert(st);
    while (!stack.empty()) {
      const S st = stack.back();
      stack.pop_back();
      reached.push_back(st);
      if (st.removed == rules.Full()) {
        result.winnable = true;
        result.draws = st.DrawIndex();  // the game draws by itself now and then, so not always `d`
        result.states += seen.Size();
        return result;
      }
      for (size_t i = 0; i < rules.Size(); ++i) {
        if (!rules.CanTake(st, i)) continue;
        const auto next = rules.Take(st, i);
        if (next && seen.Insert(*next)) stack.push_back(*next);
      }
      if (result.states + seen.Size() > stateLimit) {
        result.decided = false;
        result.states += seen.Size();
        return result;
      }
    }
    result.states += seen.Size();
    std::vector<S> next;
    nextSeen.Clear();
    for (const S& st : reached) {
      const auto drawn = rules.Draw(st);
      if (drawn && nextSeen.Insert(*drawn)) next.push_back(*drawn);
    }
    level.swap(next);
  }
  return result;
}

// Depth first, taking before drawing, every state visited once: decides big desks quickly when
// they can be won, without the promise of the fewest draws.
template <class Mask>
SolveResult DecideWith(const Rules<Mask>& rules, uint64_t stateLimit) {
  using S = State<Mask>;
  SolveResult result;
  result.fewest = false;
  const auto start = rules.Start();
  if (!start) return result;
  StateSet<Mask> seen;
  std::vector<S> stack{*start};
  seen.Insert(*start);
  while (!stack.empty()) {
    const S st = stack.back();
    stack.pop_back();
    if (st.removed == rules.Full()) {
      result.winnable = true;
      result.draws = st.DrawIndex();
      result.states = seen.Size();
      return result;
    }
    if (const auto drawn = rules.Draw(st); drawn && seen.Insert(*drawn)) stack.push_back(*drawn);  // tried last
    for (size_t i = 0; i < rules.Size(); ++i) {
      if (!rules.CanTake(st, i)) continue;
      const auto next = rules.Take(st, i);
      if (next && seen.Insert(*next)) stack.push_back(*next);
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
  const Rules<Mask> rules(deal);
  SolveResult fewest = SolveWith(rules, stateLimit / 4);
  if (fewest.decided) return fewest;
  SolveResult decided = DecideWith(rules, stateLimit);
  decided.states += fewest.states;
  return decided;
}

size_t EntryCount(const Deal& deal) {
  return deal.desk.size() + static_cast<size_t>(std::count_if(deal.desk.begin(), deal.desk.end(), [](const Deal::Card& c) { return c.rope; }));
}

}  // namespace

SolveResult Solve(const Deal& deal, uint64_t stateLimit) {
  const size_t entries = EntryCount(deal);
  if (deal.desk.empty() || deal.draw.empty() || entries > 128) {
    SolveResult result;
    result.decided = entries <= 128;
    result.winnable = deal.desk.empty();
    result.draws = deal.desk.empty() ? 0 : -1;
    return result;
  }
  return entries <= 64 ? SolveOrDecide<uint64_t>(deal, stateLimit) : SolveOrDecide<unsigned __int128>(deal, stateLimit);
}

}  // namespace content
