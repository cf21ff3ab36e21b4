/*
 * Checks how a player's coins and diamonds change, are stored and are announced, with a new
 * DataWorld for each test. A test first loads the record, then pays or earns through w.data or
 * w.profile, and compares the record in memory, the text on disk and the values passed to
 * callbacks. The loaded record starts at 13000 coins and 3 diamonds, and the expected sums build
 * on that.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"

namespace summit::testing {
namespace {

// Counts the coin and diamond notifications and the values they carried.
struct WalletListener {
  std::vector<long long> coins, diamonds;
  void Attach(UserProfile& profile) {
    // The payload must be exactly a long long: any_cast throws on another type, even int. The
    // lambdas keep this, so a listener must stay at its address while notices can arrive.
    profile.AddCallbackMoney({this, "coins", [this](const std::any& v) { coins.push_back(std::any_cast<long long>(v)); }});
    profile.AddCallbackDiamond(
        {this, "diamonds", [this](const std::any& v) { diamonds.push_back(std::any_cast<long long>(v)); }});
    // Registering can deliver the current value at once, as the nickname test shows; clearing
    // leaves only later changes to be counted.
    coins.clear();
    diamonds.clear();
  }
};

long long StoredCoins(const DataWorld& w) {
  const std::string text = w.StoredOnDisk();
  const size_t at = text.find("\"coin\":");
  // The key with its quotes and colon is 7 characters long, and stoll stops at the first character
  // after the digits. A missing key gives -1, which no expected balance here equals.
  return at == std::string::npos ? -1 : std::stoll(text.substr(at + 7));
}

TEST(Wallet, PayingExactlyAllCoinsSucceedsOneMoreIsRefused) {
  DataWorld w;
  w.data->LoadRecord();
  WalletListener listener;
  listener.Attach(*w.profile);
  EXPECT_FALSE(w.data->SubMoney(13001));
  EXPECT_EQ(w.User().coin, 13000);
  EXPECT_TRUE(listener.coins.empty()) << "a refusal notifies nobody";
  EXPECT_TRUE(w.data->SubMoney(13000));
  EXPECT_EQ(w.User().coin, 0);
  EXPECT_EQ(StoredCoins(w), 0);
  EXPECT_EQ(listener.coins, std::vector<long long>{0});
  // The empty wallet refuses a price of 1 but accepts 0; the profile's own SubMoney, tested
  // further down, refuses 0.
  EXPECT_FALSE(w.data->SubMoney(1));
  EXPECT_TRUE(w.data->SubMoney(0));
}

TEST(Wallet, NegativePricesAreRefused) {
  DataWorld w;
  w.data->LoadRecord();
  // Subtracting -500 unchecked would raise 13000 to 13500.
  EXPECT_FALSE(w.data->SubMoney(-500));
  EXPECT_FALSE(w.data->SubDiamond(-5));
  EXPECT_EQ(w.User().coin, 13000);
  EXPECT_EQ(w.User().diamond, 3);
}

TEST(Wallet, EveryChangeIsSavedAndNotified) {
  DataWorld w;
  w.data->LoadRecord();
  WalletListener listener;
  listener.Attach(*w.profile);
  w.data->AddMoney(250);
  EXPECT_EQ(StoredCoins(w), 13250);
  w.data->AddDiamond(7);
  // 3 + 7 = 10; the comma keeps a longer number such as 100 from matching.
  EXPECT_NE(w.StoredOnDisk().find("\"diamond\":10,"), std::string::npos);
  EXPECT_FALSE(w.data->SubDiamond(11));
  EXPECT_TRUE(w.data->SubDiamond(10));
  EXPECT_EQ(listener.coins, std::vector<long long>{13250});
  EXPECT_EQ(listener.diamonds, (std::vector<long long>{10, 0}));
}

TEST(Wallet, ARewardListIsPaidAndItsLuckyGameMarkedInOneSave) {
  DataWorld w;
  w.data->LoadRecord();
  WalletListener listener;
  listener.Attach(*w.profile);
  std::string storedAtNotice;
  // A later notice overwrites the string, so it ends up with the file as it stood at the last coin
  // notice.
  w.profile->AddCallbackMoney({&storedAtNotice, "stored", [&](const std::any&) { storedAtNotice = w.StoredOnDisk(); }});
  // The coins add up to 13000 + 2000 + 500 = 15500. CoinBank pays diamonds, 3 + 2 = 5, and the
  // None entry changes neither balance.
  const std::vector<WheelData> rewards = {WheelData(BoosterType::Coins, 2000), WheelData(BoosterType::None, 0),
                                          WheelData(BoosterType::Wild, 1), WheelData(BoosterType::CoinBank, 2),
                                          WheelData(BoosterType::Coins, 500)};
  w.data->PayRewards(rewards, CommoditySource::Free, 10);
  EXPECT_EQ(w.User().coin, 15500);
  EXPECT_EQ(w.User().diamond, 5);
  EXPECT_EQ(w.Record().PackData.GetValueBooster(BoosterType::Wild), 1);
  EXPECT_EQ(w.Record().MapData.LuckGames, std::vector<int>{10});
  EXPECT_EQ(listener.coins, std::vector<long long>{15500}) << "one notice for the whole list";
  EXPECT_EQ(listener.diamonds, std::vector<long long>{5});
  // By the first notice everything is on the disk already: one save holds all of it.
  EXPECT_NE(storedAtNotice.find("\"LuckGames\":[10]"), std::string::npos);
  EXPECT_NE(storedAtNotice.find("\"coin\":15500,"), std::string::npos);
  EXPECT_NE(storedAtNotice.find("\"diamond\":5,"), std::string::npos);
  EXPECT_NE(storedAtNotice.find("\"boosterType\":2"), std::string::npos);
  w.data->PayRewards({}, CommoditySource::Wheel);
  EXPECT_EQ(w.Record().MapData.LuckGames, std::vector<int>{10}) << "no level, no mark";
}

TEST(Wallet, TakingBackCoinsStopsAtAnEmptyWallet) {
  DataWorld w;
  w.data->LoadRecord();
  w.User().coin = 100;
  struct Case {
    long long asked, taken, left;
  };
  // The cases share one wallet, so their order matters: 100 - 30 leaves 70, then 0 and -5 take
  // nothing, 500 takes the 70 that remain, and 1 finds nothing.
  for (auto [asked, taken, left] : {Case{30, 30, 70}, Case{0, 0, 70}, Case{-5, 0, 70}, Case{500, 70, 0}, Case{1, 0, 0}}) {
    EXPECT_EQ(w.data->ForceSubMoney(asked), taken) << asked;
    EXPECT_EQ(w.User().coin, left) << asked;
  }
  EXPECT_EQ(StoredCoins(w), 0);
}

TEST(Wallet, StricterProfilePairRefusesZeroAndShortPayments) {
  DataWorld w;
  w.data->LoadRecord();
  EXPECT_FALSE(w.profile->SubMoney(0));
  EXPECT_FALSE(w.profile->SubMoney(13001));
  EXPECT_FALSE(w.profile->SubMoney(-1));
  w.profile->AddMoney(-50);
  w.profile->AddMoney(0);
  EXPECT_EQ(w.User().coin, 13000);
  EXPECT_TRUE(w.profile->SubMoney(13000));
  EXPECT_EQ(StoredCoins(w), 0);
  EXPECT_TRUE(w.data->GetDadidirudLocalData().UserData.coin == 0);
}

TEST(Wallet, NicknameAvatarAndSocialReward) {
  DataWorld w;
  w.data->LoadRecord();
  std::vector<std::string> names, avatars;
  w.profile->AddCallbackNickname({&names, "n", [&](const std::any& v) { names.push_back(std::any_cast<std::string>(v)); }});
  w.profile->AddCallbackAvatar({&avatars, "a", [&](const std::any& v) { avatars.push_back(std::any_cast<std::string>(v)); }});
  w.data->ChangeNickname("Ada");
  w.data->ChangeAvatar("7");
  w.data->RewardFacebook(true);
  EXPECT_EQ(names, (std::vector<std::string>{"Guest", "Ada"}));
  EXPECT_EQ(avatars, (std::vector<std::string>{"1", "7"}));
  const std::string stored = w.StoredOnDisk();
  EXPECT_NE(stored.find(R"("nickname":"Ada","avatar":"7")"), std::string::npos);
  EXPECT_NE(stored.find(R"("isReward":true)"), std::string::npos);
}

}  // namespace
}  // namespace summit::testing
