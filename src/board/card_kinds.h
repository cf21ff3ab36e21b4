#pragma once

#include <string>

#include "board/base_card.h"

namespace summit {

// A wild card matches anything; on top of the collected pile it takes the next free card tapped.
class WildCard final : public BaseCard {
 public:
  bool CalcClickMatch(const BaseCard*) const override { return true; }
  std::string GetFont() const override { return "Prefabs/Pokers/WildPoker"; }
  void StartInitialized() override;  // no face code; plays its sound
};

// A colour card matches anything and, once on the collected pile, takes every uncovered number
// card of its colour (its code mod 2: 0 black, 1 red).
class ColorCard final : public BaseCard {
 public:
  bool CalcClickMatch(const BaseCard*) const override { return true; }
  bool StayInTop() const override { return false; }
  void CollectedToRightHand() override;
  std::string GetFont() const override;
  int GetColor() const override { return Config.Index % 2; }
  int GetNumber() const override { return -10; }
  void SetFontSprite(bool state, int index) override;
};

// A golden card matches anything; on top of the collected pile it takes the next card tapped.
class GoldenCard final : public BaseCard {
 public:
  bool CalcClickMatch(const BaseCard*) const override { return true; }
  std::string GetFont() const override { return "Prefabs/Pokers/GoldenPoker"; }
  void StartInitialized() override;  // no face code
  void CollectedToRightHand() override;
};

// A fox matches anything and, once on the collected pile, brings three cards to the draw pile.
class FoxCard final : public BaseCard {
 public:
  bool CalcClickMatch(const BaseCard*) const override { return true; }
  bool StayInTop() const override { return false; }
  std::string GetFont() const override { return "Prefabs/Pokers/FoxPoker"; }
  void StartInitialized() override;      // plays the bark
  void CollectedToRightHand() override;  // adds the cards, then leaves the pile

 private:
  static void LeaveCollectedPile();
};

// A rocket card matches anything and, once on the collected pile, fires the rockets.
class RocketCard final : public BaseCard {
 public:
  bool CalcClickMatch(const BaseCard*) const override { return true; }
  bool StayInTop() const override { return false; }
  std::string GetFont() const override { return "Prefabs/Pokers/RocketPoker"; }
  void CollectedToRightHand() override;
};

// The rocket card of the store: the rockets and nothing else.
class SellRocketCard final : public BaseCard {
 public:
  bool CalcClickMatch(const BaseCard*) const override { return true; }
  bool StayInTop() const override { return false; }
  std::string GetFont() const override { return "Prefabs/Pokers/RocketPoker"; }
  void CollectedToRightHand() override;
};

}  // namespace summit
