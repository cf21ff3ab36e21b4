#include "lib/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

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

using rules::Entries;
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

using Counts = uint8_t __attribute__((vector_size(16)));  // by rank, and (the bound's draws) wild ones
using Lanes = int16_t __attribute__((vector_size(16)));
constexpr Counts kRanks = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0};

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
    before_.assign(static_cast<size_t>(draws) + 1, Counts{});
    for (int j = 0; j < draws; ++j) {
      Counts counts = before_[static_cast<size_t>(j)];
      const int top = rules.DrawTop(j);
      if (top >= 0 && top <= 12) ++counts[top];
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
    const Counts drawn = before_[static_cast<size_t>(last)] - before_[static_cast<size_t>(first)];
    Counts black, red;  // the number cards left by rank
    std::memcpy(&black, t.numbers.data(), sizeof black);
    std::memcpy(&red, t.numbers.data() + 13, sizeof red);
    black &= kRanks;
    red &= kRanks;
    // A colour card left may take the cards of its colour.
    const Counts need = (t.colours[0] ? Counts{} : black) + (t.colours[1] ? Counts{} : red);
    Counts land = (black + red + drawn) & kRanks;
    int spare = t.spare + drawn[13];
    const int top = s.Top();
    if (top <= 12) ++land[top];
    if (top == rules::kWildTop || top == rules::kGoldenTop) ++spare;
    uint64_t halves[2];
    std::memcpy(halves, &need, sizeof halves);
    const int total = static_cast<int>((halves[0] * 0x0101010101010101ull >> 56) + (halves[1] * 0x0101010101010101ull >> 56));
    if (total <= spare) return 0;
    return std::max(0, Remembered(need, land) - spare);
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
  // MostUnmet, remembered for the counts seen last with the same hash: positions far apart in the
  // search often count alike. Few are kept, as more would fall out of the cache the table fills.
  int Remembered(const Counts& need, const Counts& land) const {
    uint64_t words[4];
    std::memcpy(words, &need, 16);
    std::memcpy(words + 2, &land, 16);
    const uint64_t h = ((words[0] * 0x9E3779B97F4A7C15ull ^ words[1]) * 0xC2B2AE3D27D4EB4Full ^ words[2]) * 0x165667B19E3779F9ull ^ words[3];
    Memo& memo = memos_[(h ^ h >> 29) & (memos_.size() - 1)];
    if (memo.filled && std::memcmp(memo.words, words, sizeof words) == 0) return memo.unmet;
    std::memcpy(memo.words, words, sizeof words);
    memo.filled = true;
    memo.unmet = MostUnmet(need, land);
    return memo.unmet;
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
      const int16_t l = land[r], n = need[r];
      const Lanes n00 = Max(v00, v10 - l), n01 = Max(v00, v10) - l;
      v10 = v01 + n;
      v00 = n00;
      v01 = need[r + 1] > 0 ? n01 : Lanes{} + kNone;
    }
    const int16_t need0 = need[0], land0 = land[0], land12 = land[12];
    const Lanes rank0 = {0, need0, static_cast<int16_t>(-land0), 0, 0, 0, 0, 0};  // rank 12 out of S
    const Lanes out12 = Max(v00 - Lanes{0, land12, 0, 0, 0, 0, 0, 0}, v10 - land12) + rank0;
    const Lanes in12 = v01 + static_cast<int16_t>(need[12] - land0);  // not with rank 0 in
    return std::max({0, int{out12[0]}, int{out12[1]}, int{out12[2]}, int{in12[0]}, int{in12[2]}});
  }
  static Lanes Max(Lanes a, Lanes b) { return a > b ? a : b; }

  struct Memo {
    uint64_t words[4];
    int unmet;
    bool filled = false;
  };
  mutable std::vector<Memo> memos_ = std::vector<Memo>(512);
  std::vector<Part> parts_;  // per entry
  std::vector<Counts> before_;  // per draw index, the draws before it
};

// Buffers of finished searches, kept for the next search on the same thread, up to a few MiB of
// each type: memory fresh from the system costs a page fault for each 4 KiB first written, far more
// than writing kept memory again.
template <class T>
class Kept {
  static constexpr size_t kMostBytes = size_t(16) << 20;

 public:
  // The largest buffer kept, emptied, when it has room for `size`; else a new one, and the kept
  // ones are let go, as a search that outgrows them is a large one.
  static std::vector<T> Take(size_t size = 0) {
    auto& pool = Pool();
    // Of the largest, the one given last, likeliest still in the cache.
    const auto largest = std::max_element(pool.rbegin(), pool.rend(), [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
    if (largest == pool.rend() || largest->capacity() < size) {
      pool.clear();
      return {};
    }
    std::vector<T> buffer = std::move(*largest);
    pool.erase(std::next(largest).base());
    buffer.clear();
    return buffer;
  }
  static void Give(std::vector<T>&& buffer) {
    auto& pool = Pool();
    size_t bytes = buffer.capacity() * sizeof(T);
    for (const auto& kept : pool) bytes += kept.capacity() * sizeof(T);
    if (bytes <= kMostBytes && buffer.capacity() > 0) pool.push_back(std::move(buffer));
    buffer = {};
  }

 private:
  static std::vector<std::vector<T>>& Pool() {
    thread_local std::vector<std::vector<T>> pool;
    return pool;
  }
};

// A 16-bit value for each state reached, kept in the unused top bits of `rest`: an open-addressing
// table that stores each state whole, so two states never merge by accident. A state may instead
// be filed by all but its bombs' deadlines, or also but its draw index: the slot then holds one
// of the states that differ only in those, and spare bits of `rest` mark the slot.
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

  StateTable() = default;
  StateTable(const StateTable&) = delete;
  StateTable& operator=(const StateTable&) = delete;
  ~StateTable() { Kept<Slot>::Give(std::move(slots_)); }

  size_t Size() const { return size_; }
  // The slot filed for `s`, made holding `s` with the value kNew when there is none.
  Slot& Get(const S& s, File file = File::Whole) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    const uint64_t key = Key(s, file);
    Slot& slot = slots_[found_.removed == s.removed && found_.rest == key ? found_.place : Place(s.removed, key)];
    if ((slot.rest & kKey) == kEmpty) {
      ++size_;
      slot.removed = s.removed;
      slot.rest = key;
      slot.Keep(s, kNew);
    }
    return slot;
  }
  // Starts fetching the slot of `s` from memory, to be found sooner.
  void Prefetch(const S& s, File file) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Start(s.removed, Key(s, file))]);
  }
  // The slot filed for `s`, or none.
  const Slot* Find(const S& s, File file) const {
    if (slots_.empty()) return nullptr;
    const uint64_t key = Key(s, file);
    found_ = {s.removed, key, Place(s.removed, key)};
    const Slot& slot = slots_[found_.place];
    return (slot.rest & kKey) == kEmpty ? nullptr : &slot;
  }

 private:
  static uint64_t Key(const S& s, File file) {
    return file == File::AnyIndex      ? (s.rest & ~(S::kIndexBits | S::kDeadlineBits)) | kAnyIndex | kAnyDeadline
           : file == File::AnyDeadline ? (s.rest & ~S::kDeadlineBits) | kAnyDeadline
                                       : s.rest;
  }
  size_t Start(Mask removed, uint64_t key) const {
    const uint64_t lo = static_cast<uint64_t>(removed);
    uint64_t hi = 0;
    if constexpr (sizeof(Mask) > 8) hi = static_cast<uint64_t>(removed >> 64);
    const uint64_t h = (lo ^ key << 40 ^ key >> 24) * 0x9E3779B97F4A7C15ull ^ (hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return (h ^ (h >> 31)) & (slots_.size() - 1);
  }
  size_t Place(Mask removed, uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    size_t i = Start(removed, key);
    while ((slots_[i].rest & kKey) != kEmpty && !(slots_[i].removed == removed && KeyOf(slots_[i].rest) == key)) i = (i + 1) & mask;
    return i;
  }
  static uint64_t KeyOf(uint64_t rest) {
    const uint64_t loose = (rest & kAnyIndex ? S::kIndexBits : 0) | (rest & kAnyDeadline ? S::kDeadlineBits : 0);
    return rest & kKey & ~loose;
  }
  void Grow() {
    found_ = {};
    const size_t size = std::max<size_t>(size_t(1) << 14, slots_.size() * 2);  // room for a small desk at once
    std::vector<Slot> old = Kept<Slot>::Take(size);
    old.assign(size, Slot{});
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if ((slot.rest & kKey) == kEmpty) continue;
      size_t i = Start(slot.removed, KeyOf(slot.rest));
      while ((slots_[i].rest & kKey) != kEmpty) i = (i + 1) & mask;  // each state is held once: no need to compare
      slots_[i] = slot;
    }
    Kept<Slot>::Give(std::move(old));
  }
  std::vector<Slot> slots_;
  size_t size_ = 0;
  // Where `Find` looked last, for `Get` of the same state after it (as a search files a position
  // it has found new): the key in `rest`, none after the table grew.
  struct Found {
    Mask removed = 0;
    uint64_t rest = kEmpty;
    size_t place = 0;
  };
  mutable Found found_;
};

// Of two positions alike but for when their bombs go off, the one with more time for each can
// do all the other can. Of two alike but for the draw index, the earlier one, when it has no fewer
// draws of the player left for its index, can too: the same takes, and then drawing on to where
// the later one draws, or where the game draws for it. Not while a bomb that lies covered may come
// open (sooner in the earlier one), a draw that leaves the top lies ahead, or a take may make the
// game draw with the card below the top still to matter.
template <class Mask>
class Likeness {
  using S = State<Mask>;
  using File = typename StateTable<Mask>::File;

 public:
  explicit Likeness(const Rules<Mask>& rules) : lastKeep_(rules.LastKeepDraw()) {
    for (int b = 0; b < rules::kTrackedBombs; ++b) {
      if (const int card = rules.BombCard(b); card >= 0) bombCards_.push_back(static_cast<size_t>(card));
    }
  }
  // How `s` is filed: by all but its bombs' deadlines, or also but its draw index.
  File FileOf(const S& s, const Tally& t) const {
    for (size_t b = 0; b < bombCards_.size(); ++b) {
      if (!(s.removed >> bombCards_[b] & 1) && s.Deadline(static_cast<int>(b)) == 0) return File::AnyDeadline;
    }
    const bool gameDraws = t.colours[0] + t.colours[1] > 0 || s.Below() == rules::kEmpty;
    return s.DrawIndex() >= lastKeep_ && !(gameDraws && t.usingUp > 0) ? File::AnyIndex : File::AnyDeadline;
  }
  // Whether every bomb of `a` goes off no sooner than that of `b`.
  static bool LaterBombs(const S& a, const S& b) {
    for (int bomb = 0; bomb < rules::kTrackedBombs; ++bomb) {
      if (a.Deadline(bomb) < b.Deadline(bomb)) return false;
    }
    return true;
  }

 private:
  std::vector<size_t> bombCards_;  // of the bombs tracked
  int lastKeep_;                   // the last draw that leaves the top
};

// Positions by the draws of the player needed to reach them: each is taken up in the round of
// that many draws plus what the bound says it still needs, so the first win taken up uses the
// fewest draws, and every position is searched once.
template <class Mask>
class Rounds {
  using S = State<Mask>;
  using File = typename StateTable<Mask>::File;
  struct Item {
    S state;
    Tally tally;
    uint8_t draws;              // of the player
    bool deferred : 1 = false;  // waited for a later round before
    bool drawn : 1 = false;     // reached by a draw of the player
    uint16_t passed = 0;        // drawn: the tops of positions alike searched at earlier draw indices
  };
  // A stack of items in buffers of one size, so that it grows without moving what it holds.
  class Pile {
    static constexpr size_t kBuffer = 1024;

   public:
    bool Empty() const { return buffers_.empty(); }
    size_t Size() const { return buffers_.empty() ? 0 : (buffers_.size() - 1) * kBuffer + buffers_.back().size(); }
    const Item& operator[](size_t i) const { return buffers_[i / kBuffer][i % kBuffer]; }
    void Push(const Item& item) {
      if (buffers_.empty() || buffers_.back().size() == kBuffer) {
        buffers_.emplace_back().reserve(kBuffer);
      }
      buffers_.back().push_back(item);
    }
    Item Pop() {
      const Item item = buffers_.back().back();
      buffers_.back().pop_back();
      if (buffers_.back().empty()) buffers_.pop_back();
      return item;
    }

   private:
    std::vector<std::vector<Item>> buffers_;
  };
  using Waiting = std::vector<Pile>;  // by round

 public:
  // `nearestFirst`: each round takes up its positions with the most cards taken first.
  Rounds(const Rules<Mask>& rules, uint64_t stateLimit, bool nearestFirst)
      : rules_(rules), bound_(rules), likeness_(rules), limit_(stateLimit), nearestFirst_(nearestFirst) {}

  // The win with the fewest draws of the player, if there is one, and of those the one that
  // turns the fewest cards (the game draws by itself now and then); `Full` tells whether the
  // search gave up.
  std::optional<S> Solve(const S& start) {
    Waiting waiting(static_cast<size_t>(rules_.Draws()) + 1);
    waiting[0].Push({start, bound_.Count(rules_.Full() & ~start.removed), 0});
    std::optional<S> won;
    for (size_t round = 0; round < waiting.size() && !won; ++round, ++finished_) {
      const int r = static_cast<int>(round);
      Pile seeds = std::exchange(waiting[round], {});
      if (nearestFirst_) seeds = NearestLast(std::move(seeds));
      std::vector<Item> stack = Kept<Item>::Take();  // above the seeds, taken up first
      while (!stack.empty() || !seeds.Empty()) {
        if (stack.empty()) NextSeed(seeds, stack);
        const Item item = std::move(stack.back());
        stack.pop_back();
        if (won && item.state.DrawIndex() >= won->DrawIndex()) continue;
        // A position put off before is most often put off again: the bound is asked first then.
        if (item.deferred && Waits(item, r, waiting)) continue;
        const File file = FileOf(item);
        if (const Known known = Check(item, file); known != Known::New) {
          if (known == Known::DrawOnly && DrawStillCounts(item)) Draw(item, r, stack, waiting);
          continue;
        }
        if (item.state.removed == rules_.Full()) {
          won = item.state;
          if (won->DrawIndex() == r) break;  // no win of this round turns fewer
          continue;
        }
        // Else the bound is asked only of positions not searched before, as many are reached again.
        if (!item.deferred && Waits(item, r, waiting)) continue;
        seen_.Get(item.state, file).Keep(item.state, static_cast<uint16_t>(item.draws));
        ++visits_;
        if (seen_.Size() > limit_) {
          full_ = true;
          return std::nullopt;
        }
        Expand(item, r, stack, waiting);
      }
      Kept<Item>::Give(std::move(stack));
    }
    return won;
  }
  bool Full() const { return full_; }
  // The rounds searched to the end: no win takes fewer draws of the player.
  int Finished() const { return finished_; }
  uint64_t States() const { return visits_; }

 private:
  // `items` in the order of the cards they have taken, the most last, so that the stack takes up
  // the positions nearest a win first.
  static Pile NearestLast(Pile items) {
    std::array<uint32_t, 130> starts{};
    for (size_t i = 0; i < items.Size(); ++i) ++starts[Taken(items[i]) + 1];
    for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    std::vector<uint32_t> order(items.Size());  // the items' places, sorted: a round may hold millions
    for (size_t i = 0; i < items.Size(); ++i) order[starts[Taken(items[i])]++] = static_cast<uint32_t>(i);
    Pile sorted;
    for (const uint32_t i : order) sorted.Push(items[i]);
    return sorted;
  }
  static size_t Taken(const Item& item) { return static_cast<size_t>(Entries(item.state.removed)); }
  // Moves the last seed onto the stack. The seeds were reached in rounds before, long since their
  // slots were fetched: a few seeds ahead start fetching theirs.
  void NextSeed(Pile& seeds, std::vector<Item>& stack) const {
    stack.push_back(seeds.Pop());
    if (seeds.Size() > kSeedsAhead) {
      const Item& ahead = seeds[seeds.Size() - 1 - kSeedsAhead];
      seen_.Prefetch(ahead.state, FileOf(ahead));
    }
  }
  // A position searched before that is alike but for the draw index does all the later one's
  // takes; see `DrawStillCounts` for its draw.
  File FileOf(const Item& item) const { return likeness_.FileOf(item.state, item.tally); }
  // The draw of a position alike to an earlier one searched is searched only when the position
  // was reached by a draw, as it may lie on the earlier one's own draws. Else those draws reach
  // the same position as its draw, with no more draws of the player, and with no cobweb or bomb
  // left the card below the top is of no account.
  static bool DrawStillCounts(const Item& item) { return item.drawn || item.tally.usingUp > 0; }
  // Each draw more brings one neighbour at most, so a position the bound finds short waits as
  // many rounds as it falls short.
  bool Waits(const Item& item, int round, Waiting& waiting) const {
    const int wait = round + bound_.Shortfall(item.state, item.tally, round - item.draws);
    if (wait == round) return false;
    if (wait < static_cast<int>(waiting.size())) {
      Item later = item;
      later.deferred = true;
      waiting[static_cast<size_t>(wait)].Push(later);
    }
    return true;
  }
  enum class Known { New, Searched, DrawOnly };
  // Whether a position searched already does all `item` can, or all but its draw.
  Known Check(const Item& item, File file) const {
    const auto* slot = seen_.Find(item.state, file);
    if (!slot || slot->Value() == seen_.kNew) return Known::New;
    const S held = slot->Held();
    const int draws = slot->Value(), index = held.DrawIndex(), at = item.state.DrawIndex();
    if (!Likeness<Mask>::LaterBombs(held, item.state)) return Known::New;
    if (index == at && draws <= item.draws) return Known::Searched;
    return index < at && draws - index <= item.draws - at ? Known::DrawOnly : Known::New;
  }
  // A position reached in `round` goes on the stack, unless it has used more draws than the round
  // allows: then it waits for the round its draws call for. Past the last round it is lost.
  static void Admit(Item&& item, int round, std::vector<Item>& stack, Waiting& waiting) {
    if (item.draws <= round) {
      stack.push_back(std::move(item));
    } else if (item.draws < static_cast<int>(waiting.size())) {
      waiting[static_cast<size_t>(item.draws)].Push(item);
    }
  }
  // The player's draw from `item`, and on while a draw lays a card that leaves the position alike
  // to one searched at an earlier draw index (this one, or one those it was drawn from were alike
  // to), with as many draws of the player left for its index: that one does all it can.
  void Draw(const Item& item, int round, std::vector<Item>& stack, Waiting& waiting) const {
    const bool alike = item.tally.usingUp == 0 && FileOf(item) == File::AnyIndex;
    const uint16_t passed = alike ? static_cast<uint16_t>(item.passed | 1u << item.state.Top()) : 0;
    int draws = item.draws + 1;
    auto drawn = rules_.Draw(item.state);
    for (; drawn && (passed >> drawn->Top() & 1); ++draws) drawn = rules_.Draw(*drawn);
    if (drawn) Admit({*drawn, item.tally, static_cast<uint8_t>(draws), false, true, passed}, round, stack, waiting);
  }
  // The positions one move on: the draw below the takes, and the takes in desk order.
  void Expand(const Item& item, int round, std::vector<Item>& stack, Waiting& waiting) const {
    const S& s = item.state;
    Draw(item, round, stack, waiting);
    const size_t before = stack.size();
    for (Mask fit = rules_.Fitting(s.Top()) & ~s.removed; fit; fit &= fit - 1) {
      const size_t i = static_cast<size_t>(Lowest(fit));
      if (!rules_.CanTake(s, i)) continue;
      const auto next = rules_.Take(s, i);
      if (!next) continue;
      Item child{*next, item.tally, item.draws};
      bound_.Remove(child.tally, next->removed & ~s.removed);
      seen_.Prefetch(child.state, FileOf(child));
      Admit(std::move(child), round, stack, waiting);
    }
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(before), stack.end());
  }

  static constexpr size_t kSeedsAhead = 4;
  const Rules<Mask>& rules_;
  RankBound<Mask> bound_;
  Likeness<Mask> likeness_;
  StateTable<Mask> seen_;  // the positions searched, with the fewest draws they were reached with
  uint64_t limit_;
  bool nearestFirst_;
  bool full_ = false;
  int finished_ = 0;
  uint64_t visits_ = 0;
};

// Depth first, taking before drawing, within a number of draws; every position shown lost is
// remembered with the draws it had, so it is searched again only when given more. The takes are
// tried in desk order, or (`runsFirst`) the one opening the longest run first, as the heuristic
// player would choose them.
template <class Mask>
class Search {
  using S = State<Mask>;
  using File = typename StateTable<Mask>::File;

 public:
  // `alike`: a position shown lost also shows lost those it does all of (see `Likeness`).
  Search(const Rules<Mask>& rules, uint64_t stateLimit, bool runsFirst, bool alike)
      : rules_(rules),
        bound_(rules),
        likeness_(rules),
        limit_(stateLimit),
        runsFirst_(runsFirst),
        alike_(alike),
        takes_(rules.Size() + static_cast<size_t>(rules.Draws()) + 1) {}

  // Whether the desk can be cleared from `s` with at most `draws` draws of the player.
  bool Win(const S& s, int draws) { return Win(s, bound_.Count(rules_.Full() & ~s.removed), draws, 0); }

  bool Full() const { return full_; }
  const S& Won() const { return won_; }
  int Spare() const { return spare_; }
  uint64_t States() const { return visits_; }

 private:
  struct Move {
    S state;
    int worth = 0;  // the longest run it opens, then the cards it lays open
  };
  bool Win(const S& s, const Tally& t, int draws, size_t depth) {
    ++visits_;
    if (s.removed == rules_.Full()) {
      won_ = s;
      spare_ = draws;
      return true;
    }
    if (full_) return false;
    const File file = alike_ ? likeness_.FileOf(s, t) : File::Whole;
    if (ShownLost(lost_.Get(s, file), s, draws)) return false;
    if (bound_.Shortfall(s, t, draws) > 0) return false;
    for (const Move& move : Takes(s, depth)) {
      Tally nt = t;
      bound_.Remove(nt, move.state.removed & ~s.removed);
      if (Win(move.state, nt, draws, depth + 1)) return true;
    }
    if (draws > 0) {
      if (const auto drawn = rules_.Draw(s); drawn && Win(*drawn, t, draws - 1, depth + 1)) return true;
    }
    if (lost_.Size() >= limit_) {
      full_ = true;
      return false;
    }
    if (auto& lost = lost_.Get(s, file); !ShownLost(lost, s, draws)) lost.Keep(s, static_cast<uint16_t>(draws));
    return false;
  }
  // Whether the position a slot holds was shown lost with draws enough to show `s` lost with
  // `draws`: the same position with no fewer, or an earlier one alike with as many more as it
  // lies earlier.
  static bool ShownLost(const typename StateTable<Mask>::Slot& slot, const S& s, int draws) {
    if (slot.Value() == StateTable<Mask>::kNew) return false;
    const S held = slot.Held();
    return Likeness<Mask>::LaterBombs(held, s) && held.DrawIndex() <= s.DrawIndex() &&
           slot.Value() - held.DrawIndex() >= draws - s.DrawIndex();
  }
  // The positions after each take from `s`, in the order they are tried; kept per depth, as the
  // search below this one fills the deeper lists.
  const std::vector<Move>& Takes(const S& s, size_t depth) {
    std::vector<Move>& takes = takes_[depth];
    takes.clear();
    for (Mask fit = rules_.Fitting(s.Top()) & ~s.removed; fit; fit &= fit - 1) {
      const size_t i = static_cast<size_t>(Lowest(fit));
      if (!rules_.CanTake(s, i)) continue;
      if (const auto next = rules_.Take(s, i)) {
        takes.push_back({*next, runsFirst_ ? rules::LongestRun(rules_, *next, kLookahead) * 256 + rules::Opened(rules_, s, *next) : 0});
      }
    }
    std::stable_sort(takes.begin(), takes.end(), [](const Move& a, const Move& b) { return a.worth > b.worth; });
    return takes;
  }

  static constexpr int kLookahead = 3;
  const Rules<Mask>& rules_;
  RankBound<Mask> bound_;
  Likeness<Mask> likeness_;
  StateTable<Mask> lost_;  // the most draws each position was shown lost with
  uint64_t limit_;
  bool runsFirst_, alike_;
  std::vector<std::vector<Move>> takes_;  // by depth: each move takes a card or draws
  bool full_ = false;
  S won_{};
  int spare_ = 0;
  uint64_t visits_ = 0;
};

// One way of searching a deal, and the room it has.
struct Pass {
  uint64_t rounds, search;  // the state limits; no depth first at 0
  bool reordered;           // nearest first and runs first
  bool alike = false;       // depth first files positions alike but for the draw index together
};

// The fewest draws by rounds. When that outgrows its state limit, depth first finds a win quickly
// if there is one, and then wins with fewer and fewer draws while its own limit allows; the last
// one is the fewest when the rounds searched rule out fewer. `noWinBefore` is raised to the rounds
// known to hold no win.
template <class Mask>
SolveResult Decide(const Rules<Mask>& rules, const State<Mask>& start, const Pass& pass, int& noWinBefore) {
  SolveResult result;
  {
    Rounds<Mask> rounds(rules, pass.rounds, pass.reordered);
    const auto won = rounds.Solve(start);
    result.states = rounds.States();
    if (!rounds.Full()) {
      result.winnable = won.has_value();
      result.draws = won ? won->DrawIndex() : -1;
      return result;
    }
    noWinBefore = std::max(noWinBefore, rounds.Finished());
  }  // its table is freed before the next one fills
  if (pass.search == 0) {
    result.decided = false;
    return result;
  }
  Search<Mask> search(rules, pass.search, pass.reordered, pass.alike);
  result.fewest = false;
  for (int draws = rules.Draws(); draws >= noWinBefore && search.Win(start, draws); --draws) {
    result.winnable = true;
    result.draws = search.Won().DrawIndex();
    draws -= search.Spare();
    result.fewest = draws == noWinBefore && result.draws == draws;  // no game draws: none turns fewer
  }
  result.decided = result.winnable || !search.Full();
  result.states += search.States();
  return result;
}

constexpr size_t kBeamWidth = size_t(1) << 18;  // wide enough for every deal it has met, and a few seconds

// A beam over moves: of the positions one move on from those kept, the `width` with the most cards
// taken are kept (and so the fewest draws, as all have made as many moves), the others dropped. It
// shows no loss, but a win it reaches is a true one.
template <class Mask>
std::optional<State<Mask>> BeamWin(const Rules<Mask>& rules, const State<Mask>& start, size_t width, uint64_t& states) {
  using S = State<Mask>;
  struct Ranked {
    S state;
    int taken;
    bool operator<(const Ranked& o) const {
      return taken != o.taken ? taken > o.taken : state.removed != o.state.removed ? state.removed < o.state.removed : state.rest < o.state.rest;
    }
  };
  std::vector<Ranked> kept{{start, 0}}, next;
  for (; !kept.empty(); kept.swap(next)) {
    next.clear();
    for (const Ranked& r : kept) {
      const S& s = r.state;
      if (s.removed == rules.Full()) return s;
      ++states;
      if (const auto drawn = rules.Draw(s)) next.push_back({*drawn, r.taken});
      for (Mask fit = rules.Fitting(s.Top()) & ~s.removed; fit; fit &= fit - 1) {
        const size_t i = static_cast<size_t>(Lowest(fit));
        if (!rules.CanTake(s, i)) continue;
        if (const auto taken = rules.Take(s, i)) next.push_back({*taken, Entries(taken->removed)});
      }
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end(), [](const Ranked& a, const Ranked& b) { return a.state == b.state; }), next.end());
    if (next.size() > width) next.resize(width);
  }
  return std::nullopt;
}

// Searches that decide ever fewer deals first, each tried only on a deal those before it leave
// undecided, so none changes an answer of those before it: the rounds and depth first with half the
// state limit each; then in the other order, depth first with the whole limit; then the rounds alone
// with the whole limit, which a loss needs; then both again in the other order with three and four
// times the limit, depth first filing positions alike but for the draw index together; last the
// beam, for a win. No two tables are kept at once.
template <class Mask>
SolveResult SolveWith(const Deal& deal, uint64_t stateLimit) {
  const Rules<Mask> rules(deal);
  const auto start = rules.Start();
  if (!start) return {};
  const Pass passes[] = {{stateLimit / 2, stateLimit / 2, false}, {stateLimit / 2, stateLimit, true}, {stateLimit, 0, true},
                         {3 * stateLimit, 4 * stateLimit, true, true}};
  int noWinBefore = 0;
  uint64_t states = 0;
  SolveResult result;
  for (const Pass& pass : passes) {
    result = Decide(rules, *start, pass, noWinBefore);
    states += result.states;
    if (result.decided) break;
  }
  if (!result.decided) {
    // A win it reaches is a true one, with the fewest draws only when the rounds ruled out fewer.
    if (const auto won = BeamWin(rules, *start, kBeamWidth, states)) result = {true, true, won->DrawIndex() == noWinBefore, won->DrawIndex()};
  }
  result.states = states;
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
