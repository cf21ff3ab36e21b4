/*
 * Tests the achievement catalogue, the stored entries and the avatar names against a fixture
 * catalogue and a fixed clock. Most tests build an AchievementWorld, let OpenApp line the save
 * record up with the catalogue, then send reports and read counts and texts back. Others bind a
 * single entry to a handmade config and report to it directly, which leaves the record out of it.
 * Counting still needs the hub, even for such a loose entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/achievement_config.h"
#include "achievements/achievement_helper.h"
#include "achievements/avatars.h"
#include "data/data_fixture.h"
#include "data/local_data_json.h"
#include "engine/log.h"
#include "support/table.h"

namespace {

using namespace summit;
using summit::testing::DataWorld;
using A = AchievementType;

constexpr const char* kNow = "2024-03-05 10:00:00";  // a Tuesday
// The table holds this one key, with {0} standing for the island's name. The title key of the
// all-stars entries, Island_completed_master, is absent, and those entries read \"Bella Island\"
// and the like.
constexpr const char* kTextTable = R"({"datas":[{"key":"Island_completed","English":"{0} Explorer"}]})";

// A loaded save record with the achievement hub, the fixture catalogue and the text table.
class AchievementWorld {
 public:
  // Loading the record does not line it up with the catalogue. Tests that need the entries call
  // OpenApp themselves, after arranging what the record holds.
  explicit AchievementWorld(const char* now = kNow) : w(now, assets.Root().string()) {
    assets.PutFixture("Games/Configs/AchievementConfigs.json", "achievements/configs.json");
    assets.Put("Games/Configs/Languages/Localization_achievement.json", kTextTable);
    w.world->PersistentRoot().AddNew<AchievementHelper>();
    w.data->LoadRecord();
  }
  AchievementData& Achievements() { return w.Record().AchievementData; }
  // The identifier must be one the record holds, because Find gives null for an unknown one and
  // the result is dereferenced.
  AchievementInfo& Entry(const std::string& identifier) { return *Achievements().Find(identifier); }
  int Count(const std::string& identifier) { return Entry(identifier).CurrentCount; }
  // Stores a won level, as the level result does.
  void Won(int world, int level, int stars = 1) {
    LevelMapData record;
    record.StarComplete = true;
    // Stars add up in a fixed order: 1 sets completion alone, 2 adds the time star and 3 adds the
    // streak star.
    record.StarTime = stars > 1;
    record.StarSteaks = stars > 2;
    record.ScheduleData = ScheduleData(world, 0, level);
    w.data->PutPlayLevelData(record);
  }

  // Declared before w, because w's initialiser uses the assets' root and members are initialised
  // in declaration order.
  testing_board::TempAssets assets;
  DataWorld w;
};

AchievementConfig Config(A type, int need, ScheduleData key = {}, std::string identifier = "it") {
  AchievementConfig config;
  config.identifier = std::move(identifier);
  config.achievementType = type;
  config.scheduleData = key;
  config.NeedCount = need;
  return config;
}

// Makes an entry that is not in the save record, so a test reports to it through its own
// DoAchievement.
AchievementInfo Held(const AchievementConfig& config, int count = 0) {
  AchievementInfo info;
  info.PutConfig(config);
  info.CurrentCount = count;
  return info;
}

TEST(AchievementCatalogue, TheTextsConfigsComeFirstThenTwoForEachIslandAndBrokenEntriesAreLoggedAndLeftOut) {
  // Empties the log first, so the lines checked below come from this parse.
  engine::ClearLoggedLines();
  const auto group = AchievementConfigGroup::Parse(testing_board::ReadFixture("achievements/configs.json"));
  const auto lines = engine::TakeLoggedLines();
  std::vector<std::string> identifiers;
  for (const auto& config : group.Configs) identifiers.push_back(config.identifier);
  // \"Bad day\" is in the list although its date is logged as a fault below. A bad date costs an
  // entry its activity, not its place.
  EXPECT_EQ(identifiers, (std::vector<std::string>{"Win 3", "Quest 2", "Free", "Yesterday", "Today", "Bad day", "Ask"}));
  EXPECT_EQ(group.Configs[0].NeedCount, 3) << "the first of two equal identifiers is kept";
  EXPECT_TRUE(summit::testing::Logged(lines, "Configs[7].identifier"));
  EXPECT_TRUE(summit::testing::Logged(lines, "Configs[8].identifier is missing"));
  EXPECT_TRUE(summit::testing::Logged(lines, "'Win 3' is taken already"));
  // The generated island identifiers are reserved, so a configured entry cannot take one of them.
  EXPECT_TRUE(summit::testing::Logged(lines, "'Compeleted Chapter 2' is taken already")) << "an island's own";
  EXPECT_TRUE(summit::testing::Logged(lines, "'Bad day' has the date 'March 5th'"));

  const auto all = group.GetConfigs();
  // Seven configured entries, then two for each of ten islands.
  ASSERT_EQ(all.size(), 7u + 20u);
  // Identifiers count islands from 0 while keys count from 1, so Chapter 0 has the key (1, 1, 0)
  // and the picture \"1_1\".
  const AchievementConfig& first = all[7];
  EXPECT_EQ(first.identifier, "Compeleted Chapter 0");
  EXPECT_EQ(first.achievementType, A::CompeletedChapter);
  EXPECT_EQ(first.scheduleData, ScheduleData(1, 1, 0));
  EXPECT_EQ(first.NeedCount, 1);
  EXPECT_EQ(first.AvaterFileName, "1_1");
  EXPECT_EQ(first.Title, "Island_completed");
  EXPECT_EQ(first.OrderIndex, 100);
  const AchievementConfig& last = all.back();
  EXPECT_EQ(last.identifier, "Collected All Stars In Chapter 9");
  EXPECT_EQ(last.achievementType, A::CollectedAllStarsInChapter);
  EXPECT_EQ(last.scheduleData, ScheduleData(10, 10, 0));
  // Twenty levels with three stars each make 60.
  EXPECT_EQ(last.NeedCount, 60);
  EXPECT_EQ(last.AvaterFileName, "10_10");
  EXPECT_EQ(last.Title, "Island_completed_master");
  // All-stars entries are ordered from 200, so the tenth has 209, after every completion entry,
  // which start at 100.
  EXPECT_EQ(last.OrderIndex, 209);
}

TEST(AchievementCatalogue, ATextThatIsNotJsonGivesOnlyTheIslands) {
  engine::ClearLoggedLines();
  const auto group = AchievementConfigGroup::Parse("{\"Configs\": [");
  EXPECT_TRUE(group.Configs.empty());
  // The island entries are generated and not read from the text, so ten times two remain when the
  // text fails to parse.
  EXPECT_EQ(group.GetConfigs().size(), 20u);
  EXPECT_TRUE(summit::testing::Logged(engine::TakeLoggedLines(), "ACHIEVEMENT CONFIGS"));
}

TEST(AchievementCatalogue, AvatarNamesOfIslandsAndOfTheFixedListWithAFallbackBeyondIt) {
  struct Case {
    int world, chapter;
    bool master;
    const char* name;
  };
  // A world above 0, or the master flag, gives the joined \"world_chapter\" name. World 0 without
  // the flag looks the chapter up in a fixed list, where 9 is the last place, and 10 and -1 fall
  // back to \"1\".
  for (auto c : {Case{1, 1, false, "1_1"}, Case{10, 10, true, "10_10"}, Case{0, 2, true, "0_2"}, Case{0, 0, false, "13"},
                 Case{0, 3, false, "14"}, Case{0, 9, false, "205"}, Case{0, 10, false, "1"}, Case{0, -1, false, "1"}}) {
    EXPECT_EQ(AchievementConfigGroup::GetAvatarName(c.world, c.chapter, c.master), c.name) << c.world << "," << c.chapter;
  }
}

TEST(AchievementCatalogue, IslandNamesRunFromSkullToTortoiseAndEveryOtherNumberIsBella) {
  EXPECT_EQ(IslandName(1), "Bella");
  EXPECT_EQ(IslandName(2), "Skull");
  EXPECT_EQ(IslandName(6), "Fung Fu");
  EXPECT_EQ(IslandName(10), "Tortoise");
  // Island 1 shares its name with the fallback, so \"Bella\" does not show whether a number was in
  // range.
  for (int outside : {0, -3, 11, 1000}) EXPECT_EQ(IslandName(outside), "Bella") << outside;
}

TEST(AchievementCatalogue, GroupsFollowTheDateTheTypeAndTheIsland) {
  // The date outranks the type: the same Win config is special with a date and a journey
  // achievement without one.
  AchievementConfig special = Config(A::Win, 3);
  special.Date = "2024/3/5";
  const AchievementConfig login = Config(A::LoginFacebook, 1);
  const AchievementConfig stars = Config(A::CollectedAllStarsInChapter, 60, ScheduleData(3, 3, 0));
  EXPECT_TRUE(IsSpecialStyle(special));
  EXPECT_FALSE(IsJourneyStyle(special));
  EXPECT_TRUE(IsJourneyStyle(Config(A::Win, 3)));
  EXPECT_TRUE(IsSocialStyle(login));
  EXPECT_FALSE(IsJourneyStyle(login));
  // The key (3, 3, 0) puts the entry on island 3, so the check for island 2 must fail.
  EXPECT_TRUE(IsIslandStyle(stars, 3));
  EXPECT_FALSE(IsIslandStyle(stars, 2));
  EXPECT_EQ(GetStyle(special), AchievementStyle::Special);
  EXPECT_EQ(GetStyle(stars), AchievementStyle::ExploreIslandsMaster);
}

TEST(AchievementAlignment, StartUpAddsNewEntriesAtZeroKeepsStoredCountsAndDropsUnknownIdentifiers) {
  AchievementWorld a;
  // One identifier the catalogue lacks and two it has, with counts and a shown tip that must
  // survive. The result is 27 entries: the two kept and 25 added at zero.
  a.Achievements().AchievementDatas = {{"Gone", 9, false}, {"Win 3", 2, true}, {"Compeleted Chapter 4", 1, false}};
  AchievementHelper::Instance()->OpenApp();
  const auto& entries = a.Achievements().AchievementDatas;
  ASSERT_EQ(entries.size(), 7u + 20u);
  EXPECT_EQ(entries[0].identifier, "Win 3") << "stored entries keep their places";
  EXPECT_EQ(entries[0].CurrentCount, 2);
  EXPECT_TRUE(entries[0].IsTips);
  EXPECT_EQ(entries[1].identifier, "Compeleted Chapter 4");
  EXPECT_EQ(entries[1].CurrentCount, 1);
  EXPECT_EQ(entries[2].identifier, "Quest 2") << "then the new ones in catalogue order";
  EXPECT_EQ(a.Achievements().Find("Gone"), nullptr);
  for (const AchievementInfo& info : entries) {
    // The config is attached during alignment, so each entry, stored or new, must have one and it
    // must be its own.
    ASSERT_TRUE(info.config) << info.identifier;
    EXPECT_EQ(info.config->identifier, info.identifier);
    if (info.identifier != "Win 3" && info.identifier != "Compeleted Chapter 4") {
      EXPECT_EQ(info.CurrentCount, 0) << info.identifier;
    }
  }
  // The configs are not part of the stored text.
  const std::string stored = WriteLocalData(a.w.Record());
  // The closing brace right after IsTips shows that nothing else is written for the entry.
  EXPECT_NE(stored.find(R"({"identifier":"Win 3","CurrentCount":2,"IsTips":true})"), std::string::npos) << stored;
}

TEST(AchievementReports, AReportAdvancesTheEntriesOfItsTypeThatAreActiveAndNotCompleteAndAlwaysSaves) {
  AchievementWorld a;
  AchievementHelper::Instance()->OpenApp();
  AchievementData& achievements = a.Achievements();
  // One Win report reaches every entry of that type, and the fixture has several, so the checks
  // below tell apart the reasons an entry does not move.
  achievements.DoAchievement(A::Win, 1);
  EXPECT_EQ(a.Count("Win 3"), 1);
  EXPECT_EQ(a.Count("Today"), 1) << "a one-day achievement counts on its day";
  EXPECT_EQ(a.Count("Yesterday"), 0) << "and not on another";
  EXPECT_EQ(a.Count("Bad day"), 0) << "nor with a date that cannot be read";
  EXPECT_EQ(a.Count("Quest 2"), 0) << "another type";
  EXPECT_EQ(a.Count("Free"), 0) << "complete from the start, with a goal of zero";
  EXPECT_TRUE(a.Entry("Free").IsComplete());
  // Two more reports bring \"Win 3\" from 1 to its goal of 3, so the next one meets a complete
  // entry.
  achievements.DoAchievement(A::Win, 1);
  achievements.DoAchievement(A::Win, 1);
  ASSERT_TRUE(a.Entry("Win 3").IsComplete());
  // A change made without saving shows whether the next report saves the record.
  a.w.User().coin = 777;
  achievements.DoAchievement(A::Win, 1);
  EXPECT_EQ(a.Count("Win 3"), 3) << "nothing past the goal";
  EXPECT_NE(a.w.Stored().find("\"coin\":777"), std::string::npos) << "the record is saved all the same";
  // A new value is needed, as 777 is already in the stored text and could not show whether this
  // step saved.
  a.w.User().coin = 778;
  achievements.PutAchievement(A::Quest, 1);
  EXPECT_EQ(a.Count("Quest 2"), 1);
  EXPECT_EQ(a.w.Stored().find("\"coin\":778"), std::string::npos) << "putting alone does not save";
}

TEST(AchievementReports, ACompleteCountOfZeroOrLessAndAnEntryWithoutConfigReadAsTheyShould) {
  // Without a config there is no goal, type or date to read, so each question must have a neutral
  // answer: not complete, not active, no title and no progress.
  AchievementInfo none;
  none.identifier = "loose";
  EXPECT_FALSE(none.IsComplete());
  EXPECT_FALSE(none.IsActive());
  none.DoAchievement(1);
  EXPECT_EQ(none.CurrentCount, 0);
  EXPECT_EQ(none.GetTitle(), "");
  EXPECT_EQ(none.GetProgress(), 0.0f);
  // With a goal of 0 the count of -2 lies below it, so a plain comparison of count and goal would
  // call the entry incomplete. A goal of zero or less must read as complete anyway.
  for (int need : {0, -4}) {
    AchievementInfo info = Held(Config(A::Win, need), -2);
    EXPECT_TRUE(info.IsComplete()) << need;
  }
}

TEST(AchievementSpecial, OneDatedYesterdaySaysItsDayBeforeItsDescriptionAndCountsNothingToday) {
  AchievementWorld a;
  AchievementHelper::Instance()->OpenApp();
  const AchievementInfo& yesterday = a.Entry("Yesterday");
  EXPECT_TRUE(yesterday.IsSpecial());
  EXPECT_FALSE(yesterday.IsActive());
  // The clock stands at 5 March 2024, so this entry's day is the 4th. The day is written out in
  // front of the usual Win text.
  EXPECT_EQ(yesterday.GetDescription(), "On Day Mon, 4 Mar 2024: Win 2 games");
  EXPECT_EQ(yesterday.GetTitle(), "Win");
  a.Achievements().DoAchievement(A::Win, 1);
  EXPECT_EQ(yesterday.CurrentCount, 0);
  EXPECT_TRUE(a.Entry("Today").IsActive());
  EXPECT_EQ(a.Entry("Today").GetDescription(), "On Day Tue, 5 Mar 2024: Win 2 games");
  EXPECT_FALSE(a.Entry("Win 3").IsSpecial());
  // A date that cannot be parsed is put into the description as it was written.
  EXPECT_EQ(a.Entry("Bad day").GetDescription(), "On Day March 5th: Win 2 games");
}

TEST(AchievementTargets, EachTypeCountsByItsOwnRuleAndReadsItsOwnTexts) {
  AchievementWorld a;
  struct Case {
    A type;
    ScheduleData key;
    std::vector<ScheduleData> reports;
    int count;
    const char* title;
    const char* description;
  };
  // Turns plain numbers into one-number keys. Their meaning depends on the type: an amount for
  // InviteFriend, a suit for ClearSuitCard, an island for CompeletedChapter.
  auto n = [](std::initializer_list<int> values) {
    std::vector<ScheduleData> out;
    for (int v : values) out.emplace_back(v);
    return out;
  };
  const ScheduleData none;
  const ScheduleData skull(2, 2, 0);
  // The report lists are chosen to separate the rules. InviteFriend adds 1 and 2 to 3, while
  // RowDay ends at 2 after 3 and 2, the last value and not the sum. ClearSuitCard with key 1
  // counts the two matching reports out of 1, 0, 1, 3. CompeletedLevel needs the whole key to
  // match, so one of its three reports counts. LoginFacebook turns a report of 7 into 1.
  for (const Case& c : std::vector<Case>{
           {A::InviteFriend, none, n({1, 2}), 3, "Invite", "Invite 5 Friends"},
           {A::HelpFriend, none, n({1}), 1, "Help Friend", "Help Friends 5 times"},
           {A::ClearSuitCard, ScheduleData(1, 0, 0), n({1, 0, 1, 3}), 2, "Clear Card", "Clear 5 Heart cards"},
           {A::ClearSuitCard, ScheduleData(9, 0, 0), n({9}), 1, "Clear Card", "Clear 5 Spade cards"},
           {A::Play, none, n({1, 1}), 2, "Play", "Play 5 games"},
           {A::Win, none, n({1}), 1, "Win", "Win 5 games"},
           {A::Quest, none, n({1, 1, 1}), 3, "Quest", "Complete 5 Daily Quests"},
           {A::UseBooster, none, n({1}), 1, "Booster", "Use 5 Boosters"},
           {A::UseWild, none, n({1, 1}), 2, "Match Match", "Use 5 Wild Cards"},
           {A::RowDay, none, n({3, 2}), 2, "Row Day", "Play 5 Days in a row"},
           {A::CompeletedLevel, ScheduleData(2, 0, 25), {ScheduleData(2, 0, 25), ScheduleData(25), ScheduleData(2, 0, 24)}, 1,
            "Complete Level", "Complete level 1 in Master Level"},
           {A::CompeletedChapter, skull, n({2, 1, 3}), 1, "Skull Explorer", "Complete all levels in Skull island"},
           {A::CompeletedChapter, ScheduleData(2, 3, 0), n({2, 3}), 0, "Pyramid Explorer", "Complete all levels in Pyramid island"},
           {A::LoginFacebook, none, n({7}), 1, "Facebook Login", "Login Facebook"},
           {A::Streaks, none, n({4, 2}), 2, "Streaks", "Get 5 Streaks"},
           {A::Join, none, n({1}), 0, "Bella", "Welcome to Bella Island"},
           {A::UseRocket, none, n({1}), 1, "Big Blast", "Use 5 Rocket"},
           {A::UseSnake, none, n({1, 1}), 2, "Snake Hunter", "Use 5 Trident"},
           {A::AskHelp, none, n({1}), 0, "AskHelp", "AskHelp"},
           {A::WinIn, none, n({1}), 0, "WinIn", "WinIn"},
       }) {
    // The goal of 5 lies above every expected count, so the rule that stops counting at the goal
    // cannot hide a wrong sum.
    AchievementConfig config = Config(c.type, 5, c.key);
    // This title is the key in the text table, without which the \"Skull Explorer\" form could not
    // be looked up.
    if (c.type == A::CompeletedChapter) config.Title = "Island_completed";
    AchievementInfo info = Held(config);
    for (const ScheduleData& report : c.reports) info.DoAchievement(report);
    const std::string name = AchievementTypeName(c.type);
    EXPECT_EQ(info.CurrentCount, c.count) << name;
    EXPECT_EQ(info.GetTitle(), c.title) << name;
    EXPECT_EQ(info.GetDescription(), c.description) << name;
    // A chapter's progress is read from the levels played on its island and not from the count,
    // and AskHelp and WinIn have no target to give a progress, so \"count/5\" does not hold for
    // these three.
    const bool plain = c.type != A::CompeletedChapter && c.type != A::AskHelp && c.type != A::WinIn;
    if (plain) {
      EXPECT_EQ(info.GetProgressString(), std::to_string(c.count) + "/5") << name;
    }
  }
}

TEST(AchievementTargets, ATypeWithoutTargetShowsNoProgressAndReportsPassItBy) {
  AchievementWorld a;
  AchievementInfo ask = Held(Config(A::AskHelp, 1));
  ask.DoAchievement(1);
  EXPECT_EQ(ask.CurrentCount, 0);
  EXPECT_EQ(ask.GetProgress(), 0.0f);
  // The goal reads as 0 although the config asks for 1, because the progress text comes from the
  // type's target and this type has none.
  EXPECT_EQ(ask.GetProgressString(), "0/0");
}

TEST(AchievementTargets, WithoutTheHubNoTypeCountsAndTitlesAreTheTypesNames) {
  // Just the save record, without an AchievementHelper, so the entry has its config but finds no
  // rule for counting the report.
  DataWorld w(kNow);
  AchievementInfo win = Held(Config(A::Win, 5));
  win.DoAchievement(1);
  EXPECT_EQ(win.CurrentCount, 0);
  EXPECT_EQ(win.GetTitle(), "Win");
}

TEST(AchievementIslands, TheGeneratedAchievementsOfIslandsOneTwoAndTenNameTheirIslands) {
  AchievementWorld a;
  AchievementHelper::Instance()->OpenApp();
  struct Case {
    int index;
    const char* completedTitle;
    const char* completedDescription;
    const char* starsTitle;
    const char* starsDescription;
  };
  // The index in the identifiers is one less than the island number, so 0, 1 and 9 stand for
  // islands 1, 2 and 10, the last checking a two-digit island.
  for (auto c : {Case{0, "Bella Explorer", "Complete all levels in Bella island", "Bella Island", "Collect all Stars in Bella island"},
                 Case{1, "Skull Explorer", "Complete all levels in Skull island", "Skull Island", "Collect all Stars in Skull island"},
                 Case{9, "Tortoise Explorer", "Complete all levels in Tortoise island", "Tortoise Island",
                      "Collect all Stars in Tortoise island"}}) {
    const std::string i = std::to_string(c.index);
    const AchievementInfo& completed = a.Entry("Compeleted Chapter " + i);
    const AchievementInfo& stars = a.Entry("Collected All Stars In Chapter " + i);
    EXPECT_EQ(completed.GetTitle(), c.completedTitle);
    EXPECT_EQ(completed.GetDescription(), c.completedDescription);
    EXPECT_EQ(stars.GetTitle(), c.starsTitle);
    EXPECT_EQ(stars.GetDescription(), c.starsDescription);
  }
}

TEST(AchievementIslands, AnIslandsStarsShowAsItsProgressAndSixtyCompleteIt) {
  AchievementWorld a;
  AchievementHelper::Instance()->OpenApp();
  // Island 2 spans levels 21 to 40. Fifteen levels with three stars give 45 of 60, or 0.75.
  for (int level = 21; level <= 35; ++level) a.Won(2, level, 3);
  AchievementData& achievements = a.Achievements();
  AchievementInfo& stars = a.Entry("Collected All Stars In Chapter 1");
  // No report has been sent yet, so the progress comes straight from the stored level results.
  EXPECT_EQ(stars.GetProgressString(), "45/60");
  EXPECT_FLOAT_EQ(stars.GetProgress(), 0.75f);
  EXPECT_FALSE(stars.IsComplete());
  // The last five levels bring the stars to 60, yet the entry stays incomplete until its own
  // island is reported, because completion goes by the stored count.
  for (int level = 36; level <= 40; ++level) a.Won(2, level, 3);
  PutIslandAchievements(achievements, 1);
  EXPECT_FALSE(stars.IsComplete()) << "another island's report";
  PutIslandAchievements(achievements, 2);
  EXPECT_EQ(stars.CurrentCount, 60);
  EXPECT_TRUE(stars.IsComplete());
  EXPECT_TRUE(a.Entry("Compeleted Chapter 1").IsComplete()) << "its last level has a result";
  EXPECT_FALSE(a.Entry("Compeleted Chapter 0").IsComplete());
  // The untouched island shows 0 of its 20 levels, not 0 of the entry's goal of 1.
  EXPECT_EQ(a.Entry("Compeleted Chapter 0").GetProgressString(), "0/20");
}

TEST(AchievementIslands, IslandsPlayedBeforeTheirAchievementsCountedCompleteAtTheNextStart) {
  AchievementWorld a;
  // The wins are stored before OpenApp runs, so the start itself has to bring the island entries
  // up to date, with no report sent.
  for (int level = 1; level <= 20; ++level) a.Won(1, level, 3);
  // One level with one star on island 2 gives its stars entry a count of 1 and leaves its
  // completion entry open, as level 21 is not the island's last.
  a.Won(2, 21);
  AchievementHelper::Instance()->OpenApp();
  EXPECT_TRUE(a.Entry("Compeleted Chapter 0").IsComplete());
  EXPECT_TRUE(a.Entry("Collected All Stars In Chapter 0").IsComplete());
  EXPECT_FALSE(a.Entry("Compeleted Chapter 1").IsComplete());
  EXPECT_EQ(a.Count("Collected All Stars In Chapter 1"), 1);
  EXPECT_EQ(a.Achievements().GetNeedTipsAchievementCount(), 3) << "the two of island 1 and the fixture's goal of zero";
}

TEST(Avatars, OnlyTheGamesOwnPlainNamesNameAPictureAndEveryOtherShowsTheDefault) {
  struct Case {
    const char* name;
    bool own;
  };
  // The name becomes part of an image path, so it has to match a known name exactly. Separators, a
  // trailing space, other capitals and an island beyond 10 all fail.
  for (auto c : {Case{"1", true}, Case{"fox", true}, Case{"10_10", true}, Case{"", false}, Case{"..", false},
                 Case{"../fox", false}, Case{"/etc/passwd", false}, Case{"Avatars/fox", false}, Case{"fox\\..", false},
                 Case{"fox ", false}, Case{"11_11", false}, Case{"FOX", false}}) {
    EXPECT_EQ(IsAvatarName(c.name), c.own) << "'" << c.name << "'";
    // A refused name leads to picture \"1\" and never appears in the path itself.
    EXPECT_EQ(AvatarImage(c.name), std::string("Games/Images/Avatars/") + (c.own ? c.name : "1")) << "'" << c.name << "'";
  }
}

}  // namespace
