#pragma once

#include <functional>
#include <string>

#include "core/booster_type.h"
#include "engine/node.h"

namespace summit {

class BaseCard;

// One active booster of the level being played. Kinds override the operations they need.
class BaseBooster : public engine::Node {
 public:
  explicit BaseBooster(std::string name = "BaseBooster") : engine::Node(std::move(name)) {}

  BoosterType boosterType = BoosterType::None;
  int Number = 0;        // the booster's parameter
  bool showing = false;  // the banner has been shown

  // The booster is started; `action` continues the start sequence.
  virtual void OnStart(std::function<void()> action) {
    if (action) action();
  }
  // Used from the booster bar during play, just after its start.
  virtual void OnPut() {}
  virtual void OnInit(int number) { Number = number; }
  // Whether it acted now, after a desk change.
  virtual bool OpenPoker() { return false; }
  // The banner, the first time only.
  virtual void ShowEffectEveryOnce();
  // The factor this booster applies to streak progress.
  virtual int MultipleStreaks() const { return 1; }
  // Whether an uncovered desk card is a target of this booster.
  virtual bool IsMatch(const BaseCard* /*baseCard*/) const { return true; }
  virtual void ClosePoker() {}
};

}  // namespace summit
