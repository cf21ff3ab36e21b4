#pragma once

#include "obstacles/debuff_extra.h"

namespace summit {

// A rope, shown as a cobweb over its card. A match clears the web and uses up the matching card,
// leaving the card on the desk; a golden card clears it and collects the card; a rocket or the
// colour effect clears it alone.
class RopeExtra final : public DebuffExtra {
 public:
  RopeExtra();

  std::string PokerPrefab() const override { return "Games/Extras/Rope"; }
  bool DestoryByMatch(BaseCard* card) override;
  bool DestoryByGolden() override;
  bool DestoryByRocket() override;
  bool DestoryByColor() override { return DestoryByRocket(); }
  void DestoryByBooster() override;
  // The web fades out as it grows, and counts for the cobweb quests.
  void RemoveAnimtor(std::function<void()> action) override;

 private:
  bool burning_ = false;
};

}  // namespace summit
