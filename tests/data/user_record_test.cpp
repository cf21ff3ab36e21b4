/*
 * Checks the free coins that grow with time, the social login kept in the user record, and the
 * lists of listeners told about profile changes. The coin tests load a record and move the world's
 * clock by hand. The listener tests use a CallbackList alone for the calling rules, and the
 * profile for the values sent.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"

namespace summit::testing {
namespace {

TEST(FreeCoins, NewPlayerReads975ThenCanCollect1000HalfAMinuteLater) {
  DataWorld w;
  w.data->LoadRecord();
  UserData& user = w.User();
  // Coins grow by 50 a minute: 975 is 19.5 minutes' worth, 30 seconds short of the 1000 reached at
  // 20. After 29 more seconds the sum is 999.17, given as 999. Collecting adds the 1000 to 13000,
  // counts one collection and starts the 20 minutes again.
  EXPECT_EQ(user.GetCoinBack(), 975);
  EXPECT_EQ(user.GetTimeLeft(), "00:30");
  EXPECT_FALSE(user.IsCollect());
  w.Advance(29);
  EXPECT_EQ(user.GetTimeLeft(), "00:01");
  EXPECT_EQ(user.GetCoinBack(), 999);
  w.Advance(1);
  EXPECT_EQ(user.GetCoinBack(), 1000);
  EXPECT_EQ(user.GetTimeLeft(), "00:00");
  EXPECT_TRUE(user.IsCollect());
  user.CollectCoins();
  EXPECT_EQ(user.coin, 14000);
  EXPECT_EQ(user.WatchVideoRewardWildCount, 1);
  EXPECT_EQ(user.GetCoinBack(), 0);
  EXPECT_EQ(user.GetTimeLeft(), "20:00");
  EXPECT_NE(w.StoredOnDisk().find(R"("coin":14000,)"), std::string::npos);
  EXPECT_NE(w.StoredOnDisk().find(R"("WatchVideoRewardWildCount":1})"), std::string::npos);
}

TEST(FreeCoins, GrowthAndCaps) {
  struct Case {
    double minutes;
    int collections;
    int coins;
  };
  // After the first 20 minutes and 1000 coins, growth slows to 4000 over the next 700 minutes: 70
  // of them add 400, which gives 1400 at 90 minutes, and 720 minutes reach the cap of 5000. With 5
  // collections that cap still holds; with 6 it is 1000. A negative time gives 0.
  for (auto [minutes, collections, coins] : {
           Case{1, 0, 50}, Case{10, 0, 500}, Case{20, 0, 1000}, Case{20 + 70, 0, 1400}, Case{720, 0, 5000},
           Case{2000, 5, 5000}, Case{20, 6, 1000}, Case{720, 6, 1000}, Case{10, 9, 500}, Case{-5, 0, 0},
       }) {
    DataWorld w;
    w.data->LoadRecord();
    UserData& user = w.User();
    user.WatchVideoRewardWildCount = collections;
    user.CoinBankReward = w.world->Clock().NowTicks();
    w.Advance(minutes * 60);
    EXPECT_EQ(user.GetCoinBack(), coins) << minutes << " minutes after " << collections << " collections";
  }
}

TEST(FreeCoins, TimeLeftShowsNoHours) {
  DataWorld w;
  w.data->LoadRecord();
  UserData& user = w.User();
  // 45 minutes ahead plus the 20 to wait make 65 minutes, or 1:05:00, of which just 05:00 is
  // shown.
  user.CoinBankReward = w.world->Clock().NowTicks() + 45 * engine::kTicksPerMinute;  // the clock was set back
  EXPECT_EQ(user.GetTimeLeft(), "05:00");
  EXPECT_EQ(user.GetCoinBack(), 0);
}

TEST(SocialLogin, LogoutKeepsTheSocialNameAndPicture) {
  UserData user;
  user.LoginFacebok("42", "Ada", "pic");
  EXPECT_TRUE(user.IsLoginFacebook());
  user.facebook.isReward = true;
  user.LogoutFacebook();
  EXPECT_FALSE(user.IsLoginFacebook());
  EXPECT_EQ(user.facebook.id, "");
  EXPECT_EQ(user.facebook.nickname, "Ada");
  EXPECT_EQ(user.facebook.avatar, "pic");
  EXPECT_TRUE(user.facebook.isReward);
}

TEST(ProfileListeners, RegisteredOnceCalledAtOnceWithTheCurrentValue) {
  DataWorld w;
  w.data->LoadRecord();
  std::vector<long long> seen;
  CallbackChange listener{&seen, "OnCoins", [&](const std::any& v) { seen.push_back(std::any_cast<long long>(v)); }};
  w.profile->AddCallbackMoney(listener);
  // Owner and name together identify a listener, so this second call neither registers it nor
  // calls it again. The value must travel as a long long, since any_cast throws on another type,
  // even int.
  w.profile->AddCallbackMoney(listener);
  EXPECT_EQ(seen, std::vector<long long>{13000});
  w.data->AddMoney(5);
  EXPECT_EQ(seen, (std::vector<long long>{13000, 13005}));
  w.profile->RemoveCallbackMoney(&seen, "OnCoins");
  w.profile->RemoveCallbackMoney(&seen, "OnCoins");
  w.data->AddMoney(5);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(ProfileListeners, SameOwnerWithAnotherHandlerIsAnotherListener) {
  CallbackList list;
  int a = 0, b = 0;
  EXPECT_TRUE(list.Add({&a, "First", [&](const std::any&) { ++a; }}));
  EXPECT_TRUE(list.Add({&a, "Second", [&](const std::any&) { ++b; }}));
  EXPECT_FALSE(list.Add({&a, "First", [&](const std::any&) { a += 100; }}));
  list.Notify(0LL);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST(ProfileListeners, ListenersChangingTheListWhileCalledAreSafe) {
  CallbackList list;
  std::vector<std::string> calls;
  int owners[4] = {};
  // The first removes itself and the third, and adds a fourth; the second clears nothing.
  list.Add({&owners[0], "h", [&](const std::any&) {
              calls.push_back("first");
              // The function goes on using its captured references after removing itself, so the
              // list must keep a listener's function alive while it runs.
              list.Remove(&owners[0], "h");
              list.Remove(&owners[2], "h");
              list.Add({&owners[3], "h", [&](const std::any&) { calls.push_back("fourth"); }});
            }});
  list.Add({&owners[1], "h", [&](const std::any&) { calls.push_back("second"); }});
  list.Add({&owners[2], "h", [&](const std::any&) { calls.push_back("third"); }});
  list.Notify(1LL);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "the removed one is skipped, the added one waits";
  calls.clear();
  list.Notify(2LL);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "fourth"}));
  calls.clear();
  // Owner 0 can register again since it removed itself in the first round. It now stands last, so
  // second and fourth run before it empties the list.
  list.Add({&owners[0], "h", [&](const std::any&) {
              calls.push_back("clearer");
              list.Clear();
            }});
  list.Notify(3LL);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "fourth", "clearer"}));
  EXPECT_EQ(list.Count(), 0u);
}

TEST(ProfileListeners, ARemovedAndReaddedListenerIsNotCalledTwiceInOneRound) {
  CallbackList list;
  int calls = 0, owner = 0, other = 0;
  list.Add({&other, "h", [&](const std::any&) {
              // Owner and name are the same before and after, so a round that looked listeners up
              // by these alone would call the replacement.
              list.Remove(&owner, "h");
              list.Add({&owner, "h", [&](const std::any&) { ++calls; }});
            }});
  list.Add({&owner, "h", [&](const std::any&) { ++calls; }});
  list.Notify(0LL);
  EXPECT_EQ(calls, 0) << "the one registered at the start is gone; its replacement came later";
}

TEST(ProfileListeners, SocialPictureListeners) {
  DataWorld w;
  std::vector<bool> hasPicture;
  w.profile->AddCallbackAvatarFb({&hasPicture, "pic", [&](const std::any& v) {
                                    hasPicture.push_back(std::any_cast<const engine::Sprite*>(v) != nullptr);
                                  }});
  engine::Sprite picture;
  picture.image = "fb/me";
  w.profile->ChangeAvatarFaceBook(picture);
  // nullopt takes the picture away, and listeners then get a null pointer, as they did at
  // registration, before a picture was set.
  w.profile->ChangeAvatarFaceBook(std::nullopt);
  EXPECT_EQ(hasPicture, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace summit::testing
