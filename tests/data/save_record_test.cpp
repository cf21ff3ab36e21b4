/*
 * Checks how the player's record becomes JSON text, how it is read back, and how loading and
 * saving treat the store. The text tests call WriteLocalData and ReadLocalData directly; a reading
 * holds either data with a list of problems, or no data and an error. The load tests put a text in
 * the store under the record's key, call LoadRecord, then look at the record in memory, the stored
 * keys and the logged lines. The last tests cover number ranges, on reading and in money sums.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/saturating.h"
#include "data/local_data_json.h"
#include "data_fixture.h"

namespace summit::testing {
namespace {

const int64_t kNow = Ticks("2024-03-05 10:00:00");

TEST(SaveRecordText, NewRecordEqualsTheDefaultTextAndIsStoredAtOnce) {
  DataWorld w;
  w.data->LoadRecord();
  const std::string stored = w.StoredOnDisk();
  EXPECT_EQ(WithoutLastLogin(stored), kNewRecordText);
  EXPECT_NE(stored.find("\"LastLogin\":" + std::to_string(kNow) + ","), std::string::npos) << stored;
}

// A record with something in every list, to check that reading gives back what was written.
DadidirudLocalData FullRecord() {
  DadidirudLocalData d = DadidirudLocalData::New(kNow);
  LevelMapData level;
  level.StarComplete = true;
  level.StarSteaks = true;
  level.WonCoins = 350;
  level.ScheduleData = ScheduleData(1, 0, 3);
  d.MapData.PutLevelMapData(level);
  d.MapData.LuckGames = {10, 20};
  QuestConfig config{"2018/6/4", 4, ScheduleData(2, 2, 0), 3, BoosterType::Wild, 2, "2018/6/4", 24};
  d.Quest.quests.push_back({QuestStyle::Event, "2018/6/4", 1, kNow + 99, 0, false, config});
  d.Quest.quests.push_back({QuestStyle::Daily, "", 0, kNow, 0, true, std::nullopt});
  d.Quest.receives = {"2018/6/4", "a-guid"};
  d.Quest.QuestCount = 2;
  d.Quest.QuestOpen = true;
  d.PackData.GetCommodity(BoosterType::Wild).Put(CommoditySource::Free, 3);
  d.PackData.GetCommodity(BoosterType::Wild).Put(CommoditySource::Buy, 1);
  d.PackData.boosters = {BoosterType::Rocket, BoosterType::FullFlip};
  d.Poker = {3, {1, 3}, true};
  d.AchievementData.AchievementDatas = {{"Win 10", 4, false}, {"Compeleted Chapter 0", 1, true}};
  d.UserData.nickname = "Zoë \"the\" player";
  // Five thousand million does not fit in 32 bits, so a coin count narrowed on the way would
  // change the text.
  d.UserData.coin = 5'000'000'000LL;
  d.UserData.facebook.Login("42", "Zoe", "pic");
  d.UserData.tip.isInboxTip = true;
  d.UserData.CoinBankReward = kNow - 5;
  d.UserData.WatchVideoRewardWildCount = 7;
  d.CoinBankData = {120, 2, true};
  d.isNewDay = false;
  return d;
}

TEST(SaveRecordText, ReadingWhatWasWrittenGivesTheSameText) {
  const std::string text = WriteLocalData(FullRecord());
  // Read 1000 ticks later than the record's LastLogin: if that member were skipped it would take
  // the time of reading, and the text written again would differ.
  const LocalDataReading reading = ReadLocalData(text, kNow + 1000);
  ASSERT_TRUE(reading.data) << reading.error;
  EXPECT_TRUE(reading.problems.empty());
  EXPECT_EQ(WriteLocalData(*reading.data), text);
}

// A record in which every member, and every member of the one item in each list, differs from a
// new record's.
DadidirudLocalData EveryMemberSet() {
  DadidirudLocalData d = DadidirudLocalData::New(kNow);
  LevelMapData level;
  level.StarComplete = level.StarTime = level.StarSteaks = true;
  level.WonCoins = 350;
  level.ScheduleData = ScheduleData(4, 2, 61);
  d.MapData.worlds = {WorldData(4)};
  d.MapData.worlds[0].levels = {level};
  d.MapData.LuckGames = {10};
  const QuestConfig config{"2018/6/4", 4, ScheduleData(2, 2, 1), 3, BoosterType::Wild, 2, "2018/6/5", 24};
  d.Quest.quests = {{QuestStyle::Event, "a-guid", 1, kNow + 99, 2.5, true, config}};
  d.Quest.receives = {"a-guid"};
  d.Quest.QuestCount = 2;
  d.Quest.QuestBonusCount = 1;
  d.Quest.QuestOpen = true;
  d.PackData.commoditys = {BoosterCommodity(BoosterType::Wild)};
  d.PackData.commoditys[0].sourceNumbers = {CommodityNumber(CommoditySource::Buy, 5)};
  d.PackData.boosters = {BoosterType::Rocket};
  d.Poker = {3, {1, 3}, true};
  d.AchievementData.AchievementDatas = {{"Win 10", 4, true}};
  UserData& u = d.UserData;
  u.deviceId = "device";
  u.nickname = "Zoë";
  u.avatar = "7";
  u.coin = 5'000'000'000LL;
  u.diamond = 40;
  u.star = 12;
  u.isRate = true;
  u.isFirstPlay = false;
  u.facebook = {"42", true, "Zoe", "pic", true};
  u.tip = {true, true, true, true, true, true};
  u.isLoginGoogle = true;
  u.CoinBankReward = kNow - 5;
  u.WatchVideoRewardWildCount = 7;
  d.CoinBankData = {120, 2, true};
  d.isNewDay = false;
  return d;
}

// A new record with one new item in each list of records, to compare the items' members with.
DadidirudLocalData NewWithOneNewItemPerList(int64_t now) {
  DadidirudLocalData d = DadidirudLocalData::New(now);
  d.MapData.worlds = {WorldData()};
  d.MapData.worlds[0].levels = {LevelMapData()};
  d.Quest.quests = {QuestInfo()};
  d.Quest.quests[0].Config = QuestConfig();
  d.PackData.commoditys = {BoosterCommodity()};
  d.PackData.commoditys[0].sourceNumbers = {CommodityNumber()};
  d.AchievementData.AchievementDatas = {AchievementInfo()};
  return d;
}

// Walks objects member by member and lists of objects item by item (each against `blank`'s one
// item); every other value must differ from `blank`'s.
void ExpectEveryMemberDiffers(const nlohmann::json& set, const nlohmann::json& blank, const std::string& path) {
  if (blank.is_object()) {
    ASSERT_TRUE(set.is_object()) << path;
    for (const auto& [key, value] : blank.items()) {
      const std::string member = path.empty() ? key : path + "." + key;
      // This must come before set[key], because reading an absent key of a const JSON object is
      // undefined behaviour.
      ASSERT_TRUE(set.contains(key)) << member;
      ExpectEveryMemberDiffers(set[key], value, member);
    }
  } else if (blank.is_array() && !blank.empty() && blank[0].is_object()) {
    ASSERT_TRUE(set.is_array() && !set.empty()) << path;
    // blank[0] serves for each item of `set`, however many there are. A list that is empty in
    // `blank`, or holds plain values, goes to the last branch and is compared whole, as
    // Poker.unlocks is: [1,3] against [1].
    for (const auto& item : set) ExpectEveryMemberDiffers(item, blank[0], path + "[]");
  } else {
    EXPECT_NE(set, blank) << path << " is the same as in a new record";
  }
}

TEST(SaveRecordText, EveryMemberWrittenIsReadBack) {
  const int64_t readAt = kNow + 1000;  // so that LastLogin too differs from the new record's
  const std::string text = WriteLocalData(EveryMemberSet());
  // Once each value is known to differ from its default, a member that is written but not read
  // falls back to that default and shows up below as a changed text. Without this check, a member
  // left at its default could be lost in reading unnoticed.
  ExpectEveryMemberDiffers(nlohmann::json::parse(text),
                           nlohmann::json::parse(WriteLocalData(NewWithOneNewItemPerList(readAt))), "");
  const LocalDataReading reading = ReadLocalData(text, readAt);
  ASSERT_TRUE(reading.data) << reading.error;
  EXPECT_TRUE(reading.problems.empty());
  EXPECT_EQ(WriteLocalData(*reading.data), text);
}

TEST(SaveRecordText, TextIsCompactJsonExactlyAsTheJsonLibraryWritesIt) {
  // ordered_json keeps members in the order read, so parsing and dumping gives back the same text
  // only if the writer uses the library's own spacing, escapes and number forms.
  DadidirudLocalData d = FullRecord();
  // JSON requires an escape for the tab, newline, quote, backslash and 0x01, but not for 0x7f,
  // which the library writes as it is.
  d.UserData.deviceId = "tab\tquote\"back\\slash\nline\x01\x7f";
  d.Quest.quests[0].ReceiveTime = 0.5;
  d.Quest.quests[1].ReceiveTime = 1e300;
  d.Quest.quests.push_back(d.Quest.quests[0]);
  // Each value tries another number form. -0.0 keeps its sign, whole values keep a trailing .0,
  // and 1e15, with 16 digits before the point against 15 for 999999999999999.0, is where the
  // library changes to an exponent.
  for (double real : {-0.0, 12345.0, -7.0, 999999999999999.0, 1e15, 3.25e-7}) {
    d.Quest.quests.back().ReceiveTime = real;
    const std::string text = WriteLocalData(d);
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text) << real;
  }
  // 9223372036854775807 has no exact double, so it comes out right only if written as an integer.
  // The minimum has no positive counterpart, which would catch a writer that turns the sign before
  // printing the digits.
  d.UserData.CoinBankReward = std::numeric_limits<int64_t>::max();
  d.UserData.diamond = std::numeric_limits<long long>::min();
  const std::string text = WriteLocalData(d);
  EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);
}

TEST(SaveRecordText, StoredExamplesOfTheLevelResultAndInventoryEntry) {
  DadidirudLocalData d = DadidirudLocalData::New(0);
  LevelMapData level;
  level.StarComplete = true;
  level.StarSteaks = true;
  level.WonCoins = 350;
  level.ScheduleData = ScheduleData(1, 0, 3);
  d.MapData.PutLevelMapData(level);
  auto& wild = d.PackData.GetCommodity(BoosterType::Wild);
  // Video is put first and so comes first in the text, although its number, 20, is the larger.
  // Use(1) takes the single Video item: its current falls from 1 to 0 while total stays 1, and
  // Free keeps 3 of 3. An entry that is used up stays in the list.
  wild.Put(CommoditySource::Video, 1);
  wild.Put(CommoditySource::Free, 3);
  wild.Use(1);
  const auto j = nlohmann::ordered_json::parse(WriteLocalData(d));
  EXPECT_EQ(j["MapData"]["worlds"][0]["levels"][0].dump(),
            R"({"StarComplete":true,"StarTime":false,"StarSteaks":true,"WonCoins":350,"ScheduleData":{"world":1,"chapter":0,"level":3}})");
  EXPECT_EQ(j["PackData"]["commoditys"][0].dump(),
            R"({"boosterType":2,"sourceNumbers":[{"source":20,"total":1,"current":0},{"source":10,"total":3,"current":3}]})");
}

TEST(SaveRecordText, AbsentMembersKeepTheNewRecordsValues) {
  struct Case {
    const char* text;
    const char* what;
  };
  // The texts leave out the members checked in the loop, at the top level, inside UserData or
  // inside Poker. A null Quest counts as absent, not as a problem. The fourth text sets poker but
  // not unlocks, which therefore stays {1}.
  for (auto [text, what] : {
           Case{R"({})", "an empty object"},
           Case{R"({"UserData":{"coin":77}})", "only the coins"},
           Case{R"({"UserData":{"coin":77,"CoinBankReward":0},"LastLogin":5})", "no CoinBankData, no count"},
           Case{R"({"UserData":{"coin":77,"facebook":{}},"Poker":{"poker":2},"Quest":null})", "nested parts"},
       }) {
    const LocalDataReading reading = ReadLocalData(text, kNow);
    ASSERT_TRUE(reading.data) << what;
    EXPECT_TRUE(reading.problems.empty()) << what;
    const DadidirudLocalData& d = *reading.data;
    EXPECT_EQ(d.UserData.WatchVideoRewardWildCount, 0) << what;
    EXPECT_EQ(d.UserData.nickname, "Guest") << what;
    EXPECT_EQ(d.UserData.diamond, 3) << what;
    EXPECT_TRUE(d.UserData.isFirstPlay) << what;
    EXPECT_EQ(d.CoinBankData.CoinsInBank, 0) << what;
    EXPECT_FALSE(d.CoinBankData.IsOpened) << what;
    EXPECT_EQ(d.Poker.unlocks, std::vector<int>{1}) << what;
    EXPECT_TRUE(d.isNewDay) << what;
  }
  const auto partial = ReadLocalData(R"({"UserData":{"coin":77},"LastLogin":5})", kNow);
  EXPECT_EQ(partial.data->UserData.coin, 77);
  EXPECT_EQ(partial.data->LastLogin, 5);
  EXPECT_EQ(ReadLocalData("{}", kNow).data->LastLogin, kNow) << "an absent LastLogin is the time of reading";
}

TEST(SaveRecordText, NullStringsReadAsEmpty) {
  // A null in a list of strings becomes an empty item and keeps its place, so "a" stays at index
  // 1; it is not dropped like an item of a wrong type.
  const auto reading = ReadLocalData(R"({"Quest":{"receives":[null,"a"],"quests":[{"identifier":null}]}})", kNow);
  ASSERT_TRUE(reading.data);
  EXPECT_TRUE(reading.problems.empty());
  EXPECT_EQ(reading.data->Quest.receives, (std::vector<std::string>{"", "a"}));
  ASSERT_EQ(reading.data->Quest.quests.size(), 1u);
  EXPECT_FALSE(reading.data->Quest.quests[0].Config) << "a quest without its rule";
}

TEST(SaveRecordText, UnknownMembersAreIgnored) {
  const auto reading = ReadLocalData(R"({"Future":{"x":1},"UserData":{"coin":9,"pet":"cat"},"isNewDay":false})", kNow);
  ASSERT_TRUE(reading.data);
  EXPECT_TRUE(reading.problems.empty());
  EXPECT_EQ(reading.data->UserData.coin, 9);
  EXPECT_FALSE(reading.data->isNewDay);
  // An unknown member is not carried along: after the next write it is gone from the text.
  EXPECT_EQ(WriteLocalData(*reading.data).find("pet"), std::string::npos);
}

TEST(SaveRecordText, WrongTypedMembersKeepDefaultsAndTheRestIsRead) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Each text holds one bad member, and the problem gives its path and JSON type. 1.5 is refused
  // for not being whole, 99999999999 for being too large for star, and 1 for not being a boolean.
  // An array where an object belongs costs MapData its contents but nothing in UserData.
  for (auto [text, problem] : {
           Case{R"({"UserData":{"coin":"lots","diamond":40}})", "UserData.coin (string)"},
           Case{R"({"UserData":{"coin":1.5,"diamond":40}})", "UserData.coin (number)"},
           Case{R"({"UserData":{"coin":77,"diamond":true}})", "UserData.diamond (boolean)"},
           Case{R"({"UserData":{"coin":77,"diamond":40,"star":99999999999}})", "UserData.star (number)"},
           Case{R"({"UserData":{"coin":77,"diamond":40,"isRate":1}})", "UserData.isRate (number)"},
           Case{R"({"UserData":{"coin":77,"diamond":40},"MapData":[]})", "MapData (array)"},
           Case{R"({"UserData":{"coin":77,"diamond":40},"PackData":{"boosters":[2,"x",3]}})", "PackData.boosters[1] (string)"},
       }) {
    const LocalDataReading reading = ReadLocalData(text, kNow);
    ASSERT_TRUE(reading.data) << text;
    ASSERT_EQ(reading.problems.size(), 1u) << text;
    EXPECT_EQ(reading.problems[0], problem) << text;
    const UserData& u = reading.data->UserData;
    EXPECT_TRUE(u.coin == 77 || u.coin == 13000) << text;
    EXPECT_TRUE(u.diamond == 40 || u.diamond == 3) << text;
  }
  const auto list = ReadLocalData(R"({"PackData":{"boosters":[2,"x",3]}})", kNow);
  EXPECT_EQ(list.data->PackData.boosters, (std::vector<BoosterType>{BoosterType::Wild, BoosterType::Rocket}))
      << "a bad item is dropped, the others kept";
  const auto whole = ReadLocalData(R"({"UserData":{"coin":5.0,"CoinBankReward":638452296000000000}})", kNow);
  EXPECT_EQ(whole.data->UserData.coin, 5) << "a whole number written with a point is taken";
  EXPECT_EQ(whole.data->UserData.CoinBankReward, 638452296000000000);
}

TEST(SaveRecordText, TextsThatAreNoRecordAreRefused) {
  // The first three and the last do not parse, the last for want of a closing brace. The array,
  // string and number are valid JSON but no object, and are refused just the same.
  for (const char* text : {"", "{", "not json", "[1,2]", "\"text\"", "42", "{\"UserData\":{\"coin\":1}"}) {
    const LocalDataReading reading = ReadLocalData(text, kNow);
    EXPECT_FALSE(reading.data) << text;
    EXPECT_FALSE(reading.error.empty()) << text;
  }
}

TEST(SaveRecordText, BrokenUtf8InANicknameIsWrittenReplaced) {
  DadidirudLocalData d = DadidirudLocalData::New(kNow);
  // 0xff and 0xfe cannot occur in UTF-8. Each becomes its own U+FFFD, the three bytes EF BF BD, so
  // the nickname comes back 2 + 6 = 8 bytes long and the text stays readable.
  d.UserData.nickname = "ab\xff\xfe";
  const std::string text = WriteLocalData(d);
  const auto reading = ReadLocalData(text, kNow);
  ASSERT_TRUE(reading.data);
  EXPECT_EQ(reading.data->UserData.nickname, "ab\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(SaveRecordLoad, StoredRecordIsLoadedAsItIs) {
  DataWorld w;
  DadidirudLocalData d = FullRecord();
  const std::string text = WriteLocalData(d);
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, text);
  w.data->LoadRecord();
  EXPECT_EQ(w.User().coin, 5'000'000'000LL);
  EXPECT_EQ(w.Stored(), text) << "loading alone writes nothing";
  EXPECT_EQ(w.prefs.Keys().size(), 1u);
}

std::vector<std::string> BrokenKeys(const engine::PrefsStore& prefs) {
  std::vector<std::string> keys;
  for (const auto& key : prefs.Keys()) {
    // rfind with position 0 can match only at the start, so this tests for the prefix without
    // searching the rest of the key.
    if (key.rfind("DADIDIRUD_DATA.broken.", 0) == 0) keys.push_back(key);
  }
  return keys;
}

TEST(SaveRecordLoad, UnreadableTextIsKeptAndANewRecordTakesItsPlace) {
  DataWorld w;
  const std::string broken = R"({"UserData":{"coin":99999)";
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, broken);
  w.data->LoadRecord();
  EXPECT_EQ(w.User().coin, GameDefine::COIN_DEFAULT);
  EXPECT_EQ(WithoutLastLogin(w.StoredOnDisk()), kNewRecordText);
  // A second store is opened on the same file, so the kept copy is seen to have reached the disk
  // and not just the memory of w.prefs.
  engine::PrefsStore reopened;
  reopened.Open(w.StoreFile());
  const auto kept = BrokenKeys(reopened);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], "DADIDIRUD_DATA.broken." + std::to_string(kNow));
  EXPECT_EQ(reopened.Get(kept[0]), broken);
  EXPECT_TRUE(Logged(engine::TakeLoggedLines(), "SAVE RECORD UNREADABLE"));
}

TEST(SaveRecordLoad, AKeptCopyIsNeverOverwrittenByALaterOne) {
  DataWorld w;
  const std::string older = "older broken text";
  // A copy's key is the prefix plus the clock's ticks, and the clock still reads kNow, so the key
  // for this tick is already taken. The later text goes under the next tick, kNow + 1, and both
  // copies survive.
  w.prefs.Set("DADIDIRUD_DATA.broken." + std::to_string(kNow), older);
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, "newer broken text");
  w.data->LoadRecord();
  EXPECT_EQ(w.prefs.Get("DADIDIRUD_DATA.broken." + std::to_string(kNow)), older);
  EXPECT_EQ(w.prefs.Get("DADIDIRUD_DATA.broken." + std::to_string(kNow + 1)), "newer broken text");
}

TEST(SaveRecordLoad, WrongTypedMemberIsLoggedAndTheOriginalTextKept) {
  DataWorld w;
  const std::string text = R"({"UserData":{"coin":"lots","diamond":40}})";
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, text);
  w.data->LoadRecord();
  EXPECT_EQ(w.User().diamond, 40);
  EXPECT_EQ(w.User().coin, GameDefine::COIN_DEFAULT);
  // The rest of the record is usable, and a later save would replace the old text with it, so the
  // text with the bad member is set aside; otherwise "lots" would be lost for good.
  ASSERT_EQ(BrokenKeys(w.prefs).size(), 1u);
  EXPECT_EQ(w.prefs.Get(BrokenKeys(w.prefs)[0]), text);
  EXPECT_TRUE(Logged(engine::TakeLoggedLines(), "SAVE RECORD MEMBER RESET: UserData.coin (string)"));
}

TEST(SaveRecordLoad, SavingBeforeLoadingNeverReplacesTheStoredRecord) {
  DataWorld w;
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, R"({"UserData":{"coin":5}})");
  // With no record loaded, this money goes to a record that is not the stored one; saving it would
  // replace the stored 5 coins. SaveDadidirud answers false, and after loading the balance is 5,
  // not 105.
  w.data->AddMoney(100);
  EXPECT_FALSE(w.data->SaveDadidirud());
  EXPECT_EQ(w.Stored(), R"({"UserData":{"coin":5}})");
  w.data->LoadRecord();
  EXPECT_EQ(w.User().coin, 5);
}

TEST(SaveRecordLoad, StoreThatCannotBeOpenedLeavesTheGameInMemory) {
  DataWorld w;
  const auto blocker = w.folder.Path() / "file";
  { std::ofstream(blocker) << "x"; }
  engine::PrefsStore unusable;
  EXPECT_FALSE(unusable.Open(blocker / "prefs.db"));  // a file stands where the folder should be
  w.world->SetPrefs(&unusable);
  w.data->LoadRecord();
  EXPECT_EQ(w.User().coin, GameDefine::COIN_DEFAULT);
  // 13000 - 1000 = 12000: payments go on in memory although no save can succeed.
  EXPECT_TRUE(w.data->SubMoney(1000));
  EXPECT_EQ(w.User().coin, 12000);
  EXPECT_FALSE(w.data->SaveDadidirud());
  const auto lines = engine::TakeLoggedLines();
  int failures = 0;
  for (const auto& line : lines) failures += line.find("SAVE FAIL") != std::string::npos;
  EXPECT_EQ(failures, 1) << "logged once, not at every save";
}

TEST(SaveRecordLoad, ClearAllErasesTheStoreAndTheNextSaveWritesTheRecordAgain) {
  DataWorld w;
  w.data->LoadRecord();
  w.prefs.Set("other", "x");
  // Erases the other keys along with the record's, yet leaves the record in memory loaded. That is
  // why the AddMoney below can save, and why it writes 13000 + 5 coins.
  w.data->ClearALl();
  EXPECT_TRUE(w.prefs.Keys().empty());
  EXPECT_EQ(w.StoredOnDisk(), "");
  w.data->AddMoney(5);
  EXPECT_EQ(w.prefs.Keys(), std::vector<std::string>{GameDefine::DADIDIRUD_DATA});
  EXPECT_NE(w.StoredOnDisk().find("\"coin\":13005"), std::string::npos);
}

}  // namespace
}  // namespace summit::testing

namespace summit::testing {
namespace {

// Numbers a hostile or damaged record may hold are brought into their ranges when it is read,
// each logged as a member reset, so that no later sum can overflow.
TEST(SaveRecordLoad, OutOfRangeNumbersAreClampedAndLogged) {
  struct Case {
    const char* text;
    const char* reset;
    // Picks the number under test out of the loaded record; int64_t holds the narrower members as
    // well, so one comparison serves all cases.
    std::function<int64_t(const DadidirudLocalData&)> value;
    int64_t expected;
  };
  // Each message gives the number as it stood in the text, before clamping, and then the range.
  // Money is kept from 0 to 10^15; levels and worlds may go down to -1, so the world -2147483648
  // becomes -1 and not 0. The expected messages are beginnings only and are looked for as part of
  // a line.
  const Case cases[] = {
      {R"({"UserData":{"coin":9223372036854775000}})", "UserData.coin (9223372036854775000 is outside 0 to 1000000000000000",
       [](auto& d) { return d.UserData.coin; }, 1'000'000'000'000'000},
      {R"({"UserData":{"coin":-9223372036854775808}})", "UserData.coin (-9223372036854775808 is outside",
       [](auto& d) { return d.UserData.coin; }, 0},
      {R"({"UserData":{"diamond":-5}})", "UserData.diamond (-5 is outside 0 to", [](auto& d) { return d.UserData.diamond; }, 0},
      {R"({"MapData":{"worlds":[{"world":1,"levels":[{"ScheduleData":{"world":1,"level":2147483647}}]}]}})",
       "MapData.worlds[0].levels[0].ScheduleData.level (2147483647 is outside -1 to 20000",
       [](auto& d) { return d.MapData.worlds[0].levels[0].ScheduleData.level; }, kMaxLevel},
      {R"({"MapData":{"worlds":[{"world":-2147483648}]}})", "MapData.worlds[0].world (-2147483648 is outside -1 to 1000",
       [](auto& d) { return d.MapData.worlds[0].world; }, -1},
      {R"({"MapData":{"LuckGames":[5,99999999]}})", "MapData.LuckGames[1] (99999999 is outside",
       [](auto& d) { return d.MapData.LuckGames[1]; }, kMaxLevel},
      {R"({"LastLogin":-1})", "LastLogin (-1 is outside 0 to", [](auto& d) { return d.LastLogin; }, 0},
  };
  // Each case needs a fresh world: a copy kept by an earlier case would break the count of one
  // kept key.
  for (const auto& c : cases) {
    DataWorld w;
    w.prefs.Set(GameDefine::DADIDIRUD_DATA, c.text);
    engine::ClearLoggedLines();
    w.data->LoadRecord();
    EXPECT_EQ(c.value(w.data->GetDadidirudLocalData()), c.expected) << c.text;
    EXPECT_TRUE(Logged(engine::TakeLoggedLines(), std::string("SAVE RECORD MEMBER RESET: ") + c.reset)) << c.text;
    EXPECT_EQ(BrokenKeys(w.prefs).size(), 1u) << "the original text is kept: " << c.text;
  }
}

// A player near the top of the range wins and pays without the balance wrapping round.
TEST(Wallet, MoneyArithmeticStopsAtTheEndsOfTheRange) {
  DataWorld w;
  // Both amounts are one below the limit of 10^15, so they are read unchanged and leave room for
  // just 1 more.
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, R"({"UserData":{"coin":999999999999999,"diamond":999999999999999}})");
  w.data->LoadRecord();
  w.data->AddMoney(std::numeric_limits<long long>::max());
  EXPECT_EQ(w.User().coin, kMaxMoney);
  w.data->AddDiamond(5);
  EXPECT_EQ(w.User().diamond, kMaxMoney);
  EXPECT_TRUE(w.data->SubMoney(kMaxMoney));
  EXPECT_EQ(w.User().coin, 0);
  // Refused, since the balance is 0. The next call adds the most negative number there is, whose
  // sign cannot be turned, and the balance must stay at 0.
  EXPECT_FALSE(w.data->SubMoney(std::numeric_limits<long long>::max()));
  w.data->AddMoney(std::numeric_limits<long long>::min());
  EXPECT_EQ(w.User().coin, 0) << "never below nothing";
  // The profile's AddMoney changes the same balance, so it must keep the same limit, and the
  // result is stored at once.
  w.profile->AddMoney(std::numeric_limits<long long>::max());
  EXPECT_EQ(w.User().coin, kMaxMoney);
  EXPECT_NE(w.StoredOnDisk().find("\"coin\":1000000000000000"), std::string::npos);
}

}  // namespace
}  // namespace summit::testing
