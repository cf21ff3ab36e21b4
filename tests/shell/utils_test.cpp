/*
 * Pins down the small helpers for text, chance, enums and localisation, mostly with tables of
 * inputs and exact results. The formatters are tried at their edges: zero, negative numbers and
 * the ends of the 64-bit range. Chance is checked once by going through every draw and once
 * through the world's seeded play stream.
 */
#include <gtest/gtest.h>

#include "engine/world.h"
#include "shell/utils.h"

using namespace summit;

TEST(FormatMoneyDot, GroupsOfThreeFromTheRight) {
  struct Case {
    long long money;
    const char* text;
  };
  for (auto [money, text] : {Case{0, "0"}, Case{100, "100"}, Case{1000, "1.000"}, Case{13000, "13.000"},
                             Case{1234567, "1.234.567"}, Case{-1500, "-1.500"}, Case{-999, "-999"},
                             Case{9223372036854775807LL, "9.223.372.036.854.775.807"}}) {
    EXPECT_EQ(Utils::FormatMoneyDot(money, "."), text) << money;
  }
  // The smallest 64-bit value has no positive counterpart, so a formatter that just flips the sign
  // would overflow. It is written as a subtraction because its digits alone do not fit a long
  // long.
  EXPECT_EQ(Utils::FormatMoneyDot(-9223372036854775807LL - 1, "."), "-9.223.372.036.854.775.808");
}

TEST(FormatMoney, ShortFormCutsDigitsAndDropsATrailingZero) {
  struct Case {
    long long num;
    const char* text;
  };
  // Digits are cut, not rounded: 1999 is 1.999 thousand and shows as 1.9K. 1000 would be 1.0K and
  // loses the zero. B is the largest unit, so bigger amounts grow in front of it, as in 123456.7B.
  for (auto [num, text] : {Case{999, "999"}, Case{1000, "1K"}, Case{1500, "1.5K"}, Case{12345, "12.3K"},
                           Case{1999, "1.9K"}, Case{1234567, "1.2M"}, Case{-1500, "-1.5K"},
                           Case{123456789012LL, "123.4B"}, Case{123456789012345LL, "123456.7B"}, Case{0, "0"}}) {
    EXPECT_EQ(Utils::FormatMoney(num), text) << num;
  }
}

TEST(FormatTime, HoursMinutesSecondsWithoutLeadingZeros) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 3903 is 3600 + 5 * 60 + 3, hence 1:5:3. From 24 hours on a day part comes first, and negative
  // times count as zero.
  for (auto [seconds, text] : {Case{3903, "1:5:3"}, Case{59, "0:0:59"}, Case{25 * 3600, "1d:1:0:0"},
                               Case{-5, "0:0:0"}, Case{86399, "23:59:59"}}) {
    EXPECT_EQ(Utils::FormatTime(seconds), text) << seconds;
  }
}

TEST(Probability, TruncatedThousandthsOfTheDraws) {
  auto count = [](float p) {
    int hits = 0;
    // Going through all 1000 draws gives the exact number of hits: 1 for 0.001 and 250 for 0.25. A
    // chance above 1 hits every time.
    for (int draw = 0; draw < 1000; ++draw) hits += MathUtility::ProbabilityOf(p, draw);
    return hits;
  };
  EXPECT_EQ(count(0.001f), 1);
  EXPECT_EQ(count(0.25f), 250);
  EXPECT_EQ(count(0.0f), 0);
  EXPECT_EQ(count(1.0f), 1000);
  EXPECT_EQ(count(1.5f), 1000);
  EXPECT_TRUE(MathUtility::ProbabilityOf(0.001f, 0));
  EXPECT_FALSE(MathUtility::ProbabilityOf(0.001f, 1));
}

TEST(Probability, DrawsFromThePlayStream) {
  engine::World world;
  world.ReseedPlay(1);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) hits += MathUtility::Probability(0.1f);
  // The standard deviation is sqrt(10000 * 0.1 * 0.9) = 30, so the margin is five of them.
  EXPECT_NEAR(hits, 1000, 150);
}

enum class Fruit : int { Apple = 1, Pear = 7 };
namespace summit {
template <>
struct EnumNames<Fruit> {
  static std::span<const std::pair<Fruit, const char*>> Get() {
    // Static, so that the returned span stays valid after the call.
    static constexpr std::pair<Fruit, const char*> kNames[] = {{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}};
    return kNames;
  }
};
}  // namespace summit

TEST(EnumUtility, MembersByNameOrDecimalValue) {
  EXPECT_EQ(EnumUtility::GetEnumType<Fruit>("Pear", Fruit::Apple), Fruit::Pear);
  EXPECT_EQ(EnumUtility::GetEnumType<Fruit>("7", Fruit::Apple), Fruit::Pear);
  EXPECT_EQ(EnumUtility::GetEnumType<Fruit>("Plum", Fruit::Apple), Fruit::Apple);
  EXPECT_EQ(EnumUtility::GetName(Fruit::Pear), "Pear");
}

TEST(Localization, FirstEntryWinsAndMissingKeysShowThemselves) {
  engine::World world({SUMMIT_FIXTURES});
  auto& table = LocalizationUtility::Instance("Localization_test.json");
  EXPECT_EQ(table.GetString("hello"), "Hello!");
  EXPECT_EQ(table.GetString("missing"), "missing");
  EXPECT_EQ(table.GetString(""), "");
  auto& broken = LocalizationUtility::Instance("Localization_broken");
  // A broken table acts like an empty one: the key comes back in lower case, not the "Hello!" of
  // the good table.
  EXPECT_EQ(broken.GetString("hello"), "hello");
}
