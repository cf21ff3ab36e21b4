/*
 * Follows quests from the calendar and the weighted pools through the opening of a day to
 * collection and storage, using fixture content. The calendar and weight tests call the config
 * types directly with fixed times. The others build a FlowWorld at a given clock time first,
 * because Helper() works on that world's quest data and the pools look into its catalogue. Most
 * day tests call OpenDay and then inspect the held quests, which live in one vector that handing
 * out and collecting change, so references into it are short-lived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/appear_node_config.h"
#include "data/achievement_data.h"
#include "data/data_fixture.h"
#include "data/local_data_json.h"
#include "core/achievement_type.h"
#include "flow/flow_world.h"
#include "quests/quest_helper.h"
#include "quests/quest_rules.h"
#include "support/table.h"

namespace {

using namespace summit;
using summit::testing::Ticks;
using testing_flow::FlowOptions;
using testing_flow::FlowWorld;
using Q = QuestType;

constexpr int64_t kHour = engine::kTicksPerHour;

// The quest content of the fixtures: daily quests are "win games" for coins, bonus quests "play
// games" for two burn-rope boosters, and the calendar has an event on some days of each week.
FlowOptions QuestContent(const char* now) {
  return {.islands = 1,
          .now = now,
          .files = {{"Games/Configs/DailyConfig.json", "quests/daily.json"},
                    {"Games/Configs/BonusConfig.json", "quests/bonus.json"},
                    {"Games/Configs/Quests/QuestConfigGroup.json", "quests/calendar.json"},
                    {"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}}};
}

QuestConfigGroup Calendar() { return QuestConfigGroup::Parse(testing_board::ReadFixture("quests/calendar.json")); }

QuestHelper& Helper() { return *QuestHelper::Instance(); }
QuestData& Quests(FlowWorld& w) { return w.Data().GetQuestData(); }

// Counts by style alone: finished and expired quests are included as long as they are held.
int CountOf(FlowWorld& w, QuestStyle style) {
  const auto& quests = Quests(w).quests;
  return static_cast<int>(std::count_if(quests.begin(), quests.end(), [style](const QuestInfo& q) { return q.QuestStyle == style; }));
}

// Returns the first held quest of the type, or null, and passes over quests without a rule. The
// pointer leads into the quests vector, so it must not be used after a quest was appended or
// removed.
QuestInfo* Find(FlowWorld& w, QuestType type) {
  for (auto& quest : Quests(w).quests) {
    if (quest.Config && quest.Config->QuestType == static_cast<int>(type)) return &quest;
  }
  return nullptr;
}

// The screen's opening steps, without the screen.
void OpenDay() {
  // CreateQuest has to come first: it sets up the day, and TryAppendQuests adds nothing before
  // that has happened.
  Helper().CreateQuest();
  Helper().UpdateQuestReceives();
  Helper().TryAppendQuests();
}

TEST(EventCalendar, EvenWeeksFromTheFirstMondayUseTheSingleListAndOddWeeksTheDoubleOne) {
  const QuestConfigGroup calendar = Calendar();
  struct Case {
    const char* day;
    int64_t week;
    bool single;
  };
  // The expected numbers fit whole weeks counted from Monday 2018-05-28 and cut toward zero. 4
  // June is 7 days later and gives 1; 27 May is less than a week earlier and still gives 0; 20 May
  // at 08:00 is more than a week earlier and gives -1. That last one must count as odd although it
  // is negative, where % 2 gives -1 and not 1.
  for (auto c : {Case{"2018-06-03 12:00:00", 0, true}, Case{"2018-06-04 00:00:00", 1, false},
                 Case{"2018-06-10 23:59:59", 1, false}, Case{"2018-06-11 08:00:00", 2, true},
                 Case{"2018-05-27 08:00:00", 0, true}, Case{"2018-05-20 08:00:00", -1, false}}) {
    EXPECT_EQ(QuestConfigGroup::WeekNumber(Ticks(c.day)), c.week) << c.day;
    // Compares addresses, so WeekOf has to return the calendar's own list and not an equal copy.
    EXPECT_EQ(&calendar.WeekOf(Ticks(c.day)), c.single ? &calendar.QuestSingleWeek : &calendar.QuestDoubleWeek) << c.day;
  }
  const EventConfig* monday = calendar.GetDailyEvent(Ticks("2018-06-04 09:00:00"));
  ASSERT_NE(monday, nullptr);
  EXPECT_EQ(monday->QuestType, static_cast<int>(Q::GetStreak));
  EXPECT_EQ(calendar.GetDailyEvent(Ticks("2018-06-03 09:00:00"))->Items[0].NeedCount, 100) << "the even week's Sunday";
  EXPECT_EQ(calendar.GetDailyEvent(Ticks("2018-06-05 09:00:00")), nullptr) << "no event on that Tuesday";
}

TEST(EventCalendar, AnEventOfTheWeekStartsOnItsDayAndMayHaveRunOutAlready) {
  const QuestConfigGroup calendar = Calendar();
  const int64_t wednesday = Ticks("2018-06-06 15:00:00");
  // An event knows only its weekday; the date comes from the week of the time passed in. Asked on
  // Wednesday 6 June, Monday's event is dated 4 June, and its 24 hours end on 5 June at 00:00,
  // before the time of asking. It is still returned, and the caller has to test IsInvalid.
  const auto monday = calendar.QuestDoubleWeek[1].GetConfig(wednesday);
  ASSERT_TRUE(monday);
  EXPECT_EQ(monday->identifier, "2018/6/4");
  EXPECT_EQ(monday->StartTime, "2018/6/4");
  EXPECT_EQ(monday->Hours, 24);
  EXPECT_EQ(monday->QuestType, static_cast<int>(Q::GetStreak));
  EXPECT_EQ(monday->NeedCount, 8);
  EXPECT_EQ(monday->BoosterType, BoosterType::Rocket);
  EXPECT_TRUE(monday->IsInvalid(wednesday)) << "Monday's quest has run out by Wednesday";
  const QuestInfo expired = QuestInfo::Make(QuestStyle::Event, *monday, wednesday);
  EXPECT_EQ(expired.Ticks, Ticks("2018-06-05 00:00:00"));
  EXPECT_FALSE(calendar.QuestSingleWeek[2].GetConfig(wednesday)) << "an event without items makes no quest";
  // GetConfigs makes one quest rule for each item, so the event with two items gives two.
  EXPECT_EQ(calendar.QuestSingleWeek[3].GetConfigs(wednesday).size(), 2u);
  const auto saturday = calendar.QuestSingleWeek[4].GetConfig(wednesday);
  EXPECT_EQ(saturday->BoosterType, BoosterType::Coins) << "kinds are read by number too";
  EXPECT_EQ(saturday->QuestType, static_cast<int>(Q::WinGame));
}

TEST(EventCalendar, TheWeekListsThisWeeksEventsAndNextSundays) {
  const QuestConfigGroup calendar = Calendar();
  std::vector<std::string> ids;
  // Asked on Wednesday 13 June, the list runs from Sunday the 10th to Sunday the 17th. The 14th is
  // missing because Thursday's event has no items, and the 15th appears once although Friday's
  // event has two.
  for (const auto& config : calendar.GetWeekQuests(Ticks("2018-06-13 10:00:00"))) ids.push_back(config.identifier);
  EXPECT_EQ(ids, (std::vector<std::string>{"2018/6/10", "2018/6/13", "2018/6/15", "2018/6/16", "2018/6/17"}));
  EXPECT_EQ(calendar.GetNextQuests(Ticks("2018-06-13 10:00:00")).size(), 6u) << "next Monday's before trimming";
}

TEST(QuestPools, ARewardIsPickedByWalkingTheWeights) {
  struct Case {
    std::vector<int> weights;
    int r, picked;
  };
  // The expected picks are those of a walk that stops at the first reward whose running weight sum
  // reaches r. Weights 3, 1, 2 give the sums 3, 4, 6, so r 3 still takes the first, 4 the second
  // and 5 the third. Where no sum reaches r, as with 2, 2 and r 9 or with -4, 2 and r 0, the first
  // reward is the fallback.
  for (const auto& c : std::vector<Case>{{{1, 1}, 0, 0}, {{1, 1}, 1, 0},  // both draws pick the first
                                          {{3, 1, 2}, 3, 0}, {{3, 1, 2}, 4, 1}, {{3, 1, 2}, 5, 2},
                                          {{0, 0}, 0, 0}, {{-4, 2}, 0, 0}, {{2, 2}, 9, 0}}) {
    DailyRewardLevel level;
    for (int w : c.weights) level.dailyRewards.push_back({"Coins", w, w});
    // Pick returns a pointer into the level's own list, so the distance from its start is the
    // index picked.
    EXPECT_EQ(level.Pick(c.r) - level.dailyRewards.data(), c.picked) << "r " << c.r;
  }
  EXPECT_EQ(DailyRewardLevel{}.Pick(0), nullptr);
}

TEST(QuestPools, NamesThatDoNotParseFallBackToPlayAndToARandomBooster) {
  FlowWorld w(QuestContent("2024-03-06 10:00:00"));
  EXPECT_EQ((DailyConfig{"Nonsense", {}}.GetQuestType()), Q::Play);
  // The type may also be written as a number: the text "4" is read as the enum value 4.
  EXPECT_EQ((DailyConfig{"4", {}}.GetQuestType()), Q::WinGame);
  const DailyConfigUtility pool(DailyGroup::Parse(
      R"({"dailyConfigs":[{"Type":"WinGame","dailyLevels":[{"dailyInfos":[{"NeedCount":2}]}]}],
          "dailyRewardLevels":[{"dailyRewards":[{"boosterType":"Nope","count":1,"weight":1}]}],
          "dailyTimeLevels":[{"dailyTimes":[{"hours":24}]}]})",
      "test"));
  // Needs the world built above, whose files supply the catalogue with the random boosters.
  const std::vector<BoosterType> randoms = AppearNodeConfig::Get().GetAllRandomBoosters();
  // The booster is drawn anew for each quest, so one quest would say little about the range of the
  // draw.
  for (int i = 0; i < 20; ++i) {
    const auto quest = pool.RandomQuestConfig();
    ASSERT_TRUE(quest);
    EXPECT_NE(std::find(randoms.begin(), randoms.end(), quest->BoosterType), randoms.end())
        << "drawn from the catalogue when the quest is made: " << BoosterTypeName(quest->BoosterType);
    EXPECT_EQ(quest->identifier.size(), 36u);
    // Pool quests carry no start date; their lifetime is counted from the moment they are handed
    // out.
    EXPECT_TRUE(quest->StartTime.empty());
  }
}

TEST(QuestPools, AnEmptyListMakesNoRandomQuestAndShortListsServeEveryTier) {
  FlowWorld w(QuestContent("2024-03-06 10:00:00"));
  const std::string config = R"({"Type":"WinGame","dailyLevels":[{"dailyInfos":[{"NeedCount":2}]}]})";
  const std::string rewards = R"({"dailyRewards":[{"boosterType":"Coins","count":50,"weight":0}]})";
  const std::string times = R"({"dailyTimes":[{"hours":12}]})";
  // Takes the inside of each of the three lists as text, so that a case can empty one list and
  // keep the other two usable.
  auto pool = [](const std::string& configs, const std::string& tiers, const std::string& lifetimes) {
    return DailyConfigUtility(DailyGroup::Parse(
        "{\"dailyConfigs\":[" + configs + "],\"dailyRewardLevels\":[" + tiers + "],\"dailyTimeLevels\":[" + lifetimes + "]}", "test"));
  };
  // Each pool lacks just one thing: rewards, goals or a usable lifetime, either as a missing tier
  // or as an empty one. ClearNumberUpDown is complete as text but is not offered, because this
  // catalogue has no growing numbers. Lifetimes of -4 and 0 hours are dropped on reading, which
  // leaves that tier empty.
  for (const auto& empty : {pool(config, "", times), pool("", rewards, times),
                            pool(R"({"Type":"ClearNumberUpDown","dailyLevels":[{"dailyInfos":[{"NeedCount":2}]}]})", rewards, times),
                            pool(R"({"Type":"WinGame","dailyLevels":[{"dailyInfos":[]}]})", rewards, times),
                            pool(R"({"Type":"WinGame","dailyLevels":[]})", rewards, times),
                            pool(config, R"({"dailyRewards":[]})", times), pool(config, rewards, ""),
                            pool(config, rewards, R"({"dailyTimes":[]})"),
                            pool(config, rewards, R"({"dailyTimes":[{"hours":-4},{"hours":0}]})")}) {  // lifetimes left out
    EXPECT_FALSE(empty.RandomQuestConfig());
    EXPECT_TRUE(testing_board::Logged("QUEST POOL EMPTY"));
  }
  // Three tiers of rewards, one of goals and lifetimes: every tier uses the one there is.
  const auto shortLists = pool(config, rewards + "," + rewards + "," + rewards, times);
  // The tier is drawn at random, so several rounds are needed to reach the second and third, which
  // exist only for rewards.
  for (int i = 0; i < 12; ++i) {
    const auto quest = shortLists.RandomQuestConfig();
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->NeedCount, 2);
    EXPECT_EQ(quest->Hours, 12);
    EXPECT_EQ(quest->BoosterType, BoosterType::Coins) << "a weight sum of 0 takes the first reward";
  }
}

TEST(QuestPools, ATypeTheContentCannotOfferIsNeverDrawn) {
  FlowWorld w(QuestContent("2024-03-06 10:00:00"));
  // A single draw could miss the type by luck, so many are made.
  for (int i = 0; i < 30; ++i) {
    const auto quest = DailyConfigUtility::Get(QuestStyle::Daily).RandomQuestConfig();
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->QuestType, static_cast<int>(Q::WinGame)) << "growing numbers are not in the catalogue";
  }
}

TEST(QuestDay, TheEasyQuestComesOncePerDayAndAgainAfterTheNewDay) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  OpenDay();
  // The second opening on the same day must add nothing; the counts below would show a repeat.
  OpenDay();
  const auto easy = [&] {
    // The easy quest is recognised by its readable key, which is built from type, need, suit and
    // reward and so is the same on both days.
    return std::count_if(Quests(w).quests.begin(), Quests(w).quests.end(),
                         [](QuestInfo& q) { return GetId(q) == "CollectSuitCard_20_Spade_BurnRope_1"; });
  };
  EXPECT_EQ(easy(), 1);
  // The easy quest is itself of the daily style, so it is the one that keeps a random daily quest
  // away.
  EXPECT_EQ(CountOf(w, QuestStyle::Daily), 1) << "no random daily quest while one is held";
  EXPECT_EQ(CountOf(w, QuestStyle::Bouns), 1);
  EXPECT_EQ(Quests(w).QuestCount, 1);
  EXPECT_EQ(Quests(w).QuestBonusCount, 1);
  // 10:00 plus 20 hours is 06:00 on the next day: a new date, yet early enough that yesterday's
  // bonus quest has not run out.
  w.World().Clock().Advance(20 * 3600);  // past midnight
  // The day's reset has to come before the opening, so that OpenDay meets a fresh day and hands
  // out the easy quest again.
  Quests(w).RestbyNewDay(NowTicks());
  OpenDay();
  EXPECT_EQ(easy(), 2) << "the day's easy quest also beside yesterday's";
  EXPECT_EQ(CountOf(w, QuestStyle::Bouns), 1) << "yesterday's bonus quest is still valid and counted";
}

TEST(QuestDay, NothingIsToppedUpBeforeTheDayIsSetUp) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  EXPECT_TRUE(Helper().TryAppendQuests().empty());
  EXPECT_TRUE(Quests(w).quests.empty());
}

TEST(QuestDay, AnEventDayHandsOutItsQuestOnlyWithExactlyOneItem) {
  struct Case {
    const char* day;
    bool event;
  };
  // An even week: Wednesday has one item, Thursday none, Friday two; the Tuesday has no event.
  for (auto c : {Case{"2018-06-13 09:00:00", true}, Case{"2018-06-14 09:00:00", false},
                 Case{"2018-06-15 09:00:00", false}, Case{"2018-06-12 09:00:00", false}}) {
    FlowWorld w(QuestContent(c.day));
    OpenDay();
    // An assertion that stops the test, because the search below is dereferenced without a check
    // for the end of the list.
    ASSERT_EQ(CountOf(w, QuestStyle::Event), c.event ? 1 : 0) << c.day;
    if (!c.event) continue;
    const QuestInfo& event = *std::find_if(Quests(w).quests.begin(), Quests(w).quests.end(),
                                           [](const QuestInfo& q) { return q.QuestStyle == QuestStyle::Event; });
    EXPECT_EQ(event.identifier, "2018/6/13");
    EXPECT_EQ(event.Ticks, Ticks("2018-06-14 00:00:00"));
    EXPECT_TRUE(Quests(w).Contains("2018/6/13"));
  }
}

TEST(QuestDay, TheDaysFirstOpeningKeepsAFinishedEventQuestToCollect) {
  FlowWorld w(QuestContent("2018-06-16 09:00:00"));  // an even week's Saturday
  QuestConfig friday;
  friday.identifier = friday.StartTime = "2018/6/15";
  friday.QuestType = static_cast<int>(Q::WinGame);
  friday.NeedCount = 1;
  friday.Hours = 24;
  // The 0 passed as the current time has no effect: an event quest's deadline is counted from its
  // StartTime.
  QuestInfo finished = QuestInfo::Make(QuestStyle::Event, friday, 0);
  finished.CurrentCount = 1;
  QuestConfig thursday = friday;
  thursday.identifier = thursday.StartTime = "2018/6/14";
  // Both quests ran out before Saturday at 09:00, Friday's at that day's midnight and Thursday's a
  // day earlier. Only Friday's has reached its goal, so it alone stays, and Saturday's own event
  // is added behind it.
  Quests(w).quests = {finished, QuestInfo::Make(QuestStyle::Event, thursday, 0)};
  OpenDay();
  std::vector<std::string> events;
  for (const auto& q : Quests(w).quests) {
    if (q.QuestStyle == QuestStyle::Event) events.push_back(q.identifier);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"2018/6/15", "2018/6/16"}));
}

TEST(QuestDay, OnlyThisWeeksEventIdentifiersStayHandedOut) {
  FlowWorld w(QuestContent("2018-06-13 09:00:00"));
  // The week list for 13 June holds the 10th, 13th, 15th, 16th and 17th. Only identifiers found
  // there survive, in their old order, so the free text, the empty entry and 3 June go.
  Quests(w).receives = {"old", "2018/6/10", "", "2018/6/3", "2018/6/17"};
  Helper().UpdateQuestReceives();
  EXPECT_EQ(Quests(w).receives, (std::vector<std::string>{"2018/6/10", "2018/6/17"}));
}

TEST(QuestDay, EventQuestsNeverComeFromThePools) {
  FlowWorld w(QuestContent("2018-06-12 09:00:00"));
  OpenDay();
  EXPECT_FALSE(Helper().TryAppendOnceQuests(QuestStyle::Event));
  // With the count back at 0, the limit of one bonus quest a day can no longer be the reason for a
  // refusal; the event style itself has to be.
  Quests(w).QuestBonusCount = 0;
  EXPECT_FALSE(Helper().TryAppendOnceQuests(QuestStyle::Event)) << "not even before a bonus quest is handed out";
}

TEST(QuestCollection, ACollectedDailyQuestIsReplacedAndABonusQuestIsNot) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  OpenDay();
  QuestInfo& easy = *Find(w, Q::CollectSuitCard);
  easy.CurrentCount = 20;
  const long long rope = w.Data().GetDadidirudLocalData().PackData.GetValueBooster(BoosterType::BurnRope);
  // Passes a copy because collecting takes the quest out of the list that easy refers into.
  // Neither reference may be used after its quest was collected.
  ASSERT_TRUE(Helper().CollectQuest(QuestInfo(easy)));
  const auto replacement = Helper().TryAppendOnceQuests(QuestStyle::Daily);
  ASSERT_TRUE(replacement);
  EXPECT_EQ(replacement->Config->QuestType, static_cast<int>(Q::WinGame));
  EXPECT_FALSE(Helper().TryAppendOnceQuests(QuestStyle::Daily)) << "exactly one";
  EXPECT_EQ(w.Data().GetDadidirudLocalData().PackData.GetValueBooster(BoosterType::BurnRope), rope + 1);

  QuestInfo& bonus = *Find(w, Q::Play);
  bonus.CurrentCount = 3;
  ASSERT_TRUE(Helper().CollectQuest(QuestInfo(bonus)));
  EXPECT_FALSE(Helper().TryAppendOnceQuests(QuestStyle::Bouns)) << "one bonus quest a day";
  EXPECT_EQ(CountOf(w, QuestStyle::Bouns), 0);
  // One booster from the easy quest and two from the bonus quest.
  EXPECT_EQ(w.Data().GetDadidirudLocalData().PackData.GetValueBooster(BoosterType::BurnRope), rope + 3);
}

TEST(QuestCollection, OnlyAHeldCompleteQuestIsCollectedAndOnlyOnce) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  OpenDay();
  // Removes the day's own quests, so that the appended one is the only one held and the list must
  // be empty at the end.
  Quests(w).quests.clear();
  QuestConfig rule = DailyConfigUtility::QuestEasyConfig();
  rule.BoosterType = BoosterType::Coins;
  rule.RewardCount = 700;
  QuestInfo& held = Quests(w).AppendQuest(QuestStyle::Daily, rule, NowTicks());
  const QuestInfo copy = held;
  const long long coins = w.Coins();
  EXPECT_FALSE(Helper().CollectQuest(copy)) << "not complete";
  held.CurrentCount = 20;
  // A second snapshot is needed: the first one was taken at a count of 0, and held no longer
  // refers to this quest after the successful call. Being complete does not help the snapshot on
  // the second call, because the quest must also still be in the list.
  const QuestInfo complete = held;
  EXPECT_TRUE(Helper().CollectQuest(complete));
  EXPECT_FALSE(Helper().CollectQuest(complete)) << "no longer held";
  EXPECT_EQ(w.Coins(), coins + 700);
  EXPECT_TRUE(Quests(w).quests.empty());
}

TEST(QuestCollection, RemovalAndPaymentAreStoredTogether) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  QuestConfig rule = DailyConfigUtility::QuestEasyConfig();
  rule.BoosterType = BoosterType::Coins;
  rule.RewardCount = 700;
  QuestInfo& held = Quests(w).AppendQuest(QuestStyle::Daily, rule, NowTicks());
  held.CurrentCount = 20;
  const QuestInfo quest = held;
  // Stores the completed quest first, so that before is the exact text that must still be there
  // during payment.
  w.Data().SaveDadidirud();
  const std::string before = w.StoredText();
  std::vector<std::string> storedWhilePaying;
  // Each money notice records what is stored at that moment. If the removal were saved ahead of
  // the payment, the text recorded during payment would differ from before, and a game closed at
  // that point would have lost the reward.
  UserProfile::Instance()->AddCallbackMoney({&w, "watch", [&](const std::any&) { storedWhilePaying.push_back(w.StoredText()); }});
  ASSERT_TRUE(Helper().CollectQuest(quest));
  ASSERT_EQ(storedWhilePaying.size(), 2u);
  EXPECT_EQ(storedWhilePaying[1], before) << "nothing is stored while the collection is under way";
  // Reads the stored text back instead of the data in memory, so both changes must have arrived in
  // the save. 13000 is the balance before the reward of 700.
  const auto after = ReadLocalData(w.StoredText(), 0);
  EXPECT_TRUE(after.data->Quest.quests.empty());
  EXPECT_EQ(after.data->UserData.coin, 13000 + 700);
}

TEST(QuestCollection, AnUnknownRewardKindIsKeptAsANumberAndNotPaid) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  QuestConfig rule = DailyConfigUtility::QuestEasyConfig();
  // No named kind has this value; the cast lets the enum carry it, and saving must write the plain
  // number.
  rule.BoosterType = static_cast<BoosterType>(4242);
  QuestInfo& held = Quests(w).AppendQuest(QuestStyle::Daily, rule, NowTicks());
  held.CurrentCount = 20;
  const QuestInfo quest = held;
  w.Data().SaveDadidirud();
  EXPECT_NE(w.StoredText().find("\"BoosterType\":4242"), std::string::npos);
  const auto commodities = w.Data().GetDadidirudLocalData().PackData.commoditys.size();
  // Collecting succeeds even though nothing is paid: the quest leaves the list and the log line is
  // the only trace of the reward. The number of commodities must stay the same, so no entry for
  // kind 4242 may appear.
  EXPECT_TRUE(Helper().CollectQuest(quest));
  EXPECT_TRUE(testing_board::Logged("QUEST REWARD NOT PAID: booster kind 4242"));
  EXPECT_EQ(w.Data().GetDadidirudLocalData().PackData.commoditys.size(), commodities);
  EXPECT_TRUE(Quests(w).quests.empty());
}

TEST(QuestReports, AReportRunsOverTheHeldQuestsOfItsTypeAndAlwaysSaves) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  QuestConfig play;
  play.QuestType = static_cast<int>(Q::Play);
  play.NeedCount = 5;
  play.Hours = 10;
  Quests(w).AppendQuest(QuestStyle::Daily, play, NowTicks());
  // Made as if 11 hours ago with a lifetime of 10, so it is held but has run out.
  Quests(w).AppendQuest(QuestStyle::Bouns, play, NowTicks() - 11 * kHour);  // expired an hour ago
  w.Data().GetUser().coin = 4321;  // not stored yet
  // No held quest has this type. The report has to come before the Play report, whose own save
  // would otherwise also explain the stored coins.
  Helper().DoQuest(Q::WinGame, 1);
  EXPECT_NE(w.StoredText().find("\"coin\":4321"), std::string::npos) << "a report no quest takes still saves";
  Helper().DoQuest(Q::Play, 1);
  EXPECT_EQ(Quests(w).quests[0].CurrentCount, 1);
  EXPECT_EQ(Quests(w).quests[1].CurrentCount, 0) << "an expired quest takes no reports";
}

// The store buttons' wild and rocket reach their quests from the buttons (tests/boosters).
TEST(QuestReports, NewStarsReachTheirQuests) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  QuestConfig config;
  config.QuestType = static_cast<int>(Q::GetNewStar);
  config.NeedCount = 10;
  config.Hours = 24;
  Quests(w).AppendQuest(QuestStyle::Daily, config, NowTicks());
  w.Won(1, 3);                    // one new star
  w.Won(1, 3, true, true);        // two more on the same level
  w.Won(1, 3, true);              // none new
  EXPECT_EQ(Find(w, Q::GetNewStar)->CurrentCount, 3);
}

TEST(QuestDay, AStoredQuestOfAnUnknownTypeIsDroppedWithALogLine) {
  FlowWorld w(QuestContent("2024-03-05 10:00:00"));
  QuestConfig strange;
  strange.identifier = "strange";
  strange.QuestType = 77;
  strange.NeedCount = 1;
  strange.Hours = 24;
  Quests(w).AppendQuest(QuestStyle::Daily, strange, NowTicks());
  // A quest without any rule has no type to look up and must be dropped as well.
  Quests(w).quests.push_back(QuestInfo{});
  Helper().DropUnknownQuests();
  EXPECT_TRUE(Quests(w).quests.empty());
  EXPECT_TRUE(testing_board::Logged("QUEST DROPPED: quest 'strange' has the unknown type 77"));
}

}  // namespace
