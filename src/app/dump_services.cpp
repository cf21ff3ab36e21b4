/*
 * Writes the inbox entries, the free coins, the login state and the volumes. User data is read
 * only when its singleton exists and reports itself loaded; until then freeCoins is null and
 * rewarded is false. The other parts use their own singletons and have fallbacks, so the four keys
 * are present in each dump.
 */
#include <nlohmann/json.hpp>

#include "data/dadidirud_data.h"
#include "engine/world.h"
#include "rewards/news_config.h"
#include "services/facebook_manager.h"
#include "shell/sound_manager.h"

namespace app {

using nlohmann::ordered_json;

namespace {
ordered_json Inbox() {
  ordered_json entries = ordered_json::array();
  auto* news = summit::NewsConfig::TryInstance();
  // Without a NewsConfig the inbox is an empty array, not null.
  if (!news) return entries;
  for (const summit::NewsData& entry : news->configs) {
    entries.push_back({{"identifier", entry.identifier},
                       {"claimable", entry.isReward},
                       {"reward", entry.rewardCount},
                       {"button", entry.titleButton}});
  }
  return entries;
}

ordered_json FreeCoins(summit::UserData& user) {
  return {{"amount", user.GetCoinBack()}, {"limit", user.CoinsLimit()}, {"collectable", user.IsCollect()}, {"timeLeft", user.GetTimeLeft()}};
}
}  // namespace

void DumpServices(engine::World&, ordered_json& out) {
  auto* data = summit::DadidirudData::TryInstance();
  // Guards both GetUser calls below, covering a null pointer as well as data not yet loaded.
  const bool loaded = data && data->IsLoaded();
  out["inbox"] = Inbox();
  out["freeCoins"] = loaded ? FreeCoins(data->GetUser()) : ordered_json(nullptr);
  auto* facebook = summit::FacebookManager::TryInstance();
  out["login"] = {{"loggedIn", facebook && facebook->IsLogin()}, {"rewarded", loaded && data->GetUser().facebook.isReward}};
  auto* sound = summit::SoundManager::TryInstance();
  out["volumes"] = {{"music", sound ? sound->volumeMusic : 1.0f}, {"sound", sound ? sound->volumeSound : 1.0f}};
}

}  // namespace app
