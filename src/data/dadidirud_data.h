#pragma once

// A first, in-memory form of the player's data: the wallet only. The save record, the user
// record, the inventory and the map progress grow here in place.

#include "shell/mono_singleton.h"
#include "shell/shell_types.h"

namespace summit {

struct UserData {
  long long coin = GameDefine::COIN_DEFAULT;
  long long diamond = GameDefine::DIAMOND_DEFAULT;
};

class DadidirudData : public MonoSingleton<DadidirudData> {
 public:
  static constexpr bool kRunLong = true;
  DadidirudData() : MonoSingleton("DadidirudData") {}

  UserData& GetUser() { return user_; }
  void AddMoney(long long money);
  bool SubMoney(long long money);  // false, with nothing changed, when the coins do not cover it
  void AddDiamond(long long diamond);
  bool SubDiamond(long long diamond);

 private:
  UserData user_;
};

}  // namespace summit
