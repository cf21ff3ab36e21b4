#pragma once

#include <string>

#include "board/base_card.h"

namespace summit {

// A fork and a snake leave the desk together: either can be taken only while a free card of the
// other kind lies uncovered, and neither reaches the collected pile. Golden and wild cards pass
// them by.
class ForkCard final : public BaseCard {
 public:
  bool IsApplyGloden() const override { return false; }
  bool CalcClickMatch(const BaseCard*) const override;
  void DestoryCollect(bool step) override;
  void DestoryByBooster() override;
  std::string GetFont() const override { return "Prefabs/Pokers/ForkPoker"; }

  // The fork jumps onto the snake and both spin away.
  void EatSnakeCard(BaseCard* snake);
};

class SnakeCard final : public BaseCard {
 public:
  bool IsApplyGloden() const override { return false; }
  bool CalcClickMatch(const BaseCard*) const override;
  void DestoryCollect(bool step) override;
  void DestoryByBooster() override;
  std::string GetFont() const override { return "Prefabs/Pokers/SnakePoker"; }
};

// The first free uncovered card of kind K, in the desk's order of uncovered cards.
template <class K>
K* FindPartner();

}  // namespace summit
