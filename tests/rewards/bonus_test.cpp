/*
 * Checks the bonus dialog with its free coins, video breaks, games and sign-in, and then the coin
 * bank on its own. The dialog tests share a fixture whose scripted advert and login clients give
 * known answers, and they move the world's clock to reach a given timer reading. Payment is
 * followed from the button through the reward dialog to the balance, including when the scene
 * vanishes in between. The bank's rules are tested directly on a record and a config, without a
 * game world, apart from a last check of the stored save.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "flow/flow_world.h"
#include "flow/icons.h"
#include "rewards/bonus_dialog.h"
#include "rewards/coin_bank.h"
#include "rewards/lucky_wheel.h"
#include "rewards/reward_dialog.h"
#include "rewards/slot_game.h"
#include "services/ad_manager.h"
#include "services/facebook_manager.h"
#include "services/scripted_clients.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

// GoogleTest builds a new fixture for each test, so every one starts with its own FlowWorld.
class Bonus : public ::testing::Test {
 protected:
  FlowWorld w;
  // The managers are reached through global instances that outlast a single test, so their clients
  // are set again each time.
  void SetUp() override {
    AdManager::Instance()->SetClient(std::make_unique<ScriptedAdvertClient>(ScriptedAdvertClient::Mode::Ok));
    FacebookManager::Instance()->SetClient(std::make_unique<ScriptedLoginClient>(true));
  }
  // Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failed
  // press the result may be null.
  BonusDialog* Open() {
    EXPECT_TRUE(w.Press("bonus"));
    w.Settle();
    return w.Shown<BonusDialog>();
  }
  // Runs one frame first so the icon can catch up with the data. A missing icon or a hidden badge
  // counts as 0.
  int Badge() {
    w.Step();
    const auto* icon = dynamic_cast<const IconBonus*>(w.World().SceneRoot()->FindDeep("IconBonus"));
    return icon && icon->panelNoti->ActiveSelf() ? std::stoi(icon->txtValue->label->text) : 0;
  }
  std::string Collect(BonusFreeCoin& panel) { return panel.txtCollect->label->text; }
  // Counts the live coin nodes of the burst directly under the scene root, unlike w.Coins(), which
  // is the player's balance.
  int Coins() {
    int n = 0;
    for (auto& child : w.World().SceneRoot()->Children()) n += child->Name() == "coin" && !child->IsDestroyed();
    return n;
  }
};

TEST_F(Bonus, TheFreeCoinPanelShowsTheTimersFiguresEverySecond) {
  w.Data().GetUser().CoinBankReward = 0;  // never collected: the panel's first reading starts the timer
  // Pressed without Open(), whose Settle would let time run before the first reading.
  ASSERT_TRUE(w.Press("bonus"));
  BonusDialog* dialog = w.Shown<BonusDialog>();
  ASSERT_NE(dialog, nullptr);
  BonusFreeCoin& panel = *dialog->freeCoin;
  // The figures fit 50 coins a minute with collecting allowed from 1000: 30 seconds short is 25
  // coins short, hence 975.
  EXPECT_EQ(panel.txtAmount->label->text, "975") << "a new player starts half a minute short";
  EXPECT_EQ(panel.txtLimit->label->text, "Max  5000");
  EXPECT_EQ(Collect(panel), "00:30");
  EXPECT_FALSE(panel.btCollect->interactable);
  EXPECT_EQ(Badge(), 0);
  // Advance moves the clock only. The 1.1 seconds of frames after it let the panel's once-a-second
  // refresh run.
  w.World().Clock().Advance(30);
  w.Seconds(1.1);
  EXPECT_EQ(Collect(panel), "Collect");
  EXPECT_TRUE(panel.btCollect->interactable);
  EXPECT_EQ(Badge(), 1);

  const long long coins = w.Coins();
  ASSERT_TRUE(w.Press("collect-coins"));
  EXPECT_EQ(w.Coins(), coins + 1000);
  EXPECT_FALSE(panel.btCollect->interactable) << "off at once";
  EXPECT_EQ(Coins(), 1) << "the burst starts from the panel";
  w.World().Clock().Advance(600);
  // Called directly instead of waiting for the next refresh. 600 seconds at 50 a minute make 500,
  // so another ten minutes are needed to reach 1000.
  panel.UpdateFreeCoinLabel();
  EXPECT_EQ(panel.txtAmount->label->text, "500");
  EXPECT_EQ(Collect(panel), "10:00");
  EXPECT_FALSE(panel.btCollect->interactable);
  EXPECT_EQ(Badge(), 0);
  EXPECT_NE(w.StoredText().find("\"WatchVideoRewardWildCount\":1"), std::string::npos);
}

TEST_F(Bonus, ALargeAmountShowsItsThousands) {
  // Twelve hours at that rate would make 36,000, so the amount stops at the 5000 limit. This label
  // has a thousands separator, the limit's label has none.
  w.Data().GetUser().CoinBankReward = NowTicks() - 12 * engine::kTicksPerHour;
  BonusDialog* dialog = Open();
  EXPECT_EQ(dialog->freeCoin->txtAmount->label->text, "5,000");
}

TEST_F(Bonus, ABreakPaysItsCoinsWhenTheRewardIsClosed) {
  Open();
  const long long coins = w.Coins();
  ASSERT_TRUE(w.Press("video"));
  w.Settle();
  auto* reward = w.Shown<RewardDialog>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Rewards(), std::vector<WheelData>{WheelData(BoosterType::Coins, 1000)});
  EXPECT_EQ(w.Coins(), coins) << "not before the player has seen it";
  // The coins are checked before Settle, so the press on ok itself must pay them, not the end of
  // the closing animation.
  ASSERT_TRUE(w.Press("ok"));
  EXPECT_EQ(w.Coins(), coins + 1000);
  w.Settle();
  EXPECT_NE(w.Shown<BonusDialog>(), nullptr) << "back to the bonus dialog";
}

TEST_F(Bonus, ABreakWhoseSceneIsGoneBeforeItsReportPaysNothing) {
  Open();
  const long long coins = w.Coins();
  ASSERT_TRUE(w.Press("video"));
  // Loaded with no frame in between, so the break's report arrives only after the dialog that
  // asked for it is gone.
  w.World().LoadSceneNow(SceneName::ISLAND);
  // Empties the log so that the line found below can only come from this late report.
  engine::ClearLoggedLines();
  w.Seconds(1);
  EXPECT_EQ(w.Shown<RewardDialog>(), nullptr);
  EXPECT_EQ(w.Coins(), coins);
  bool dropped = false;
  for (const auto& line : engine::TakeLoggedLines()) dropped = dropped || line.find("VIDEO REWARD DROPPED") != std::string::npos;
  EXPECT_TRUE(dropped);
}

TEST_F(Bonus, TheGamesAndTheSignInOpenFromIt) {
  Open();
  ASSERT_TRUE(w.Press("wheel"));
  w.Settle();
  EXPECT_NE(w.Shown<WheelLuckyGame>(), nullptr);
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  ASSERT_TRUE(w.Press("slots"));
  w.Settle();
  EXPECT_NE(w.Shown<SlotGame>(), nullptr);
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  // There is no Settle here: the scripted client answers during the press, so the login shows at
  // once.
  ASSERT_TRUE(w.Press("login"));
  EXPECT_TRUE(FacebookManager::Instance()->IsLogin());
  EXPECT_FALSE(w.Press("login")) << "signed in: the button is off";
}

TEST(CoinBank, TheRulesOfTheRecordOverItsTiers) {
  BankConfig config;
  config.OnceGameCoins = 0.1f;
  config.Banks = {{"a", 1000, 5000}, {"b", 2000, 8000}};
  CoinBankData record;
  CoinBank bank(record, config);
  EXPECT_FALSE(bank.IsBankRunning());
  bank.PutCoinsInBank(10000);
  EXPECT_EQ(record.CoinsInBank, 0) << "a closed bank keeps nothing";
  record.IsOpened = true;
  // A tenth of 999 is 99.9, kept as 99. The next deposit would add 10000 but stops at the first
  // tier's 5000.
  bank.PutCoinsInBank(999);
  EXPECT_EQ(record.CoinsInBank, 99) << "the share, rounded down";
  bank.PutCoinsInBank(100000);
  EXPECT_EQ(record.CoinsInBank, 5000) << "up to the tier's capacity";
  EXPECT_TRUE(bank.IsFull());
  EXPECT_TRUE(bank.IsBankCollecting());
  EXPECT_EQ(bank.GetFullCoinsLabel(), "5,000");
  EXPECT_EQ(bank.GetLowCoinsLabel(), "1,000");
  struct Case {
    int coins;
    float process;
  };
  // The minimum sits at the middle of the bar: 500 of 1000 gives 0.25, and 3000 is halfway from
  // 1000 to 5000, so 0.5 + 0.25 = 0.75. Anything over the capacity stays at 1.
  for (auto [coins, process] : {Case{0, 0}, Case{500, 0.25f}, Case{1000, 0.5f}, Case{3000, 0.75f}, Case{5000, 1}, Case{7000, 1}}) {
    record.CoinsInBank = coins;
    EXPECT_FLOAT_EQ(bank.GetProcess(), process) << coins;
  }
  // Emptying the bank also moves it up a tier, from 5000 to 8000 here.
  bank.RestBank();
  EXPECT_EQ(record.CoinsInBank, 0);
  EXPECT_EQ(bank.GetFullCoins(), 8000);
  bank.RestBank();
  EXPECT_EQ(bank.GetFullCoins(), 8000) << "past the end the last tier stays";
  EXPECT_TRUE(bank.IsFull(8000));
  EXPECT_FALSE(bank.IsFull(7999));
}

TEST(CoinBank, TheShippedTiersRiseAndABrokenFileIsReported) {
  std::ifstream in(std::string(SUMMIT_SOURCE_DIR) + "/assets/Games/Configs/BankConfig.json");
  std::ostringstream text;
  text << in.rdbuf();
  engine::ClearLoggedLines();
  const BankConfig shipped = BankConfig::Parse(text.str());
  EXPECT_TRUE(engine::TakeLoggedLines().empty());
  // Also catches a file that could not be opened, since its text is then empty and yields no
  // tiers.
  ASSERT_FALSE(shipped.Banks.empty());
  EXPECT_GT(shipped.OnceGameCoins, 0);
  EXPECT_LT(shipped.OnceGameCoins, 1);
  for (size_t i = 1; i < shipped.Banks.size(); ++i) EXPECT_GT(shipped.Banks[i].MaxCoins, shipped.Banks[i - 1].MaxCoins);

  // Tier a has a minimum above its maximum and is dropped with a log line, while the valid tier b
  // is kept.
  const BankConfig broken = BankConfig::Parse(R"({"OnceGameCoins": 0.1, "Banks": [{"Id": "a", "MinCoins": 10, "MaxCoins": 5}, {"Id": "b", "MinCoins": 1, "MaxCoins": 9}]})");
  EXPECT_EQ(broken.Banks.size(), 1u) << "the broken tier is left out";
  EXPECT_FALSE(engine::TakeLoggedLines().empty());
  EXPECT_EQ(BankConfig::Parse("not json").GetBankItem(3).MaxCoins, 0) << "no tiers: an empty one";
}

TEST(CoinBank, TheSaveRecordsBankStaysClosedAndEmpty) {
  FlowWorld w;
  // Matches the stored text exactly, so renaming or reordering these fields breaks the test as
  // well as a changed default does.
  EXPECT_NE(w.StoredText().find(R"("CoinBankData":{"CoinsInBank":0,"Level":0,"IsOpened":false})"), std::string::npos);
}

}  // namespace
