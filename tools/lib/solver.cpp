#include "lib/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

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

// The index of the lowest entry in `m`, which is not empty.
template <class Mask>
int Lowest(Mask m) {
  if constexpr (sizeof(Mask) > 8) {
    const auto lo = static_cast<uint64_t>(m);
    return lo ? std::countr_zero(lo) : 64 + std::countr_zero(static_cast<uint64_t>(m >> 64));
  }
  return std::countr_zero(static_cast<uint64_t>(m));
}

using Counts = std::array<int16_t, 16>;  // by rank
using Lanes = int16_t __attribute__((vector_size(16)));

// What is left on the desk, counted the way the bound below needs it.
struct Tally {
  std::array<uint8_t, 26> numbers{};  // number cards that land on the pile, by colour × 13 + rank
  uint8_t spare = 0;                  // wild and golden cards, cobwebs and bombs
  uint8_t usingUp = 0;                // cobwebs and bombs
  std::array<uint8_t, 2> colours{};   // colour cards, by colour
};

// A bound from ranks alone. Within a run of takes every card lands on the one before it, a
// neighbour; so the cards of a set of ranks S with no two neighbours each land on a distinct
// neighbour of S: a desk card, a drawn card, the top, a wild card, or a card a cobweb or bomb
// lays bare again. When the desk holds more cards of S than all of those, the position is lost.
template <class Mask>
class RankBound {
 public:
  explicit RankBound(const Rules<Mask>& rules) {
    for (size_t i = 0; i < rules.Size(); ++i) parts_.push_back(PartOf(rules.EntryAt(i)));
    const int draws = rules.Draws();
    before_.assign(static_cast<size_t>(draws) + 1, {});
    for (int j = 0; j < draws; ++j) {
      auto counts = before_[static_cast<size_t>(j)];
      const int top = rules.DrawTop(j);
      if (top >= 0 && top <= 12) ++counts[static_cast<size_t>(top)];
      if (top == rules::kWildTop || top == rules::kGoldenTop) ++counts[13];
      before_[static_cast<size_t>(j) + 1] = counts;
    }
  }

  Tally Count(Mask left) const {
    Tally t;
    Change(t, left, 1);
    return t;
  }
  // Takes the entries of `gone` off the tally.
  void Remove(Tally& t, Mask gone) const { Change(t, gone, -1); }

  // Zero when the desk could still be cleared with at most `draws` more draws of the player, as
  // far as ranks tell; else at least how many more draws that would take (each draw brings one
  // neighbour at most).
  int Shortfall(const State<Mask>& s, const Tally& t, int draws) const {
    const int first = s.DrawIndex() + 1;
    // A colour card that takes nothing makes the game draw, and so does a cobweb or bomb taken
    // while the pile holds only the top.
    const int drawing = t.colours[0] + t.colours[1] + (s.Below() == rules::kEmpty ? t.usingUp : 0);
    const int last = std::max(first, std::min(static_cast<int>(before_.size()) - 1, first + draws + drawing));
    const auto& from = before_[static_cast<size_t>(first)];
    const auto& to = before_[static_cast<size_t>(last)];
    const bool black = t.colours[0] == 0, red = t.colours[1] == 0;  // else a colour card may take them
    Counts need{}, land{};
    int total = 0;
    for (size_t r = 0; r < 13; ++r) {
      const int16_t b = t.numbers[r], c = t.numbers[13 + r];
      need[r] = static_cast<int16_t>((black ? b : 0) + (red ? c : 0));
      land[r] = static_cast<int16_t>(b + c + to[r] - from[r]);
      total += need[r];
    }
    int spare = t.spare + to[13] - from[13];
    const int top = s.Top();
    if (top <= 12) ++land[static_cast<size_t>(top)];
    if (top == rules::kWildTop || top == rules::kGoldenTop) ++spare;
    if (total <= spare) return 0;
    return std::max(0, MostUnmet(need, land) - spare);
  }

 private:
  struct Part {
    uint8_t number = 26, spare = 0, usingUp = 0, colour = 2;
  };
  void Change(Tally& t, Mask entries, int by) const {
    for (; entries; entries &= entries - 1) {
      const Part& p = parts_[static_cast<size_t>(Lowest(entries))];
      if (p.number < 26) t.numbers[p.number] = static_cast<uint8_t>(t.numbers[p.number] + by);
      t.spare = static_cast<uint8_t>(t.spare + by * p.spare);
      t.usingUp = static_cast<uint8_t>(t.usingUp + by * p.usingUp);
      if (p.colour < 2) t.colours[p.colour] = static_cast<uint8_t>(t.colours[p.colour] + by);
    }
  }
  static Part PartOf(const rules::Entry& e) {
    Part p;
    if (e.card >= 0 || e.bomb) {
      p.spare = 1;  // lays the card below the top bare again
      p.usingUp = 1;
    } else if (e.kind == Kind::Number) {
      p.number = static_cast<uint8_t>(e.colour * 13 + e.rank);
    } else if (e.kind == Kind::Wild || e.kind == Kind::Golden) {
      p.spare = 1;
    } else if (e.kind == Kind::Colour) {
      p.colour = static_cast<uint8_t>(e.colour);
    }
    return p;
  }
  // The largest count of cards of S less their neighbours, over the sets S of ranks with no two
  // neighbours (around the circle: king and ace are neighbours), 0 for the empty set. Going round
  // from rank 1, the state is whether the last two ranks are in S; ranks 0 and 1 are fixed three
  // ways, one lane each, to close the circle. A rank without cards to take is never worth putting
  // in S.
  static int MostUnmet(const Counts& need, const Counts& land) {
    constexpr int16_t kNone = -10000;
    const int16_t in0 = need[0] > 0 ? 0 : kNone, in1 = need[1] > 0 ? 0 : kNone;  // lanes 1 and 2
    Lanes v00 = {0, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
    Lanes v01 = {kNone, kNone, in1, kNone, kNone, kNone, kNone, kNone};
    Lanes v10 = {kNone, in0, kNone, kNone, kNone, kNone, kNone, kNone};
    for (size_t r = 1; r < 12; ++r) {  // settles rank r, choosing whether rank r + 1 is in
      const Lanes n00 = Max(v00, v10 - land[r]), n01 = Max(v00, v10) - land[r];
      v10 = v01 + need[r];
      v00 = n00;
      v01 = need[r + 1] > 0 ? n01 : Lanes{} + kNone;
    }
    const Lanes rank0 = {0, need[0], static_cast<int16_t>(-land[0]), 0, 0, 0, 0, 0};  // rank 12 out of S
    const Lanes out12 = Max(v00 - Lanes{0, land[12], 0, 0, 0, 0, 0, 0}, v10 - land[12]) + rank0;
    const Lanes in12 = v01 + static_cast<int16_t>(need[12] - land[0]);  // not with rank 0 in
    return std::max({0, int{out12[0]}, int{out12[1]}, int{out12[2]}, int{in12[0]}, int{in12[2]}});
  }
  static Lanes Max(Lanes a, Lanes b) { return a > b ? a : b; }

  std::vector<Part> parts_;  // per entry
  std::vector<std::array<int, 14>> before_;  // per draw index, the draws before it by rank (13: wild)
};

// A 16-bit value for each state reached, kept in the unused top bits of `rest`: an open-addressing
// table that stores each state whole, so two states never merge by accident. A state may instead
// be filed by all but its draw index or all but its bombs' deadlines: the slot then holds one of
// the states that differ only in those, and a spare bit of `rest` marks the slot.
template <class Mask>
class StateTable {
  using S = State<Mask>;
  static constexpr uint64_t kKey = (uint64_t(1) << 48) - 1;  // the bits of `rest` a state uses
  static constexpr uint64_t kEmpty = kKey;                    // no state has all of them set
  static constexpr uint64_t kAnyIndex = uint64_t(1) << 39, kAnyDeadline = uint64_t(1) << 38;  // bits no state uses

 public:
  enum class File { Whole, AnyIndex, AnyDeadline };
  static constexpr uint16_t kNew = 0xFFFF;
  struct Slot {
    Mask removed = 0;
    uint64_t rest = kEmpty;
    S Held() const { return {removed, rest & kKey & ~(kAnyIndex | kAnyDeadline)}; }
    uint16_t Value() const { return static_cast<uint16_t>(rest >> 48); }
    void Keep(const S& s, uint16_t value) { rest = s.rest | (rest & (kAnyIndex | kAnyDeadline)) | static_cast<uint64_t>(value) << 48; }
  };

  size_t Size() const { return size_; }
  // The slot filed for `s`, made holding `s` with the value kNew when there is none.
  Slot& Get(const S& s, File file = File::Whole) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    const uint64_t key = file == File::AnyIndex      ? (s.rest & ~S::kIndexBits) | kAnyIndex
                         : file == File::AnyDeadline ? (s.rest & ~S::kDeadlineBits) | kAnyDeadline
                                                     : s.rest;
    Slot& slot = slots_[Place(s.removed, key)];
    if ((slot.rest & kKey) == kEmpty) {
      ++size_;
      slot.removed = s.removed;
      slot.rest = key;
      slot.Keep(s, kNew);
    }
    return slot;
  }

 private:
  size_t Place(Mask removed, uint64_t key) const {
    const uint64_t lo = static_cast<uint64_t>(removed);
    uint64_t hi = 0;
    if constexpr (sizeof(Mask) > 8) hi = static_cast<uint64_t>(removed >> 64);
    const uint64_t h = (lo ^ key << 40 ^ key >> 24) * 0x9E3779B97F4A7C15ull ^ (hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    const size_t mask = slots_.size() - 1;
    size_t i = (h ^ (h >> 31)) & mask;
    while ((slots_[i].rest & kKey) != kEmpty && !(slots_[i].removed == removed && KeyOf(slots_[i].rest) == key)) i = (i + 1) & mask;
    return i;
  }
  static uint64_t KeyOf(uint64_t rest) {
    const uint64_t loose = (rest & kAnyIndex ? S::kIndexBits : 0) | (rest & kAnyDeadline ? S::kDeadlineBits : 0);
    return rest & kKey & ~loose;
  }
  void Grow() {
    std::vector<Slot> old(std::max<size_t>(1024, slots_.size() * 2));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if ((slot.rest & kKey) != kEmpty) slots_[Place(slot.removed, KeyOf(slot.rest))] = slot;
    }
  }
  std::vector<Slot> slots_;
  size_t size_ = 0;
};

// Positions by the draws of the player needed to reach them: each is taken up once the round of
// that many draws, plus what the bound says it still needs, comes; so the first win taken up
// uses the fewest draws, and every position is searched once.
template <class Mask>
class Rounds {
  using S = State<Mask>;
  struct Item {
    S state;
    Tally tally;
    int draws;
  };
  // What the table keeps of a position: the fewest draws it was reached with (low byte) and the
  // round it waits for, or kSearched (high byte).
  static constexpr int kSearched = 0xFF;
  static int Draws(uint16_t seen) { return seen & 0xFF; }
  static int Status(uint16_t seen) { return seen >> 8; }
  static uint16_t Seen(int draws, int status) { return static_cast<uint16_t>(status << 8 | draws); }

 public:
  Rounds(const Rules<Mask>& rules, uint64_t stateLimit)
      : rules_(rules), bound_(rules), limit_(stateLimit), bombs_(rules.TrackedBombs()), lastKeep_(rules.LastKeepDraw()) {}

  // The win with the fewest draws of the player, if there is one, and of those the one that
  // turns the fewest cards (the game draws by itself now and then); `Full` tells whether the
  // search gave up.
  std::optional<S> Solve(const S& start) {
    std::vector<std::vector<Item>> rounds(static_cast<size_t>(rules_.Draws()) + 1);
    rounds[0].push_back({start, bound_.Count(rules_.Full() & ~start.removed), 0});
    std::optional<S> won;
    for (size_t round = 0; round < rounds.size() && !won; ++round, ++finished_) {
      std::vector<Item> stack = std::move(rounds[round]);
      while (!stack.empty()) {
        Item item = std::move(stack.back());
        stack.pop_back();

        const int r = static_cast<int>(round);
        if (won && item.state.DrawIndex() >= won->DrawIndex()) continue;
        const auto file = FileOf(item);
        auto& slot = seen_.Get(item.state, file);
        if (const uint16_t seen = slot.Value(); seen != seen_.kNew) {
          const S held = slot.Held();
          const int draws = Draws(seen), status = Status(seen);
          const int index = held.DrawIndex(), at = item.state.DrawIndex();
          const bool done = draws < item.draws || (draws == item.draws && (status == kSearched || status > r));
          if (index == at && done && (file != File::AnyDeadline || LaterBombs(held, item.state))) continue;
          if (index < at && draws - index <= item.draws - at) {
            PushDraw(item, r, stack, rounds);
            continue;
          }
        }
        if (item.state.removed == rules_.Full()) {
          won = item.state;
          if (won->DrawIndex() == r) break;  // no win of this round turns fewer
          continue;
        }
        // Each draw more adds at most one neighbour: a position short by n waits n rounds.
        if (const int shortBy = bound_.Shortfall(item.state, item.tally, r - item.draws); shortBy > 0) {
          Wait(rounds, slot, std::move(item), r + shortBy);
          continue;
        }
        slot.Keep(item.state, Seen(item.draws, kSearched));
        ++visits_;
        if (seen_.Size() > limit_) {
          full_ = true;
          return std::nullopt;
        }
        Expand(item, r, stack, rounds);
      }
    }
    return won;
  }
  bool Full() const { return full_; }
  // The rounds searched to the end: no win takes fewer draws of the player.
  int Finished() const { return finished_; }
  uint64_t States() const { return visits_; }

 private:
  using File = typename StateTable<Mask>::File;
  // Two positions alike but for the draw index: the earlier one, when it has used no more draws
  // of the player for its index, can do all the later one can (the same takes; and drawing on to
  // where the later one draws, or where the game draws for it), so the later one's takes need not
  // be searched. Its draw still is: the earlier one's way on may pass through it. Not while a bomb
  // counts the moves or a draw that leaves the top lies ahead, and not when a take may make the
  // game draw with the card below the top still to matter. Of two positions alike but for when
  // their bombs go off, the one with more time for each can do all the other can.
  File FileOf(const Item& item) const {
    const S& s = item.state;
    if ((s.removed & bombs_) != bombs_) return File::AnyDeadline;
    const bool gameDraws = item.tally.colours[0] + item.tally.colours[1] > 0 || s.Below() == rules::kEmpty;
    return s.DrawIndex() >= lastKeep_ && !(gameDraws && item.tally.usingUp > 0) ? File::AnyIndex : File::Whole;
  }
  // Whether every bomb of `a` goes off no sooner than that of `b`.
  static bool LaterBombs(const S& a, const S& b) {
    for (int bomb = 0; bomb < rules::kTrackedBombs; ++bomb) {
      if (a.Deadline(bomb) < b.Deadline(bomb)) return false;
    }
    return true;
  }
  void PushDraw(const Item& item, int round, std::vector<Item>& stack, std::vector<std::vector<Item>>& rounds) const {
    if (const auto drawn = rules_.Draw(item.state)) {
      const int draws = item.draws + 1;
      (draws > round ? rounds[static_cast<size_t>(draws)] : stack).push_back({*drawn, item.tally, draws});
    }
  }
  void Wait(std::vector<std::vector<Item>>& rounds, typename StateTable<Mask>::Slot& slot, Item&& item, int round) {
    if (round >= static_cast<int>(rounds.size())) {  // lost however many draws are left
      slot.Keep(item.state, Seen(item.draws, kSearched));
      return;
    }
    slot.Keep(item.state, Seen(item.draws, round));
    rounds[static_cast<size_t>(round)].push_back(std::move(item));
  }
  // Pushes the positions one move on: the takes in desk order, and below them the draw, or in
  // the round it belongs to when that is a later one.
  void Expand(const Item& item, int round, std::vector<Item>& stack, std::vector<std::vector<Item>>& rounds) const {
    const S& s = item.state;
    PushDraw(item, round, stack, rounds);
    Mask fit = rules_.Fitting(s.Top()) & ~s.removed;
    const size_t before = stack.size();
    for (; fit; fit &= fit - 1) {
      const size_t i = static_cast<size_t>(Lowest(fit));
      if (!rules_.CanTake(s, i)) continue;
      const auto next = rules_.Take(s, i);
      if (!next) continue;
      Item child{*next, item.tally, item.draws};
      bound_.Remove(child.tally, next->removed & ~s.removed);
      stack.push_back(child);
    }
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(before), stack.end());
  }

  const Rules<Mask>& rules_;
  RankBound<Mask> bound_;
  StateTable<Mask> seen_;
  uint64_t limit_;
  Mask bombs_;    // tracked
  int lastKeep_;  // the last draw that leaves the top
  bool full_ = false;
  int finished_ = 0;
  uint64_t visits_ = 0;
};

// Depth first, taking before drawing, within a number of draws; every position shown lost is
// remembered with the draws it had, so it is searched again only when given more.
template <class Mask>
class Search {
  using S = State<Mask>;

 public:
  Search(const Rules<Mask>& rules, uint64_t stateLimit) : rules_(rules), bound_(rules), limit_(stateLimit) {}

  // Whether the desk can be cleared from `s` with at most `draws` draws of the player.
  bool Win(const S& s, int draws) { return Win(s, bound_.Count(rules_.Full() & ~s.removed), draws); }
  bool Win(const S& s, const Tally& t, int draws) {
    ++visits_;
    if (s.removed == rules_.Full()) {
      won_ = s;
      spare_ = draws;
      return true;
    }
    if (full_) return false;
    if (const uint16_t lost = lost_.Get(s).Value(); lost != lost_.kNew && lost >= draws) return false;
    if (bound_.Shortfall(s, t, draws) > 0) return false;
    for (Mask fit = rules_.Fitting(s.Top()) & ~s.removed; fit; fit &= fit - 1) {
      const size_t i = static_cast<size_t>(Lowest(fit));
      if (!rules_.CanTake(s, i)) continue;
      const auto next = rules_.Take(s, i);
      if (!next) continue;
      Tally nt = t;
      bound_.Remove(nt, next->removed & ~s.removed);
      if (Win(*next, nt, draws)) return true;
    }
    if (draws > 0) {
      if (const auto drawn = rules_.Draw(s); drawn && Win(*drawn, t, draws - 1)) return true;
    }
    if (lost_.Size() >= limit_) {
      full_ = true;
      return false;
    }
    auto& lost = lost_.Get(s);
    if (lost.Value() == lost_.kNew || lost.Value() < draws) lost.Keep(s, static_cast<uint16_t>(draws));
    return false;
  }
  bool Full() const { return full_; }

  const S& Won() const { return won_; }
  int Spare() const { return spare_; }
  uint64_t States() const { return visits_; }

 private:
  const Rules<Mask>& rules_;
  RankBound<Mask> bound_;
  StateTable<Mask> lost_;  // the most draws each position was shown lost with
  uint64_t limit_;
  bool full_ = false;
  S won_{};
  int spare_ = 0;
  uint64_t visits_ = 0;
};

// The fewest draws by rounds. When that outgrows the state limit, depth first finds a win quickly
// if there is one, and then wins with fewer and fewer draws while the limit allows; the last one
// is the fewest when the rounds searched already rule out fewer.
template <class Mask>
SolveResult SolveWith(const Deal& deal, uint64_t stateLimit) {
  const Rules<Mask> rules(deal);
  SolveResult result;
  const auto start = rules.Start();
  if (!start) return result;
  Rounds<Mask> rounds(rules, stateLimit / 2);
  const auto won = rounds.Solve(*start);
  result.states = rounds.States();
  if (!rounds.Full()) {
    result.winnable = won.has_value();
    result.draws = won ? won->DrawIndex() : -1;
    return result;
  }
  Search<Mask> search(rules, stateLimit / 2);
  result.fewest = false;
  for (int draws = rules.Draws(); draws >= rounds.Finished() && search.Win(*start, draws); --draws) {
    result.winnable = true;
    result.draws = search.Won().DrawIndex();
    draws -= search.Spare();
    result.fewest = draws == rounds.Finished() && result.draws == draws;  // no game draws: none turns fewer
  }
  result.decided = result.winnable || !search.Full();
  result.states += search.States();
  return result;
}

constexpr size_t kMostDraws = 250;  // the tables keep draw counts and rounds in a byte

size_t EntryCount(const Deal& deal) {
  return deal.desk.size() + static_cast<size_t>(std::count_if(deal.desk.begin(), deal.desk.end(), [](const Deal::Card& c) { return c.rope; }));
}

}  // namespace

SolveResult Solve(const Deal& deal, uint64_t stateLimit) {
  const size_t entries = EntryCount(deal);
  const bool searchable = entries <= 128 && deal.draw.size() <= kMostDraws;
  if (deal.desk.empty() || deal.draw.empty() || !searchable) {
    SolveResult result;
    result.decided = searchable;
    result.winnable = deal.desk.empty();
    result.draws = deal.desk.empty() ? 0 : -1;
    return result;
  }
  return entries <= 64 ? SolveWith<uint64_t>(deal, stateLimit) : SolveWith<unsigned __int128>(deal, stateLimit);
}

}  // namespace content
