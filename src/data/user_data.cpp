/*
 * Runs the free-coin timer and the social-login fields of the user record. GetCoinBack and
 * GetTimeLeft both measure from CoinBankReward and start it when it is still 0, so asking for
 * either can change the record. CollectCoins pays out, restarts the timer and saves.
 */
#include "data/user_data.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "data/dadidirud_data.h"
#include "engine/world.h"

namespace summit {

namespace {
constexpr int64_t kFillTicks = 20 * engine::kTicksPerMinute;
constexpr int64_t kNewPlayerHeadStart = 19 * engine::kTicksPerMinute + 30 * engine::kTicksPerSecond;
}  // namespace

int64_t NowTicks() {
  if (auto* world = engine::World::Current()) return world->Clock().NowTicks();
  return engine::WallClock{}.NowTicks();
}

void FacebookData::Login(const std::string& accountId, const std::string& name, const std::string& picture) {
  id = accountId;
  isLogin = true;
  nickname = name;
  avatar = picture;
}

void FacebookData::Logout() {
  isLogin = false;
  id.clear();
}

UserData* UserData::Instance() {
  auto* data = DadidirudData::Instance();
  return data ? &data->GetUser() : nullptr;
}

void UserData::StartCoinTimerIfNew(int64_t now) {
  // A new player's timer starts half a minute short of the first 1000 coins.
  if (CoinBankReward == 0) CoinBankReward = now - kNewPlayerHeadStart;
}

int UserData::GetCoinBack() {
  const int64_t now = NowTicks();
  StartCoinTimerIfNew(now);
  const double minutes = static_cast<double>(now - CoinBankReward) / static_cast<double>(engine::kTicksPerMinute);
  double value = 0;
  if (minutes <= 20) {
    value = std::trunc(minutes * 1000 / 20);
  } else {
    const double rate = WatchVideoRewardWildCount < 6 ? 4000 : 0;
    // After 370 minutes this is 350 * 4000 / 700 + 1000 = 3000. From the sixth collection on the
    // rate is 0 and the value stays at 1000.
    value = std::trunc((minutes - 20) * rate / 700) + 1000;
  }
  // The lower bound matters when the clock was set back and `minutes` is negative.
  return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(CoinsLimit())));
}

std::string UserData::GetTimeLeft() {
  const int64_t now = NowTicks();
  StartCoinTimerIfNew(now);
  const int64_t remaining = CoinBankReward + kFillTicks - now;
  if (remaining <= 0) return "00:00";
  const int64_t minutes = remaining / engine::kTicksPerMinute % 60;
  const int64_t seconds = remaining / engine::kTicksPerSecond % 60;
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

void UserData::CollectCoins() {
  auto* data = DadidirudData::Instance();
  if (!data) return;
  // The payout comes first because GetCoinBack depends on both the collection count and the timer,
  // which the next lines change.
  data->AddMoney(GetCoinBack());
  WatchVideoRewardWildCount += 1;
  CoinBankReward = NowTicks();
  data->SaveDadidirud();
}

}  // namespace summit
