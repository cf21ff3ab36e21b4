#pragma once

#include "engine/math.h"
#include "shell/mono_singleton.h"
#include "shell/shell_types.h"

namespace summit {

// The top bar of wallet and profile views.
class TopUserUI : public MonoSingleton<TopUserUI> {
 public:
  TopUserUI();
  engine::Node* panel = nullptr;
  // The panel sits at local height 0 when shown and 200 when hidden.
  void OnShowTop(bool isShow, bool isAnimation);
};

// The coin counter of the top bar; coin bursts fly to it.
class UserMoney : public MonoSingleton<UserMoney> {
 public:
  UserMoney() : MonoSingleton("UserMoney") {}
  void CreateCoinEffect(engine::Vec3 position, OrderLayer layer);
};

}  // namespace summit
