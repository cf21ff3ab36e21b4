#pragma once

#include "boosters/base_booster.h"

namespace summit {

// Every desk card turns face up at the start; a covered card still waits to be uncovered.
class FullFlipBooster final : public BaseBooster {
 public:
  FullFlipBooster() : BaseBooster("FullFlipBooster") {}
  void OnStart(std::function<void()> action) override;
};

// Streak and link progress count double for the rest of the level.
class MultipleStreaksBooster final : public BaseBooster {
 public:
  MultipleStreaksBooster() : BaseBooster("MultipleStreaksBooster") {}
  void OnStart(std::function<void()> action) override;
  int MultipleStreaks() const override { return 2; }
};

// A special card joins the draw pile: dealt with it when the booster was picked, added at once
// when it is used from the booster bar.
class BellaBlessingBooster final : public BaseBooster {
 public:
  BellaBlessingBooster() : BaseBooster("BellaBlessingBooster") {}
  void OnStart(std::function<void()> action) override;
  void OnPut() override;
};

// The webs of the open cards burn a second after each desk change that finds some.
class BurnRopeBooster final : public BaseBooster {
 public:
  BurnRopeBooster() : BaseBooster("BurnRopeBooster") {}
  bool OpenPoker() override;
};

// At the start every fork and snake card leaves the desk.
class SnakeEliminateBooster final : public BaseBooster {
 public:
  SnakeEliminateBooster() : BaseBooster("SnakeEliminateBooster") {}
  void OnStart(std::function<void()> action) override;
};

// At the start every bomb on the desk is defused; its card leaves with it, as after a match.
class BombEliminateBooster final : public BaseBooster {
 public:
  BombEliminateBooster() : BaseBooster("BombEliminateBooster") {}
  void OnStart(std::function<void()> action) override;
};

// Fills the booster kinds' table of classes.
void RegisterBoosterClasses();

}  // namespace summit
