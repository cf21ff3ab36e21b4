/*
 * Checks the rules of single quests, apart from how they are handed out: how reports raise the
 * count, how texts and the readable key are built, and when a quest is complete or has run out.
 * Rule() makes the goal and reward, and Held() turns that into a quest with a deadline reckoned
 * from kNow. Times are passed in as ticks, so expiry is tested by choosing a time and not by
 * waiting. A FlowWorld is built only where the catalogue matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/data_fixture.h"
#include "flow/flow_world.h"
#include "quests/quest_pool.h"
#include "quests/quest_rules.h"
#include "support/table.h"

namespace {

using namespace summit;
using summit::testing::Ticks;
using Q = QuestType;

constexpr const char* kNow = "2024-03-06 10:00:00";
constexpr int64_t kHour = engine::kTicksPerHour;

// The default of 24 hours is also the longest lifetime that leaves a quest valid at the moment it
// is made.
QuestConfig Rule(QuestType type, int need, ScheduleData key = {}, int hours = 24) {
  QuestConfig config;
  config.identifier = "rule";
  config.QuestType = static_cast<int>(type);
  config.ScheduleData = key;
  config.NeedCount = need;
  config.BoosterType = BoosterType::Coins;
  config.RewardCount = 500;
  config.Hours = hours;
  return config;
}

// The resulting Ticks is the deadline and not the time of making: kNow plus the rule's hours,
// except for event quests, which count from their start date.
QuestInfo Held(const QuestConfig& config, QuestStyle style = QuestStyle::Daily) {
  return QuestInfo::Make(style, config, Ticks(kNow));
}

TEST(QuestTargets, EachTypeCountsItsReportsByItsOwnRule) {
  struct Case {
    QuestType type;
    ScheduleData key;
    std::vector<ScheduleData> reports;
    int expected;
  };
  const ScheduleData none;
  auto n = [](std::initializer_list<int> values) {
    std::vector<ScheduleData> out;
    for (int v : values) out.emplace_back(v);
    return out;
  };
  // Most types add up, either the matching reports or the reported amounts: 350 and 1200 coins
  // give 1550. GetStreak keeps the highest value instead, so 3, 7, 5 gives 7. WinRow starts again
  // at a report of 0, so 1, 1, 0, 1 leaves 1. For WinGameInScene a match with the key's first
  // number is not enough: key (1, 0, 0) counts none of the reports of 1, while (1, 1, 0) counts
  // both.
  for (const Case& c : std::vector<Case>{
           {Q::CollectNumberCard, ScheduleData(12, 0, 0), n({12, 3, 12}), 2},
           {Q::CollectColorCard, ScheduleData(1, 0, 0), n({1, 0, 1, 1}), 3},
           {Q::CollectSuitCard, ScheduleData(2, 0, 0), n({2, 2, 3, 0}), 2},
           {Q::Play, none, n({1, 1}), 2},
           {Q::WinGame, none, n({1}), 1},
           {Q::WinCoins, none, n({350, 1200}), 1550},
           {Q::WinGameInScene, ScheduleData(1, 1, 0), n({1, 1}), 2},
           {Q::WinGameInScene, ScheduleData(1, 0, 0), n({1, 1}), 0},
           {Q::WinGameInScene, ScheduleData(2, 2, 0), n({1, 2}), 1},
           {Q::UseWild, none, n({1, 1}), 2},
           {Q::UseRocket, none, n({1}), 1},
           {Q::ClearRope, none, n({1, 1, 1}), 3},
           {Q::ClearBomb, none, n({1}), 1},
           {Q::ClearSnake, none, n({1, 1}), 2},
           {Q::ClearNumberUpDown, ScheduleData(1, 0, 0), n({1, 0, 1}), 2},
           {Q::GetNewStar, none, n({2, 3}), 5},
           {Q::GetStreak, none, n({3, 7, 5}), 7},
           {Q::WinRow, none, n({1, 1, 0, 1}), 1},
       }) {
    // The need lies far above the largest total of 1550, so no quest is complete and no count is
    // cut down to its goal.
    QuestInfo quest = Held(Rule(c.type, 100000, c.key));
    for (const auto& report : c.reports) DoQuest(quest, report, Ticks(kNow));
    EXPECT_EQ(quest.CurrentCount, c.expected) << QuestTypeName(static_cast<int>(c.type)) << " " << c.key.ToJson();
  }
}

TEST(QuestTargets, AnExpiredQuestOrAnUnknownTypeDoesNotAdvance) {
  QuestInfo expired = Held(Rule(Q::Play, 5));
  // Reports at the deadline itself, which already counts as expired.
  DoQuest(expired, ScheduleData(1), expired.Ticks);
  EXPECT_EQ(expired.CurrentCount, 0);
  QuestConfig unknown = Rule(Q::Play, 5);
  // A number outside the enum can come from stored data. Such a quest must stay inert: no progress
  // and an empty description, without a failure.
  unknown.QuestType = 99;
  QuestInfo stranger = Held(unknown);
  DoQuest(stranger, ScheduleData(1), Ticks(kNow));
  EXPECT_EQ(stranger.CurrentCount, 0);
  EXPECT_FALSE(IsKnownQuestType(99));
  EXPECT_EQ(GetDescription(unknown), "");
}

TEST(QuestTargets, DescriptionsAndTheWordsAroundTheCount) {
  struct Case {
    QuestType type;
    int world;
    const char *description, *left, *right;
  };
  // Card numbers count from 0, so 0 is shown as A and 12 as K, while 20 is past the last card and
  // appears as the bare number. WinGameInScene has no words for the two sides of the count, so
  // both are empty there.
  for (auto c : {Case{Q::CollectNumberCard, 0, "Clear 3 A Cards", "Clear", "A Cards"},
                 Case{Q::CollectNumberCard, 12, "Clear 3 K Cards", "Clear", "K Cards"},
                 Case{Q::CollectColorCard, 1, "Collect 3 Red Card Cards", "Collect", "Red Card Cards"},
                 Case{Q::CollectSuitCard, 0, "Collect 3 Spades Cards", "Collect", "Spade Cards"},
                 Case{Q::CollectSuitCard, 3, "Collect 3 Diamond Cards", "Collect", "Diamond Cards"},
                 Case{Q::Play, 0, "Play 3 Game", "Play", "Game"},
                 Case{Q::WinGame, 0, "Win 3 games", "Win", "games"},
                 Case{Q::WinCoins, 0, "Win 3 coins", "Win", "coins"},
                 Case{Q::WinGameInScene, 1, "Win 3 games at Island", "", ""},
                 Case{Q::UseWild, 0, "Use 3 Wild Cards", "Use", "Wild Cards"},
                 Case{Q::UseRocket, 0, "Use 3 Rocket Cards", "Use", "Rocket Cards"},
                 Case{Q::ClearRope, 0, "Clear 3 Cobweb Cards", "Clear", "Cobweb Cards"},
                 Case{Q::ClearBomb, 0, "Clear 3 Bomb Cards", "Clear", "Bomb Cards"},
                 Case{Q::ClearSnake, 0, "Clear 3 Snake Cards", "Clear", "Snake Cards"},
                 Case{Q::ClearNumberUpDown, 1, "Clear 3 Down_Card Cards", "Clear", "Down_Card Cards"},
                 Case{Q::GetNewStar, 0, "Get 3 new stars", "Get", "new stars"},
                 Case{Q::GetStreak, 0, "Clear 3 cards in a row", "Clear", "cards in a row"},
                 Case{Q::WinRow, 0, "Win 3 games in a row", "Win", "games in a row"},
                 Case{Q::CollectNumberCard, 20, "Clear 3 20 Cards", "Clear", "20 Cards"}}) {
    // The value goes into the first and the second number of the key, so one case layout serves
    // both the card types and the scene type.
    const QuestConfig config = Rule(c.type, 3, ScheduleData(c.world, c.world, 0));
    EXPECT_EQ(GetDescription(config), c.description);
    EXPECT_EQ(GetLeftDescription(config), c.left) << c.description;
    EXPECT_EQ(GetRightDescription(config), c.right) << c.description;
  }
}

TEST(QuestTargets, TheReadableKeyNamesTypeNeedDetailAndReward) {
  struct Case {
    QuestType type;
    int world;
    const char* id;
  };
  // The key names cards differently from the descriptions: 0 becomes 1 and not A, 9 becomes 10,
  // and 12 is still K. A type without a detail of its own gets the number too, which is why
  // WinGame with 0 reads WinGame_6_1.
  for (auto c : {Case{Q::CollectNumberCard, 0, "CollectNumberCard_6_1_Coins_500"},
                 Case{Q::CollectNumberCard, 9, "CollectNumberCard_6_10_Coins_500"},
                 Case{Q::CollectNumberCard, 12, "CollectNumberCard_6_K_Coins_500"},
                 Case{Q::CollectColorCard, 1, "CollectColorCard_6_RedCard_Coins_500"},
                 Case{Q::CollectSuitCard, 2, "CollectSuitCard_6_Club_Coins_500"},
                 Case{Q::WinGame, 0, "WinGame_6_1_Coins_500"}}) {
    EXPECT_EQ(GetId(Held(Rule(c.type, 6, ScheduleData(c.world, 0, 0)))), c.id);
  }
  EXPECT_EQ(GetId(Held(DailyConfigUtility::QuestEasyConfig())), "CollectSuitCard_20_Spade_BurnRope_1");
}

TEST(QuestProgress, AnOvershootReadsAsTheGoalAndIsStoredBack) {
  QuestInfo quest = Held(Rule(Q::WinCoins, 20));
  quest.CurrentCount = 25;
  // The order matters: asking for the text is what cuts the count from 25 to 20 and writes it
  // back, so CurrentCount is looked at only afterwards.
  EXPECT_EQ(quest.GetStepString(), "20/20");
  EXPECT_EQ(quest.CurrentCount, 20);
  EXPECT_FLOAT_EQ(quest.GetStep(), 1.0f);
  EXPECT_TRUE(quest.IsComplete());
}

TEST(QuestProgress, AGoalOfZeroOrLessIsCompleteAndNeverExpires) {
  for (int need : {0, -3}) {
    QuestInfo quest = Held(Rule(Q::Play, need));
    EXPECT_TRUE(quest.IsComplete()) << need;
    // The full step must come without dividing by the need, which is 0 in the first round.
    EXPECT_FLOAT_EQ(quest.GetStep(), 1.0f) << need;
    EXPECT_EQ(quest.GetCurrentCount(), 0) << need;
    // An hour past the deadline an unfinished quest would be invalid; being complete takes
    // precedence.
    EXPECT_FALSE(quest.IsInvalid(quest.Ticks + kHour)) << need;
  }
}

TEST(QuestDeadlines, AnIncompleteQuestExpiresAtItsDeadlineOrWhenItLiesMoreThanADayAhead) {
  struct Case {
    int64_t remaining;
    bool invalid;
  };
  const QuestInfo quest = Held(Rule(Q::Play, 5));
  // An unfinished quest is valid while more than 0 and at most 24 hours remain. Both limits are
  // tested to the tick: 1 tick left is valid and 0 is not, 24 hours is valid and one tick more is
  // not.
  for (auto c : {Case{-1, true}, Case{0, true}, Case{1, false}, Case{24 * kHour, false}, Case{24 * kHour + 1, true}}) {
    QuestInfo q = quest;
    EXPECT_EQ(q.IsInvalid(q.Ticks - c.remaining), c.invalid) << c.remaining << " ticks left";
  }
  QuestInfo complete = quest;
  complete.CurrentCount = 5;
  EXPECT_FALSE(complete.IsInvalid(quest.Ticks + 30 * kHour)) << "a complete quest can still be collected";
  EXPECT_TRUE(QuestInfo{}.IsInvalid(0)) << "a quest without its rule";
  EXPECT_TRUE(Held(Rule(Q::Play, 5, {}, 48)).IsInvalid(Ticks(kNow))) << "48 hours leave more than a day";
}

TEST(QuestDeadlines, DailyAndBonusQuestsRunFromNowAndEventQuestsFromTheirStartDate) {
  const QuestInfo daily = Held(Rule(Q::Play, 5, {}, 20), QuestStyle::Bouns);
  EXPECT_EQ(daily.Ticks, Ticks(kNow) + 20 * kHour);
  QuestConfig event = Rule(Q::Play, 5);
  event.StartTime = "2018/6/4";
  QuestInfo quest = QuestInfo::Make(QuestStyle::Event, event, Ticks(kNow));
  // kNow plays no part here: 24 hours from midnight on 4 June 2018 end at midnight on the 5th.
  EXPECT_EQ(quest.Ticks, Ticks("2018-06-05 00:00:00"));
  EXPECT_FALSE(quest.IsInvalid(Ticks("2018-06-04 23:59:59")));
  EXPECT_TRUE(quest.IsInvalid(Ticks("2018-06-05 00:00:00")));
  EXPECT_TRUE(event.IsStart(Ticks("2018-06-04 00:00:00")));
  EXPECT_FALSE(event.IsStart(Ticks("2018-06-03 23:59:59")));
  EXPECT_TRUE(event.IsInvalid(Ticks("2018-06-05 00:00:00")));
  EXPECT_TRUE(event.IsReady(Ticks("2018-06-04 12:00:00")));
}

TEST(QuestDeadlines, StartDatesAreReadWithoutLeadingZerosAndBadOnesAreRefused) {
  struct Case {
    const char* text;
    const char* date;  // null: refused
  };
  // The text must be a real calendar date and nothing else. 29 February passes because 2024 is a
  // leap year, while 30 February, month 13, other separators, a time behind the date and empty
  // parts are refused.
  for (auto c : {Case{"2018/6/4", "2018-06-04 00:00:00"}, Case{"2018/06/04", "2018-06-04 00:00:00"},
                 Case{"2024/2/29", "2024-02-29 00:00:00"}, Case{"2018/2/30", nullptr}, Case{"2018-6-4", nullptr},
                 Case{"2018/6/4 10:00", nullptr}, Case{"2018/13/1", nullptr}, Case{"", nullptr}, Case{"//", nullptr}}) {
    const auto ticks = ParseQuestDate(c.text);
    // Stops at a wrong result, so the value is never read from an empty optional below.
    ASSERT_EQ(ticks.has_value(), c.date != nullptr) << c.text;
    if (c.date) {
      EXPECT_EQ(*ticks, Ticks(c.date)) << c.text;
    }
  }
  // The time of day is dropped and nothing is padded, which gives the same form as the event
  // identifiers.
  EXPECT_EQ(FormatQuestDate(Ticks("2018-06-04 13:00:00")), "2018/6/4");
}

TEST(QuestDeadlines, AStoredStartTimeThatCannotBeReadMakesTheQuestInvalidAndIsLoggedOnce) {
  // Lines logged by earlier tests would spoil the count at the end.
  engine::ClearLoggedLines();
  QuestConfig config = Rule(Q::Play, 5);
  config.StartTime = "next tuesday";
  QuestInfo quest = Held(config);
  // An hour left and a count at its goal would normally make the quest valid, so the unreadable
  // start time is the only reason left for refusing it.
  quest.Ticks = Ticks(kNow) + kHour;
  quest.CurrentCount = 5;
  EXPECT_TRUE(quest.IsInvalid(Ticks(kNow)));
  EXPECT_TRUE(quest.IsInvalid(Ticks(kNow)));
  int lines = 0;
  for (const auto& line : engine::TakeLoggedLines()) lines += line.find("QUEST START TIME UNREADABLE") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(QuestTexts, RewardsShowInThousandsAboveOneThousand) {
  struct Case {
    int count;
    const char* text;
  };
  // The change comes above 1000, not at it, and the thousands are cut, not rounded: 1500 shows as
  // x1K and 2500 as x2K.
  for (auto c : {Case{1, "x1"}, Case{1000, "x1000"}, Case{1001, "x1K"}, Case{1500, "x1K"}, Case{2500, "x2K"}}) {
    EXPECT_EQ(RewardText(c.count), c.text);
  }
}

TEST(QuestTexts, AComingEventNamesItsDayAndReward) {
  testing_flow::FlowWorld w({.islands = 1, .files = {{"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}}});
  QuestConfig config = Rule(Q::WinGame, 5);
  config.StartTime = "2018/6/4";
  config.BoosterType = BoosterType::Wild;
  config.RewardCount = 2;
  EXPECT_EQ(GetDescriptionInBox(config), "ON Mon, 4 Jun 2018:\nWIN 2 Wild");
  config.StartTime = "2024/12/29";
  // The first 20 characters end with the colon after the date. A Sunday in the last days of
  // December must still show its own calendar year.
  EXPECT_EQ(GetDescriptionInBox(config).substr(0, 20), "ON Sun, 29 Dec 2024:");
}

TEST(QuestTargets, SnakeAndGrowingNumberQuestsAreOfferedOnlyWhereTheContentHasThem) {
  {
    testing_flow::FlowWorld w({.islands = 1, .files = {{"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}}});
    EXPECT_TRUE(IsEnable(Q::ClearSnake)) << "the catalogue introduces snakes";
    EXPECT_FALSE(IsEnable(Q::ClearNumberUpDown)) << "no growing numbers in the catalogue";
    EXPECT_TRUE(IsEnable(Q::WinGame));
  }
  // The block above has ended the first world by now, so this answer rests on a world set up
  // without the catalogue file.
  testing_flow::FlowWorld bare({.islands = 1});
  EXPECT_FALSE(IsEnable(Q::ClearSnake));
}

}  // namespace
