#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/mono_singleton.h"

namespace engine {
class Node;
}

namespace summit {

// One entry of the inbox.
struct NewsData {
  enum class NewsType : int { Bonus = 0, Facebook = 1, Notification = 2 };
  // Shows the entry again after it changed.
  using Refresh = std::function<void(const NewsData&)>;
  // The entry's action, run for the item view `item` that was tapped.
  using CallbackNews = std::function<void(const engine::Node& item, Refresh refresh)>;

  CallbackNews callback;
  int64_t Order = 0;  // not set
  std::string title;
  std::string description;
  NewsType type = NewsType::Bonus;
  std::string identifier;
  std::string titleButton;
  int rewardCount = 0;  // the coins shown; 0 or less shows none
  int rewardType = 0;   // 1 a chest (the daily bonus), 0 coins, -1 no reward
  bool isReward = false;  // can be claimed now
};

const char* NewsTypeName(NewsData::NewsType type);

// The inbox's four entries, built once per run after the day-change check: the daily bonus
// (claimable once per run that started on a new day), the video bonus, the fan page and the
// sign-in bonus (paid once per save record).
class NewsConfig : public MonoSingleton<NewsConfig> {
 public:
  static constexpr bool kRunLong = true;
  static constexpr const char* kDailyBonus = "daily_bonus";
  static constexpr const char* kWatchVideo = "watch_video";
  static constexpr const char* kLikeFanpage = "like_fanpage";
  static constexpr const char* kLoginFacebook = "login facebook";
  static constexpr int kDailyCoins = 3000, kDailyPlays = 2, kVideoCoins = 1000, kLoginCoins = 1000;
  NewsConfig() : MonoSingleton("NewsConfig") {}

  std::vector<NewsData> configs;

  void CreateDailyNews();
  // The entries, built on first use.
  std::vector<NewsData>& Entries();
  NewsData* Find(const std::string& identifier);
  // The entries waiting for the player: claimable and with a reward. The inbox icon's badge.
  std::vector<const NewsData*> CreateDailyBonusConfig();
  // The video bonus can be claimed while a video is ready.
  void RefreshVideo();
  // Listens to social logins: a sign-in made anywhere turns the sign-in entry to its claim.
  void LoginFacebook(bool success);

 private:
  NewsData DailyBonus();
  NewsData WatchVideo();
  NewsData LikeFanpage();
  NewsData LoginFacebook();
  void ClickDailyBonus(NewsData::Refresh refresh);
  void ClickWatchVideo(const engine::Node& item, NewsData::Refresh refresh);
  void ClickLoginFacebook(NewsData::Refresh refresh);
  void PayLoginBonus();
};

}  // namespace summit
