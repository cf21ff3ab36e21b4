/*
 * Checks the short-lived effect views, the drifting clouds and the shows at the end of a level.
 * The effect tests play a small table, ask EffectManager for a label or the banner, step time and
 * read the views found among the manager's children. The cloud and win or loss tests drive a whole
 * FlowWorld instead, since they need map scenes, level records and dialogs. Time moves only
 * through the table's or the flow world's stepping calls, so a view can be read at a chosen moment
 * of its life.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/desk.h"
#include "board/streaks.h"
#include "config/map_manager.h"
#include "engine/tween.h"
#include "flow/cloud.h"
#include "flow/effect_manager.h"
#include "flow/join_game_helper.h"
#include "flow/level_complete_dialog.h"
#include "flow_world.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Table;
using testing_flow::FlowWorld;

// The effect views under the manager, newest last.
template <class T>
std::vector<T*> Views() {
  // A destroyed view can still be among the children, so it is skipped here. An empty result
  // therefore means that no living view of the type is left, even if removal comes later.
  std::vector<T*> out;
  for (const auto& child : EffectManager::Instance()->Children()) {
    if (auto* view = dynamic_cast<T*>(child.get()); view && !view->IsDestroyed()) out.push_back(view);
  }
  return out;
}

// Starts each test with a level in play. A failed assertion in SetUp keeps the test body from
// running on a table that never started. The catalogue file supplies the title and picture that
// the banner test expects.
struct TableFixture : ::testing::Test {
  Table table{{.level = "board/pair.json",
               .chances = testing_board::NoChances(),
               .files = {{"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}}}};
  EffectManager& Effects() { return *EffectManager::Instance(); }
  void SetUp() override { ASSERT_TRUE(table.Play()); }
};

using EffectTest = TableFixture;

// Each floating label: where it starts, how far it rises in how long, its texts, and that it is
// gone (and its `then` run) once the rise has ended.
TEST_F(EffectTest, FloatingLabelsRiseForTheirTimeThenGo) {
  struct Case {
    const char* name;
    // Receives the callback to run at the end. The plain coin case ignores it, which is why its
    // expected count of endings stays 0 below.
    std::function<void(std::function<void()>)> create;
    EffectKind kind;
    float rise, seconds;
    std::string amount, caption;
  };
  const std::vector<Case> cases = {
      {"coin", [this](auto) { Effects().CreateCoinEffect({1, -1, 0}, 120, 5); }, EffectKind::Coin, 1.0f, 1.0f, "120", ""},
      {"combo", [this](auto then) { Effects().CreateCoinCombo({1, -1, 0}, 900, "Combo Bonus", then); }, EffectKind::Combo,
       0.5f, 1.0f, "900", "Combo Bonus"},
      {"small combo", [this](auto then) { Effects().CreateCoinMiniCombo({1, -1, 0}, 75, 7, then); }, EffectKind::MiniCombo,
       0.5f, 1.0f, "75", "x7 Combo"},
  };
  for (const Case& c : cases) {
    // The callback holds a reference to this variable, which lives for one turn of the loop. The
    // label has to be over before the next case begins, and the checks at the end of the turn make
    // sure of it.
    int ended = 0;
    c.create([&] { ++ended; });
    const auto views = Views<ICoin>();
    ASSERT_EQ(views.size(), 1u) << c.name;
    ICoin* view = views[0];
    EXPECT_EQ(view->Kind(), c.kind) << c.name;
    EXPECT_EQ(view->txtCoin->text(), c.amount) << c.name;
    // A plain coin has no caption label, so the cast fails for it and only the two combo kinds are
    // checked.
    if (auto* combo = dynamic_cast<ICombox*>(view)) {
      EXPECT_EQ(combo->txtCombo->text(), c.caption) << c.name;
    }
    EXPECT_EQ(view->txtCoin->meshValue->layer, OrderLayer::Scene) << c.name;
    EXPECT_FLOAT_EQ(view->WorldPosition().y, -1) << c.name;
    table.Seconds(c.seconds / 2);
    // The label starts at y = -1, so adding 1 gives the distance risen so far. More than half the
    // rise in half the time shows that it slows down towards the top: a coin has to be above 0.5
    // but still below 1.
    const float halfway = view->WorldPosition().y + 1;
    EXPECT_GT(halfway, c.rise / 2) << c.name << ": quick at first";
    EXPECT_LT(halfway, c.rise) << c.name;
    EXPECT_EQ(ended, 0) << c.name;
    // Stops a thirtieth of a second short of the end, while the view still exists and can be
    // measured near its full height. The three steps after that carry it past the end.
    table.Seconds(c.seconds / 2 - 1.0 / 30);
    EXPECT_NEAR(view->WorldPosition().y, -1 + c.rise, 0.01) << c.name;
    table.Step(3);
    EXPECT_TRUE(Views<ICoin>().empty()) << c.name << ": gone at the end of its rise";
    EXPECT_EQ(ended, c.kind == EffectKind::Coin ? 0 : 1) << c.name;
  }
}

TEST_F(EffectTest, TheAmountGoesOnTheSceneLayerAboveTheGivenOrder) {
  // The text is drawn one above the order passed in, so 104 gives 105. A combo takes no order here
  // and puts both of its texts at 2.
  Effects().CreateCoinEffect({0, 0, 0}, 10, 104);
  ICoin* coin = Views<ICoin>().at(0);
  EXPECT_EQ(coin->txtCoin->meshValue->order, 105);
  Effects().CreateCoinCombo({0, 0, 0}, 10, "Time Bonus!!");
  auto* combo = dynamic_cast<ICombox*>(Views<ICoin>().at(1));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->txtCoin->meshValue->order, 2);
  EXPECT_EQ(combo->txtCombo->meshValue->order, 2);
}

TEST_F(EffectTest, AmountsWonUnderTheTopBarRiseFromLowerDown) {
  Effects().CreateCoinEffect({0, 5.0f, 0}, 10, 1);
  ICoin* coin = Views<ICoin>().at(0);
  // The label lives for one second, so this reads it close to its highest point. Its centre plus
  // its reach has to stay below the bar, although it was asked to start at y = 5.
  table.Seconds(0.99);
  EXPECT_LE(coin->WorldPosition().y + coin->Reach(), engine::World::kCameraHalfHeight - EffectTiming::kTopBar + 0.01f);
}

TEST_F(EffectTest, AnOlderAmountMakesWayForANewerOneBesideIt) {
  Effects().CreateCoinEffect({-2.2f, -3, 0}, 10, 100);
  Effects().CreateCoinEffect({4, -3, 0}, 30, 100);  // far away
  table.Seconds(0.2);
  // Lands 0.2 units from the first coin and 6 from the second. Only the first is close enough to
  // give way.
  Effects().CreateCoinEffect({-2.0f, -3, 0}, 20, 101);
  table.Seconds(0.2);
  const auto coins = Views<ICoin>();
  ASSERT_EQ(coins.size(), 3u);
  // The older coin is faded out but still alive, so it keeps its place in the list and the indices
  // still follow creation order.
  EXPECT_FLOAT_EQ(coins[0]->alpha, 0) << "the older one beside it";
  EXPECT_FLOAT_EQ(coins[1]->alpha, 1);
  EXPECT_FLOAT_EQ(coins[2]->alpha, 1) << "the newest";
  // The total is now 1.02 s, which ends the first two coins. The third was created at 0.2 s and is
  // only 0.82 s old.
  table.Seconds(0.62);
  EXPECT_EQ(Views<ICoin>().size(), 1u) << "each still goes when its own second is up";
}

// Without a template no view is made, so nothing is left to run the callback at the end. A caller
// cannot count on `then` to carry the game forward.
TEST_F(EffectTest, AMissingTemplateShowsNothingAndNeverRunsThen) {
  auto& resources = table.World().GetResources();
  for (const char* path : {EffectManager::kCoinTemplate, EffectManager::kComboTemplate, EffectManager::kMiniComboTemplate}) {
    resources.RemoveTemplate(path);
  }
  int ran = 0;
  Effects().CreateCoinEffect({0, 0, 0}, 10, 1);
  Effects().CreateCoinCombo({0, 0, 0}, 10, "Time Bonus!!", [&] { ++ran; });
  Effects().CreateCoinMiniCombo({0, 0, 0}, 10, 6, [&] { ++ran; });
  Effects().ShowLoss("Nice try!", 10);
  // The banner is there from the start and is not built from the removed templates. It is counted
  // once as an effect and once as a booster effect.
  EXPECT_TRUE(Views<IEffect>().size() == 1 && Views<IBoosterEffect>().size() == 1) << "only the banner, waiting";
  table.Seconds(3);
  EXPECT_EQ(ran, 0);
}

// The banner: its shine crosses the whole screen in half a second while the icon and the title
// slide in for a second, all at an even pace; then it hides.
TEST_F(EffectTest, TheBannerCrossesTheScreenThenHides) {
  IBoosterEffect* banner = Effects().boosterEffect;
  EXPECT_FALSE(banner->IsShowing()) << "hidden when the scene starts";
  Effects().BoosterEffect(BoosterType::Wild);
  ASSERT_TRUE(banner->IsShowing());
  EXPECT_EQ(banner->Text(), "Wild Card") << "the catalogue's title and picture of the kind";
  EXPECT_EQ(banner->IconImage->sprite->image, "ui/booster/Wild");
  struct At {
    double seconds;
    float background, icon, title;
  };
  double now = 0;
  // Each column moves at a constant rate: the shine by 7680 a second until 0.5 s, the icon by 425
  // and the title by 190. At 0.9 s the icon is at -525 + 425 * 0.9 = -142.5 and the title at -140
  // + 190 * 0.9 = 31. The first row is read before any time passes, so the start positions have to
  // be set by the call itself.
  for (auto [seconds, background, icon, title] : {At{0, -1920, -525, -140}, At{0.25, 0, -418.75f, -92.5f},
                                                  At{0.5, 1920, -312.5f, -45}, At{0.9, 1920, -142.5f, 31}}) {
    // The times in the table count from the start, so only the difference to the previous row is
    // stepped.
    table.Seconds(seconds - now);
    now = seconds;
    EXPECT_NEAR(banner->BackgroundImage->LocalPosition().x, background, 1) << seconds;
    EXPECT_NEAR(banner->IconImage->LocalPosition().x, icon, 1) << seconds;
    EXPECT_NEAR(banner->TitleLabel->LocalPosition().x, title, 1) << seconds;
    EXPECT_TRUE(banner->IsShowing()) << seconds;
  }
  // Brings the total to 1.02 s, just past the one second that the icon and title take.
  table.Seconds(0.12);
  EXPECT_FALSE(banner->IsShowing()) << "hidden once the title has arrived";
}

TEST_F(EffectTest, TheSpecialCardsThatBlessShowTheBannerWhenCollected) {
  for (CardType type : {CardType::Fox, CardType::Golden, CardType::Color}) {
    // Hides a banner left from the previous card type, which would otherwise pass the check for
    // this one.
    Effects().boosterEffect->Clear();
    table.PutOnCollectedPile(type, 0, false);
    bool shown = false;
    // The banner comes some frames after the card lands and hides again later. The loop therefore
    // looks after every step and stops at the first sight, instead of checking once at a fixed
    // time.
    for (int frame = 0; frame < 120 && !shown; ++frame) {
      table.Step();
      shown = Effects().boosterEffect->IsShowing();
    }
    EXPECT_TRUE(shown) << static_cast<int>(type);
    table.Settle();
  }
}

// A cloud keeps one speed wherever it starts: a first leg from a random place is neither faster
// nor slower than the full ways after it (nor a jump).
TEST(Cloud, DriftTimeIsTheDistanceToTheEndAtOneSpeed) {
  struct Case {
    float x;
    bool right;
    float seconds;
  };
  // The way from -1800 to 600 is 2400 units in 30 s, or 80 a second. From 0 that gives 600 / 80 =
  // 7.5 s to the right and 1800 / 80 = 22.5 s to the left. A cloud already at the end it is
  // heading for needs no time.
  for (auto [x, right, seconds] : {Case{0, true, 7.5f}, Case{0, false, 22.5f}, Case{-1800, true, 30}, Case{600, false, 30},
                                   Case{-600, true, 15}, Case{-1200, true, 22.5f}, Case{300, false, 26.25f},
                                   Case{600, true, 0}, Case{-1800, false, 0}}) {
    EXPECT_FLOAT_EQ(ICloud::DriftTime(x, right), seconds) << x << (right ? " heading right" : " heading left");
  }
}

TEST(Cloud, DriftsToItsEndTurnsBackForEverAndNeverKeepsTheGameFromSettling) {
  FlowWorld w;
  // Start-up work has to be finished first, so that the pending-work checks below speak only about
  // the cloud.
  w.Settle();
  auto* cloud = w.World().SceneRoot()->AddNew<ICloud>();
  cloud->SetLocalPosition({-1200, 0, 0});
  w.Step();
  // The direction is read after the first step and not assumed. From -1200 the first leg takes
  // 22.5 s to the right or 7.5 s to the left, and the checks hold for both.
  const bool right = cloud->dir;
  const float end = right ? ICloud::max : ICloud::min;
  const double first = ICloud::DriftTime(-1200, right);
  EXPECT_FALSE(w.World().HasPendingWork());
  w.Seconds(first / 2);
  EXPECT_NEAR(cloud->LocalPosition().x, (-1200 + end) / 2, 14);  // within one step (a tenth of a second)
  // The extra 0.05 s takes the clock past the turn, so the direction has flipped while the cloud
  // is still close to the end.
  w.Seconds(first / 2 + 0.05);
  EXPECT_EQ(cloud->dir, !right) << "turned at " << end;
  EXPECT_NEAR(cloud->LocalPosition().x, end, 14);
  w.Seconds(15);
  const float back = right ? ICloud::min : ICloud::max;
  EXPECT_NEAR(cloud->LocalPosition().x, end + (back - end) / 2, 14) << "the full way back takes half a minute";
  EXPECT_FALSE(w.World().HasPendingWork());
}

// A map waiting for the player is redrawn only when something on it changes: the clouds move a
// few times a second, all of them in the same frames.
TEST(Cloud, AllCloudsStepTogetherAFewTimesASecond) {
  FlowWorld w;
  w.OpenIsland(1);
  std::vector<ICloud*> clouds;
  // The lambda is stored in a std::function so that it can call itself for the children and reach
  // clouds at any depth.
  std::function<void(engine::Node&)> find = [&](engine::Node& n) {
    if (auto* cloud = dynamic_cast<ICloud*>(&n)) clouds.push_back(cloud);
    for (const auto& c : n.Children()) find(*c);
  };
  find(*w.World().SceneRoot());
  ASSERT_EQ(clouds.size(), 3u);
  std::vector<float> before(clouds.size());
  int steps = 0;
  // Positions are compared around every single frame. In the two seconds of 120 frames, about ten
  // steps a second should give 20 frames with movement, and in each of them all three clouds have
  // to move together.
  for (int frame = 0; frame < 120; ++frame) {
    for (size_t i = 0; i < clouds.size(); ++i) before[i] = clouds[i]->LocalPosition().x;
    w.Step();
    int moved = 0;
    for (size_t i = 0; i < clouds.size(); ++i) moved += clouds[i]->LocalPosition().x != before[i];
    EXPECT_TRUE(moved == 0 || moved == 3) << "frame " << frame << ": " << moved << " of the clouds moved";
    steps += moved > 0;
  }
  EXPECT_GE(steps, 18);
  EXPECT_LE(steps, 22) << "about ten steps a second";
}

TEST(Cloud, EveryMapSceneHasItsClouds) {
  FlowWorld w;
  for (const char* scene : {SceneName::HOME, SceneName::ISLAND, SceneName::CHAPTER}) {
    w.Manager().OnLoadScene(scene);
    w.Settle();
    // A scene that failed to load would leave the previous one in place, and its clouds would be
    // counted instead.
    ASSERT_EQ(w.Scene(), scene);
    EXPECT_EQ(ShownEffects(w.World()).size(), 3u) << scene;
  }
}

// A won table: confetti at once, the pile's payout, then "Time Bonus!!" with the streak coins,
// and "Completion!!" with the level's completion coins when the first has risen; the result opens
// two seconds after the first label.
TEST(WinShow, ConfettiThenTheTwoBonusLabelsInTurnThenTheResult) {
  FlowWorld w;
  ASSERT_TRUE(w.PlayLevel(1, 4));
  const long long completion = MapManager::Instance()->GetLevelInfoData(ScheduleData(1, 0, 4))->CompletionCoin;
  GameDesk::Instance()->LevelCompleted();
  // A label is reported on every frame it is shown, so only the first sighting is kept. Combo
  // labels are keyed by their caption because both bonus labels are of the same kind.
  std::vector<std::pair<std::string, int>> firstSeen;  // caption or kind, frame
  int resultAt = -1;
  for (int frame = 0; frame < 60 * 20 && resultAt < 0; ++frame) {
    for (const ShownEffect& e : ShownEffects(w.World())) {
      const std::string name = e.kind == EffectKind::Combo ? e.text : EffectKindName(e.kind);
      if (e.text == "Time Bonus!!") {
        EXPECT_EQ(e.amount, PlayStreaksSystem::Instance()->StreaksCoins);
      } else if (e.text == "Completion!!") {
        EXPECT_EQ(e.amount, completion);
      }
      if (std::none_of(firstSeen.begin(), firstSeen.end(), [&](const auto& s) { return s.first == name; })) {
        firstSeen.emplace_back(name, frame);
      }
    }
    // Looks before stepping, so frame 0 is the state right after LevelCompleted(). If the dialog
    // does not open within 20 seconds resultAt stays -1 and the distance check below fails.
    if (w.Shown<LevelCompleteDialog>()) resultAt = frame;
    w.Step();
  }
  auto at = [&](const std::string& name) {
    for (const auto& [seen, frame] : firstSeen) {
      if (seen == name) return frame;
    }
    return -1;
  };
  const int confetti = at("confetti"), time = at("Time Bonus!!"), done = at("Completion!!");
  // at() gives -1 for something never seen. Requiring confetti at 0 or later and each label after
  // the one before it rules that out for all three.
  ASSERT_GE(confetti, 0);
  ASSERT_GT(time, confetti);
  ASSERT_GT(done, time);
  // Frames are sixtieths of a second: 60 is the one-second rise of the first label, and 120 is two
  // seconds.
  EXPECT_NEAR(done - time, 60, 2) << "when the first has risen";
  EXPECT_NEAR(resultAt - time, 120, 2);
  EXPECT_GE(at("coin"), 0) << "the two cards left on the desk paid as they went";
}

TEST(LossShow, KindWordsWithTheCoinsTheLevelStillPaid) {
  FlowWorld w;
  ASSERT_TRUE(w.PlayLevel(1, 4));
  // Sets the coins directly, so the label's amount can be compared with a known number without
  // playing any cards.
  PlayStreaksSystem::Instance()->StreaksCoins = 320;
  GameDesk::Instance()->GiveUp();
  w.Step();
  const auto shown = ShownEffects(w.World());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, EffectKind::Combo);
  EXPECT_EQ(shown[0].text, "Nice try!");
  EXPECT_EQ(shown[0].amount, 320);
  w.Settle();
  EXPECT_TRUE(ShownEffects(w.World()).empty()) << "gone before the result waits for the player";
  EXPECT_NE(w.Shown<LevelCompleteDialog>(), nullptr);
}

}  // namespace
