// The card table pays into and out of the player's wallet, and every payment is in the stored
// record the moment it is made.

#include <gtest/gtest.h>

#include "support/table.h"
#include "data/local_data_json.h"
#include "data_fixture.h"

namespace summit::testing {
namespace {

using testing_board::Code;
using testing_board::Table;

// A table whose World has a preference store and a loaded save record.
class StoredTable {
 public:
  explicit StoredTable(testing_board::TableOptions options) : table(std::move(options)) {
    prefs.Open(folder.Path() / "prefs.db");
    table.World().SetPrefs(&prefs);
    DadidirudData::Instance()->LoadRecord();
  }
  long long Wallet() { return table.Coins(); }
  // The coins a start of the game would find now.
  long long Stored() {
    engine::PrefsStore reader;
    reader.Open(folder.Path() / "prefs.db");
    const auto reading = ReadLocalData(reader.Get(GameDefine::DADIDIRUD_DATA).value_or(""), 0);
    return reading.data ? reading.data->UserData.coin : -1;
  }

  TempFolder folder;
  engine::PrefsStore prefs;
  Table table;
};

TEST(BoardWallet, StreakCoinsGradeBonusUndoAndPricesAreStoredAsTheyHappen) {
  StoredTable t({.level = "board/row.json"});
  Table& table = t.table;
  ASSERT_TRUE(table.Play({{0, Code(3)}, {1, Code(4)}, {2, Code(5)}, {3, Code(6)}, {4, Code(7)}, {5, Code(8)}},
                         {Code(2), Code(11, 2)}));
  const long long start = t.Wallet();
  ASSERT_EQ(t.Stored(), start);
  const long long links[] = {10, 20, 30, 75, 135};
  long long expected = start;
  for (int entry = 0; entry < 5; ++entry) {
    table.TapCard(entry);
    table.WaitReady();
    expected += links[entry] + (entry == 4 ? 100 : 0);  // the fifth completes a grade
    ASSERT_EQ(t.Wallet(), expected) << "card " << entry;
    ASSERT_EQ(t.Stored(), expected) << "card " << entry;
  }
  table.Scene().ClickUndo();  // pays the price, then takes back the fifth card's link coins
  table.Settle();
  expected -= 50 + 75;
  EXPECT_EQ(t.Wallet(), expected);
  EXPECT_EQ(t.Stored(), expected);
  table.Scene().ClickBuyStep();
  table.WaitReady();
  expected -= 200;
  EXPECT_EQ(t.Wallet(), expected);
  EXPECT_EQ(t.Stored(), expected);
}

TEST(BoardWallet, DrawPilePayoutAtAWinIsStored) {
  StoredTable t({.level = "board/pair.json"});
  Table& table = t.table;
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(6)}}, {Code(4)}));
  table.TapCard(0);
  table.TapCard(1);
  ASSERT_TRUE(table.Desk().IsGameOver);
  const long long won = t.Wallet();
  table.Settle();
  constexpr long long kCompletion = 200;  // the level's completion bonus, paid as the result is stored
  EXPECT_EQ(t.Wallet(), won + 0 + 10 + 20 + 30 + kCompletion);
  EXPECT_EQ(t.Stored(), t.Wallet());
}

TEST(BoardWallet, ShortCoinsBuyNothingAndChangeNothingStored) {
  StoredTable t({.level = "board/row.json"});
  Table& table = t.table;
  ASSERT_TRUE(table.Play({{0, Code(9)}}, {Code(4), Code(11, 2)}));
  ASSERT_TRUE(DadidirudData::Instance()->SubMoney(t.Wallet() - 199));
  table.Scene().ClickBuyStep();
  table.WaitReady();
  EXPECT_EQ(t.Wallet(), 199);
  EXPECT_EQ(t.Stored(), 199);
}

}  // namespace
}  // namespace summit::testing
