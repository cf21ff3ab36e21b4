/*
 * Builds the inbox's entries and runs what their buttons do. Each entry is a value with its texts,
 * a claimable flag and a callback; a tap runs the callback, which pays into the save data where
 * there is something to pay, changes the stored entry and hands it to the given refresh so that
 * the view redraws. Actions look their entry up by identifier when they run instead of holding a
 * pointer to it. What must outlast the run, the new-day flag and the paid sign-in bonus, lives in
 * the save data, and the entries are derived from it.
 */
#include "rewards/news_config.h"

#include <spdlog/spdlog.h>

#include "config/addresses.h"
#include "data/dadidirud_data.h"
#include "engine/node.h"
#include "rewards/reward_dialog.h"
#include "services/ad_manager.h"
#include "services/facebook_manager.h"
#include "shell/sound_manager.h"

namespace summit {

namespace {
constexpr const char* kThankYou = "THANK YOU";
constexpr const char* kClaimed = "Claimed";

DadidirudData& Data() { return *DadidirudData::Instance(); }
bool LoginPaid() { return Data().GetUser().facebook.isReward; }

void LogLoginReward() { spdlog::info("FACEBOOK REWARD: {}", LoginPaid()); }

void ShowCoins(int coins) { ShowRewards({WheelData(BoosterType::Coins, coins)}, kThankYou, "OK", CoinBurstBelow); }
}  // namespace

const char* NewsTypeName(NewsData::NewsType type) {
  switch (type) {
    case NewsData::NewsType::Facebook: return "Facebook";
    case NewsData::NewsType::Notification: return "Notification";
    case NewsData::NewsType::Bonus: break;
  }
  return "Bonus";
}

// Replaces the whole list, so references and pointers taken from Entries or Find must not be kept
// across a call. The order here is also the order in the inbox and the index each item view uses.
void NewsConfig::CreateDailyNews() { configs = {DailyBonus(), WatchVideo(), LikeFanpage(), LoginFacebook()}; }

std::vector<NewsData>& NewsConfig::Entries() {
  // The first call fixes what the entries read while being built, such as isNewDay, so it has to
  // come after the day-change check or the daily bonus keeps the old answer.
  if (configs.empty()) CreateDailyNews();
  return configs;
}

NewsData* NewsConfig::Find(const std::string& identifier) {
  for (NewsData& news : Entries()) {
    if (news.identifier == identifier) return &news;
  }
  return nullptr;
}

std::vector<const NewsData*> NewsConfig::CreateDailyBonusConfig() {
  std::vector<const NewsData*> waiting;
  for (const NewsData& news : Entries()) {
    // The fan page is claimable at all times but has reward type -1, so it never counts here. The
    // pointers lead into configs and are good only while that list stands.
    if (news.isReward && news.rewardType != -1) waiting.push_back(&news);
  }
  return waiting;
}

NewsData NewsConfig::DailyBonus() {
  NewsData news;
  news.identifier = kDailyBonus;
  news.title = "DAILY BONUS";
  news.type = NewsData::NewsType::Bonus;
  news.description = "Come back every day for a daily bonus!";
  news.rewardCount = kDailyCoins;
  // Type 1 makes the item view show the chest in place of an amount, so the 3000 coins are not
  // printed in the list.
  news.rewardType = 1;
  news.isReward = Data().GetDadidirudLocalData().isNewDay;
  news.titleButton = news.isReward ? "Collect" : "Complete";
  news.callback = [this](const engine::Node&, NewsData::Refresh refresh) { ClickDailyBonus(std::move(refresh)); };
  return news;
}

NewsData NewsConfig::WatchVideo() {
  NewsData news;
  news.identifier = kWatchVideo;
  news.title = "BONUS BREAK";
  news.type = NewsData::NewsType::Bonus;
  news.description = "Take a five-second break to get reward coins.";
  news.rewardCount = kVideoCoins;
  news.rewardType = 0;
  // Only a snapshot: readiness changes during the run, so RefreshVideo reads it again each time
  // the inbox builds its items.
  news.isReward = AdManager::Instance()->IsLoadedVideo();
  news.titleButton = "Start";
  news.callback = [this](const engine::Node& item, NewsData::Refresh refresh) { ClickWatchVideo(item, std::move(refresh)); };
  return news;
}

NewsData NewsConfig::LikeFanpage() {
  NewsData news;
  news.identifier = kLikeFanpage;
  news.title = "BE MY FRIEND";
  news.type = NewsData::NewsType::Facebook;
  news.description = "Visit our fan page for the latest news about the game.";
  news.rewardCount = -1;
  news.rewardType = -1;
  news.isReward = true;
  news.titleButton = "View";
  news.callback = [](const engine::Node&, NewsData::Refresh refresh) {
    // A desktop has no app of the social network to open it in: the page opens in the browser.
    OpenAddress(Addresses::Get().fanPage);
    if (NewsData* self = NewsConfig::Instance()->Find(kLikeFanpage)) refresh(*self);
  };
  return news;
}

NewsData NewsConfig::LoginFacebook() {
  const bool paid = LoginPaid();
  const bool loggedIn = FacebookManager::Instance()->IsLogin();
  LogLoginReward();
  NewsData news;
  news.identifier = kLoginFacebook;
  news.title = "SIGN IN";
  news.type = NewsData::NewsType::Facebook;
  news.description = "Sign in with a display name for 1000 bonus coins.";
  news.rewardCount = paid ? 0 : kLoginCoins;
  news.rewardType = FacebookManager::Instance()->RewardType();
  news.isReward = !paid;
  // Paid gives "Claimed" whatever the login state; unpaid gives "Claim" when signed in and "Sign
  // in" when not.
  news.titleButton = paid ? kClaimed : loggedIn ? "Claim" : "Sign in";
  news.callback = [this](const engine::Node&, NewsData::Refresh refresh) { ClickLoginFacebook(std::move(refresh)); };
  return news;
}

void NewsConfig::RefreshVideo() {
  if (NewsData* video = Find(kWatchVideo)) video->isReward = AdManager::Instance()->IsLoadedVideo();
}

void NewsConfig::ClickDailyBonus(NewsData::Refresh refresh) {
  NewsData* news = Find(kDailyBonus);
  if (!news) return;
  // Nothing left to claim: the entry is only redrawn, and no plays or coins are added.
  if (!news->isReward) {
    news->titleButton = "Complete";
    refresh(*news);
    return;
  }
  // Paid, cleared and stored in one save: a stop at any moment keeps all of it or none.
  Data().SaveAsOne([] {
    Data().PutBoosterCommodity(BoosterType::ExpiredPlay, CommoditySource::Free, kDailyPlays);
    Data().AddMoney(kDailyCoins);
    Data().GetDadidirudLocalData().isNewDay = false;
    Data().SaveDadidirud();
  });
  news->titleButton = "Complete";
  // The stored entry must follow the save, since this flag is what sends a second tap into the
  // early return above.
  news->isReward = false;
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_ui_dailybonus_total");
  ShowRewards({WheelData(BoosterType::ExpiredPlay, kDailyPlays), WheelData(BoosterType::Coins, kDailyCoins)}, kThankYou, "OK",
              CoinBurstBelow);
  refresh(*news);
}

void NewsConfig::ClickWatchVideo(const engine::Node& item, NewsData::Refresh refresh) {
  // The answer may come after this method has returned, so the lambda keeps its own copy of
  // refresh and finds the entry again.
  AdManager::Instance()->ShowRewardVideo(item, [this, refresh](bool success) {
    NewsData* news = Find(kWatchVideo);
    if (!success || !news) return;
    Data().AddMoney(kVideoCoins);
    // If another video is ready by now, the entry stays claimable and its button stays enabled.
    news->isReward = AdManager::Instance()->IsLoadedVideo();
    ShowCoins(kVideoCoins);
    refresh(*news);
  });
}

void NewsConfig::ClickLoginFacebook(NewsData::Refresh refresh) {
  auto* facebook = FacebookManager::Instance();
  // Signed out, the tap starts a login and the bonus is paid in its answer; signed in, it is paid
  // at once. Both paths ask LoginPaid first, because PayLoginBonus does not check it.
  if (!facebook->IsLogin()) {
    facebook->LoginFacebook([this, refresh](bool success) {
      spdlog::error("LOGIN FACEBOOK NEW CONFIG");  // fixed text: tests read it
      if (!success) return;
      // A bonus paid earlier is not paid again, but the entry is still redrawn after the login.
      if (!LoginPaid()) PayLoginBonus();
      if (NewsData* news = Find(kLoginFacebook)) refresh(*news);
    });
    return;
  }
  if (LoginPaid()) return;
  PayLoginBonus();
  if (NewsData* news = Find(kLoginFacebook)) refresh(*news);
}

void NewsConfig::PayLoginBonus() {
  if (NewsData* news = Find(kLoginFacebook)) {
    news->isReward = false;
    news->rewardType = 0;
    news->rewardCount = 0;
    news->titleButton = kClaimed;
  }
  // The coins and the paid mark belong in one save: coins without the mark could be claimed twice,
  // and the mark without the coins would lose the bonus.
  Data().SaveAsOne([] {
    Data().AddMoney(kLoginCoins);
    Data().RewardFacebook(true);
  });
  ShowCoins(kLoginCoins);
}

// Pays nothing and redraws nothing: it only changes the stored entry, and a view shows the new
// caption when it next parses the entry. A failed login leaves the entry as it was.
void NewsConfig::LoginFacebook(bool success) {
  if (!success) return;
  NewsData* news = Find(kLoginFacebook);
  if (!news) return;
  news->rewardType = 0;
  LogLoginReward();
  news->titleButton = LoginPaid() ? kClaimed : "Claim";
}

}  // namespace summit
