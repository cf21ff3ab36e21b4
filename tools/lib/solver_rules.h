#pragma once

// The rules the searches and the players share: which desk entries can be taken from a position,
// and the position each take or draw leads to. A roped card is two entries: the cobweb, lying on
// the card, and the card itself.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/solver.h"

namespace content::rules {

// What lies on top of the collected pile: a rank, or one of these.
inline constexpr int kWildTop = 13;
inline constexpr int kGoldenTop = 14;
inline constexpr int kBlankTop = 15;
inline constexpr uint32_t kAnyTop = 0xFFFF;
inline constexpr int kTrackedBombs = 3;
inline constexpr int kKeepTop = -1;  // a draw that leaves the top as it was

int TopOfDraw(int code);

inline constexpr int kEmpty = 16;  // below the top: nothing, so using the top up makes the game draw

// How many entries `m` holds.
template <class Mask>
int Entries(Mask m) {
  if constexpr (sizeof(Mask) > 8) return std::popcount(static_cast<uint64_t>(m)) + std::popcount(static_cast<uint64_t>(m >> 64));
  return std::popcount(static_cast<uint64_t>(m));
}

// `rest` packs the top (bits 0-3), the card below it (bits 4-8: a top value or `kEmpty`), each
// tracked bomb's last safe move (8 bits each from bit 12, 0 while it lies covered) and the index of
// the last card drawn (from bit 40).
template <class Mask>
struct State {
  static constexpr uint64_t kDeadlineBits = ((uint64_t(1) << 24) - 1) << 12;
  static constexpr uint64_t kIndexBits = uint64_t(0xFF) << 40;  // of draw indices below 256
  Mask removed;
  uint64_t rest;
  int Top() const { return static_cast<int>(rest & 15); }
  int Below() const { return static_cast<int>(rest >> 4 & 31); }
  int DrawIndex() const { return static_cast<int>(rest >> 40); }
  int Deadline(int bomb) const { return static_cast<int>(rest >> (12 + 8 * bomb) & 255); }
  void SetTop(int top) { Put(0, 15, top); }
  void SetBelow(int below) { Put(4, 31, below); }
  // A card lands on the collected pile.
  void Land(int top) {
    SetBelow(Top());
    SetTop(top);
  }
  void SetDeadline(int bomb, int move) { Put(12 + 8 * bomb, 255, std::clamp(move, 0, 255)); }
  void SetDrawIndex(int index) { rest = (rest & ((uint64_t(1) << 40) - 1)) | static_cast<uint64_t>(index) << 40; }
  bool operator==(const State&) const = default;

 private:
  void Put(int shift, uint64_t mask, int value) {
    rest = (rest & ~(mask << shift)) | (static_cast<uint64_t>(value) & mask) << shift;
  }
};

struct Entry {
  Kind kind = Kind::Number;
  int rank = -1;         // number cards
  int colour = 0;        // number and colour cards
  uint32_t accepts = 0;  // the tops it can be taken with
  int card = -1;         // a cobweb: the card it lies on
  int rope = -1;         // a roped card: its cobweb
  bool bomb = false;
};

template <class Mask>
class Rules {
 public:
  using S = State<Mask>;

  explicit Rules(const Deal& deal) : bombMoves_(deal.bombMoves) {
    for (const Deal::Card& card : deal.desk) entries_.push_back(EntryOf(card));
    for (size_t i = 0; i < deal.desk.size(); ++i) {
      Mask m = 0;
      for (int j : deal.desk[i].coveredBy) m |= Bit(static_cast<size_t>(j));
      cardBlockers_.push_back(m);
    }
    blockers_ = cardBlockers_;
    for (size_t i = 0; i < deal.desk.size(); ++i) {
      if (!deal.desk[i].rope) continue;
      Entry cobweb = entries_[i];
      cobweb.kind = Kind::Number;  // taken as its card would be, but leaves the card behind
      cobweb.bomb = false;
      cobweb.card = static_cast<int>(i);
      entries_[i].rope = static_cast<int>(entries_.size());
      blockers_[i] |= Bit(entries_.size());
      entries_.push_back(cobweb);
      blockers_.push_back(cardBlockers_[i]);
    }
    for (size_t i = 0; i < deal.desk.size() && bombs_.size() < kTrackedBombs; ++i) {
      if (deal.desk[i].bomb) bombs_.push_back(static_cast<int>(i));
    }
    for (size_t i = 0; i < entries_.size(); ++i) full_ |= Bit(i);
    for (int code : deal.draw) draws_.push_back(TopOfDraw(code));
    for (size_t i = 0; i < entries_.size(); ++i) {
      const bool paired = entries_[i].kind == Kind::Fork || entries_[i].kind == Kind::Snake;
      for (int top = 0; top < 16; ++top) fitting_[static_cast<size_t>(top)] |= paired || (entries_[i].accepts >> top & 1) ? Bit(i) : 0;
      if (entries_[i].card >= 0 || entries_[i].bomb) usingUp_ |= Bit(i);
    }
  }

  size_t Size() const { return entries_.size(); }
  Mask Full() const { return full_; }
  int Draws() const { return static_cast<int>(draws_.size()); }
  static Mask Bit(size_t i) { return Mask(1) << i; }
  // The entries that may be taken on this top, once open (fork and snake need each other instead).
  Mask Fitting(int top) const { return fitting_[static_cast<size_t>(top)]; }
  bool Open(Mask removed, size_t i) const { return !(removed >> i & 1) && (blockers_[i] & ~removed) == 0; }

  // The position before the first move, or none when a bomb allows no move at all.
  std::optional<S> Start() const {
    if (draws_.empty()) return std::nullopt;
    S start{0, 0};
    start.SetTop(draws_[0] == kKeepTop ? kBlankTop : draws_[0]);
    start.SetBelow(kEmpty);
    return Settle(start);
  }

  bool CanTake(const S& s, size_t i) const {
    if (!Open(s.removed, i)) return false;
    const Entry& e = entries_[i];
    if (e.kind == Kind::Fork) return Partner(s.removed, Kind::Snake) >= 0;
    if (e.kind == Kind::Snake) return Partner(s.removed, Kind::Fork) >= 0;
    return e.accepts >> s.Top() & 1;
  }

  // The position after taking entry `i` (which `CanTake`), or none when a bomb goes off.
  std::optional<S> Take(S s, size_t i) const {
    const Entry& e = entries_[i];
    s.removed |= Bit(i);
    if (e.card >= 0) {  // the cobweb: a golden top takes its card along, any other is used up
      if (s.Top() != kGoldenTop) return UseUpTop(s);
      s.removed |= Bit(static_cast<size_t>(e.card));
      s.SetTop(TopAfter(entries_[static_cast<size_t>(e.card)], s.Top()));
      return Settle(s);
    }
    if (e.bomb) return UseUpTop(s);
    switch (e.kind) {
      case Kind::Fork:
      case Kind::Snake:
        s.removed |= Bit(static_cast<size_t>(Partner(s.removed, e.kind == Kind::Fork ? Kind::Snake : Kind::Fork)));
        return Settle(s);
      case Kind::Fox: return Settle(s);
      case Kind::Colour: {
        const Mask taken = ColourTakes(s.removed, e.colour);
        s.removed |= taken;
        s.SetTop(kBlankTop);
        s.SetBelow(kBlankTop);  // the taken cards land in a random order
        if (taken == 0 && s.DrawIndex() + 1 < Draws()) return Draw(s);  // the colour card does not stay on top
        return Settle(s);
      }
      default:
        s.Land(TopAfter(e, s.Top()));
        return Settle(s);
    }
  }

  // The position after turning the next card of the draw pile, or none when the pile is empty or
  // a bomb goes off.
  std::optional<S> Draw(S s) const {
    const int next = s.DrawIndex() + 1;
    if (next >= Draws()) return std::nullopt;
    s.SetDrawIndex(next);
    if (draws_[static_cast<size_t>(next)] != kKeepTop) s.Land(draws_[static_cast<size_t>(next)]);
    return Settle(s);
  }

  // The tracked bomb (0 to 2) that lies open with the least time left, or -1.
  int MostUrgentBomb(const S& s) const {
    int best = -1;
    for (size_t b = 0; b < bombs_.size(); ++b) {
      const int deadline = s.Deadline(static_cast<int>(b));
      if (deadline > 0 && (best < 0 || deadline < s.Deadline(best))) best = static_cast<int>(b);
    }
    return best;
  }
  // The desk card of a tracked bomb (0 to 2), or -1.
  int BombCard(int bomb) const { return static_cast<size_t>(bomb) < bombs_.size() ? bombs_[static_cast<size_t>(bomb)] : -1; }
  // The last draw that leaves the top as it was, or -1.
  int LastKeepDraw() const {
    for (int j = Draws() - 1; j >= 0; --j) {
      if (draws_[static_cast<size_t>(j)] == kKeepTop) return j;
    }
    return -1;
  }
  const Entry& EntryAt(size_t i) const { return entries_[i]; }
  int DrawTop(int index) const { return draws_[static_cast<size_t>(index)]; }
  // The desk card a player taps to take entry `i`.
  int CardOf(size_t i) const { return entries_[i].card >= 0 ? entries_[i].card : static_cast<int>(i); }

 private:
  static Entry EntryOf(const Deal::Card& card) {
    Entry e;
    e.kind = card.kind;
    e.bomb = card.bomb;
    if (card.kind == Kind::Number) {
      e.rank = std::clamp(Rank(card.code), 0, 12);
      e.colour = ((card.code - 1) / 13) % 2;
      e.accepts = 1u << kWildTop | 1u << kGoldenTop;
      for (int r = 0; r < 13; ++r) e.accepts |= Neighbours(r, e.rank) ? 1u << r : 0u;
    } else if (card.kind != Kind::Fork && card.kind != Kind::Snake) {
      e.colour = ((card.code % 2) + 2) % 2;
      e.accepts = kAnyTop;
    }
    return e;
  }

  // The top card flies off to take a cobweb or a bomb: the card below it is the top again, known
  // when it is the one the state remembers, else assumed to fit nothing. An emptied pile draws.
  std::optional<S> UseUpTop(S s) const {
    const int below = s.Below();
    if (below == kEmpty) {
      s.SetTop(kBlankTop);
      if (s.DrawIndex() + 1 >= Draws()) return Settle(s);
      auto drawn = Draw(s);
      if (drawn) drawn->SetBelow(kEmpty);
      return drawn;
    }
    s.SetTop(below);
    s.SetBelow(kBlankTop);
    return Settle(s);
  }

  static int TopAfter(const Entry& e, int top) {
    switch (e.kind) {
      case Kind::Number: return e.rank;
      case Kind::Wild: return kWildTop;
      case Kind::Golden: return kGoldenTop;
      case Kind::Fox:
      case Kind::Fork:
      case Kind::Snake: return top;
      case Kind::Colour:
      case Kind::Rocket: return kBlankTop;
    }
    return top;
  }

  // The first open card of `kind`, in desk order.
  int Partner(Mask removed, Kind kind) const {
    for (size_t j = 0; j < cardBlockers_.size(); ++j) {
      if (entries_[j].kind == kind && Open(removed, j)) return static_cast<int>(j);
    }
    return -1;
  }

  // What the colour effect takes: the cobweb of each open, roped number card of the colour, and
  // every other open number card of it.
  Mask ColourTakes(Mask removed, int colour) const {
    Mask taken = 0;
    for (size_t j = 0; j < cardBlockers_.size(); ++j) {
      const Entry& e = entries_[j];
      if (e.kind != Kind::Number || e.colour != colour || (removed >> j & 1) || (cardBlockers_[j] & ~removed)) continue;
      const bool roped = e.rope >= 0 && !(removed >> e.rope & 1);
      taken |= Bit(roped ? static_cast<size_t>(e.rope) : j);
    }
    return taken;
  }

  // Ends every move: arms the bombs that have come open, disarms the taken ones, and fails when one
  // is overdue.
  std::optional<S> Settle(S s) const {
    // The card below matters only once the top is used up; states need not differ by it before
    // a cobweb or bomb that fits the top is left.
    if ((usingUp_ & ~s.removed & fitting_[static_cast<size_t>(s.Top())]) == 0) s.SetBelow(0);
    if (bombs_.empty()) return s;
    const int move = Entries(s.removed) + s.DrawIndex();
    for (size_t b = 0; b < bombs_.size(); ++b) {
      const size_t card = static_cast<size_t>(bombs_[b]);
      const int deadline = s.Deadline(static_cast<int>(b));
      if (s.removed >> card & 1) {
        s.SetDeadline(static_cast<int>(b), 0);
      } else if (deadline == 0) {
        if ((cardBlockers_[card] & ~s.removed) == 0) s.SetDeadline(static_cast<int>(b), move + bombMoves_);
      } else if (move > deadline) {
        return std::nullopt;
      }
    }
    return s;
  }

  int bombMoves_;
  std::vector<Entry> entries_;
  std::vector<Mask> blockers_;      // per entry, what must be gone before it can be taken
  std::vector<Mask> cardBlockers_;  // per desk card, the cards lying on it
  std::vector<int> bombs_;
  std::vector<int> draws_;
  Mask full_ = 0;
  std::array<Mask, 16> fitting_{};
  Mask usingUp_ = 0;  // cobwebs and bombs
};

// Length of the longest run of takes from this position, looking `depth` takes ahead.
template <class Mask>
int LongestRun(const Rules<Mask>& rules, const State<Mask>& s, int depth) {
  if (depth == 0) return 0;
  int best = 0;
  for (size_t i = 0; i < rules.Size() && best < depth; ++i) {
    if (!rules.CanTake(s, i)) continue;
    const auto next = rules.Take(s, i);
    if (next) best = std::max(best, 1 + LongestRun(rules, *next, depth - 1));
  }
  return best;
}

// How many entries the move from `before` to `after` laid open.
template <class Mask>
int Opened(const Rules<Mask>& rules, const State<Mask>& before, const State<Mask>& after) {
  int opens = 0;
  for (size_t j = 0; j < rules.Size(); ++j) opens += !rules.Open(before.removed, j) && rules.Open(after.removed, j) ? 1 : 0;
  return opens;
}

}  // namespace content::rules
