#pragma once

#include "obstacles/debuff_extra.h"

namespace summit {

// Obstacles that count down on frame time while their card lies uncovered.
class TimeExtra : public DebuffExtra {
 public:
  explicit TimeExtra(std::string name = "TimeExtra");

  float TimeStep = 0;    // seconds left
  bool playing = false;  // the countdown may run

  virtual bool IsRunning() const { return playing; }
  virtual void LifeOver() {}    // the countdown reached zero
  virtual void LifeUpdate() {}  // every frame it runs
  virtual void LifeStep() {}    // the whole number of seconds left changed

  void StartInitialized() override;
  void RestTime() { TimeStep = static_cast<float>(Index); }
  void RestTime(int index) { TimeStep = static_cast<float>(index); }

 protected:
  void Update(float dt) override;
};

// A bomb on a desk card: thirty seconds once uncovered, then the level is lost. Taking its card
// defuses it; the card falls off the screen with it.
class BombExtra final : public TimeExtra {
 public:
  BombExtra();

  engine::Node* txtTime = nullptr;  // the seconds left
  engine::Node* mesh = nullptr;     // what draws them

  std::string PokerPrefab() const override { return "Games/Extras/Bom"; }
  void StartInitialized() override;
  void UpdateOrderLayer(int zIndex, int index) override;
  // The bomb's card falls off the bottom of the screen, tumbling.
  void RemoveAnimtor(std::function<void()> action) override;
  bool DestoryByMatch(BaseCard*) override { return DestoryByGolden(); }
  bool DestoryByGolden() override;
  bool DestoryByRocket() override;
  bool DestoryByColor() override { return DestoryByRocket(); }
  void DestoryByBooster() override;
  void LifeStep() override;
  void LifeOver() override;

 private:
  // Takes the bomb off its card and destroys it.
  void Defuse();
};

}  // namespace summit
