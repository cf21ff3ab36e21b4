#pragma once

#include <cstdint>

#include "board/base_card.h"

namespace summit {

// The plain playing card: collected onto a neighbouring rank, king and ace being neighbours.
class NumberCard : public BaseCard {
 public:
  static int Rank(int code) { return (code - 1) % 13; }
  static int Suit(int code) { return ((code - 1) / 13) % 4; }
  static int Colour(int code) { return ((code - 1) / 13) % 2; }
  // Whether a card of rank `card` may go onto a top card of rank `top`.
  static bool Matches(int top, int card);

  int GetColor() const override { return Colour(Config.Index); }
  int GetNumber() const override { return Rank(Config.Index); }
  int GetSuit() const override { return Suit(Config.Index); }
  bool CalcClickMatch(const BaseCard* top) const override;
  void SetFontSprite(bool state, int index) override;
  // A tap's collection can be undone.
  void DestoryCollect(bool step) override;
};

class ScarecrowCard final : public NumberCard {};
class SwallowedCard final : public NumberCard {};

// A number card that pays a purse of coins instead of its link's coins; it records no undo step.
// It shows its rank and suit with a coin over them, and a back of coins.
class CoinCard final : public NumberCard {
 public:
  CoinCard();
  std::string GetFont() const override { return "Prefabs/Pokers/CoinPoker"; }
  std::string GetBackground() const override { return "Prefabs/Pokers/CoinBackgroundPoker"; }
  void StartInitialized() override;  // plays its sound
  void DestoryCollect(bool step) override;
  // The purse for the link count `link` just reached: that link's coins one below, plus half the ticket.
  static int64_t Purse(int link);
};

}  // namespace summit
