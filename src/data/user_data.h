#pragma once

// The user record: shown identity, the wallet, the social-login state, one-time hint flags and
// the free-coin timer.

#include <cstdint>
#include <string>

#include "shell/shell_types.h"

namespace summit {

struct FacebookData {
  std::string id;
  bool isLogin = false;
  std::string nickname;
  std::string avatar;
  bool isReward = false;

  void Login(const std::string& accountId, const std::string& name, const std::string& picture);
  void Logout();  // keeps the social nickname, avatar and reward flag
};

struct TipGuideData {
  bool isBuyStepCard = false;
  bool isBuyVideoCard = false;
  bool isInboxTip = false;
  bool isMapTip = false;
  bool isWorldTip = false;
  bool isFreeCoin = false;
};

struct UserData {
  std::string deviceId;
  std::string nickname = "Guest";
  std::string avatar = "1";
  long long coin = GameDefine::COIN_DEFAULT;
  long long diamond = GameDefine::DIAMOND_DEFAULT;
  int star = 0;
  bool isRate = false;
  bool isFirstPlay = true;
  FacebookData facebook;
  TipGuideData tip;
  bool isLoginGoogle = false;
  int64_t CoinBankReward = 0;  // ticks of the last free-coin collection; 0: none yet
  int WatchVideoRewardWildCount = 0;  // free-coin collections so far

  static UserData* Instance();  // the loaded save record's
  void LoginFacebok(const std::string& id, const std::string& name, const std::string& picture) {
    facebook.Login(id, name, picture);
  }
  void LogoutFacebook() { facebook.Logout(); }
  bool IsLoginFacebook() const { return facebook.isLogin; }

  // Free-coin timer, on the local wall clock: 50 coins a minute up to 1000 at 20 minutes, then
  // 4000 per 700 minutes up to 5000; only up to 1000 from the sixth collection on.
  int GetCoinBack();
  int CoinsLimit() const { return WatchVideoRewardWildCount < 6 ? 5000 : 1000; }
  std::string GetTimeLeft();  // "mm:ss" until 1000 coins can be collected
  bool IsCollect() { return GetCoinBack() >= 1000; }
  void CollectCoins();

 private:
  void StartCoinTimerIfNew(int64_t now);
};

// The local wall clock of the running World (the real one when there is none).
int64_t NowTicks();

}  // namespace summit
