// The guide bubble, the full-screen highlight, the one-time tips and the hint markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/number_card.h"
#include "core/event.h"
#include "data/dadidirud_data.h"
#include "engine/ui.h"
#include "shell/game_manager.h"
#include "support/table.h"
#include "tutorial/common_guide.h"
#include "tutorial/guide_helper.h"
#include "tutorial/tip_manager.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Table;

// Listeners are keyed by an owner's address, so the three ints serve only as identities. The first
// Invoke runs a, which removes b before b's turn and adds c too late for that call. Once a is gone
// the second Invoke cannot add c again, and c comes after the ownerless listener because it joined
// the list later.
TEST(Event, ListenersLeaveOneOwnerAtATimeAndEachCallRunsOverASnapshot) {
  Event<int> event;
  std::vector<std::string> heard;
  int a = 0, b = 0, c = 0;
  event.Add(&a, [&](int n) {
    heard.push_back("a" + std::to_string(n));
    event.Remove(&b);                                               // removed during the call: not run
    event.Add(&c, [&](int m) { heard.push_back("c" + std::to_string(m)); });  // added: from the next call on
  });
  event.Add(&b, [&](int n) { heard.push_back("b" + std::to_string(n)); });
  // This form takes no owner, so neither Remove in this test reaches the listener and it is heard
  // in both calls.
  event += [&](int n) { heard.push_back("anyone" + std::to_string(n)); };
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "anyone1"}));
  heard.clear();
  event.Remove(&a);
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"anyone2", "c2"})) << "a alone left";
  EXPECT_FALSE(event.Has(&a));
  EXPECT_TRUE(event.Has(&c));
}

// A bubble on the persistent root of a table's world, stepped by the world's frames.
class Bubble : public ::testing::Test {
 protected:
  Table table_{{.level = "board/pair.json"}};
  // The initializer reads table_, so table_ has to stay declared above it. The world's tree holds
  // the guide and this pointer only borrows it.
  CommonGuide* guide_ = table_.World().PersistentRoot().AddNew<engine::Canvas>()->AddNew<CommonGuide>();
};

TEST_F(Bubble, CreateGrowsInAFifthOfASecondThenWaitsItsShowTime) {
  int ran = 0;
  guide_->CreateGuide("Hello", 1, [&] { ++ran; });
  EXPECT_TRUE(guide_->IsShown());
  table_.Seconds(0.1);
  // A tenth of a second is half of the 0.2 s growth, hence about half the full height; the
  // tolerance leaves room for whole frames.
  EXPECT_NEAR(guide_->panel->LocalScale().y, 0.5f, 0.05f);
  // The clock now stands at 1.15 s, just short of the 1.2 s at which the callback is due; the next
  // step takes it to 1.25 s.
  table_.Seconds(1.05);
  EXPECT_EQ(ran, 0) << "0.2 s to grow, then 1 s shown";
  table_.Seconds(0.1);
  EXPECT_EQ(ran, 1);
  EXPECT_FLOAT_EQ(guide_->panel->LocalScale().y, 1);
  EXPECT_TRUE(guide_->panel->ActiveSelf()) << "the bubble stays open";
}

TEST_F(Bubble, ChangeSwapsTheTextHalfwayAndCloseFoldsItAway) {
  guide_->CreateGuide("First", 0);
  // The opening growth must be over before the change starts, or the two animations would mix and
  // the times below would not hold.
  table_.Seconds(0.3);
  int ran = 0;
  guide_->ChangeGuide("Second", 0.5f, [&] { ++ran; });
  // Text() already answers with the new words while the label still draws the old ones. Other
  // tests can therefore check a text right after the move that brings it.
  EXPECT_EQ(guide_->Text(), "Second");
  // The swap comes 0.4 s into the change. The checks bracket it at 0.35 s and 0.45 s, and the last
  // step reaches 1.35 s, past the 1.3 s at which the callback is due.
  table_.Seconds(0.35);
  EXPECT_EQ(guide_->DescLabel->label->text, "First") << "the old text shrinks away first";
  table_.Seconds(0.1);
  EXPECT_EQ(guide_->DescLabel->label->text, "Second");
  table_.Seconds(0.9);
  EXPECT_EQ(ran, 1) << "0.4 s out, 0.4 s in, 0.5 s shown";
  int closed = 0;
  guide_->CloseGuide([&] { ++closed; });
  // IsShown turns false as soon as closing starts, whereas the panel stays active until the fold
  // ends. Code that needs the panel gone has to wait for the callback.
  EXPECT_FALSE(guide_->IsShown());
  table_.Seconds(0.25);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(guide_->panel->ActiveSelf());
  guide_->CloseGuide([&] { ++closed; });
  EXPECT_EQ(closed, 2) << "a closed bubble runs what follows at once";
}

TEST_F(Bubble, StandsWhereItCoversNothingItTalksAbout) {
  // Three candidate places, tried in this order: PlaceIndex counts them from 0, and with nothing
  // to avoid the first one wins.
  guide_->SetPlaces({{{0, 300}, 600, true}, {{0, -100}, 600, true}, {{0, -450}, 600, false}});
  guide_->CreateGuide("Where am I?", 0);
  const GuideBox first = guide_->Bounds();
  EXPECT_EQ(guide_->PlaceIndex(), 0u);
  // The bubble's own box is handed back as something to keep clear, which makes its present place
  // unusable and pushes it to the next.
  guide_->KeepClear({first});
  EXPECT_EQ(guide_->PlaceIndex(), 1u);
  const GuideBox second = guide_->Bounds();
  EXPECT_FALSE(second.Overlaps(first));
  // Clear of what is talked about first, then of the fewest open cards.
  guide_->KeepClear({first}, {second});
  EXPECT_EQ(guide_->PlaceIndex(), 2u);
  // Nowhere clear: the place that covers least of it.
  const GuideBox third = guide_->Bounds();
  // The boxes of places 0 and 2 are listed twice and that of place 1 once, so place 1 covers the
  // least although none is clear.
  guide_->KeepClear({first, first, second, third, third});
  EXPECT_EQ(guide_->PlaceIndex(), 1u);
}

TEST(RankLabel, NamesTheRankAndTheWayToTheTopCard) {
  struct Case {
    int card, top;
    const char* label;
  };
  // The sign comes from comparing the two numbers as they are, with no wrap from king to ace: 13
  // on 1 reads K-1, and 4 with a top of 0 reads 4-1.
  for (auto [card, top, label] : {Case{7, 6, "7-1"}, Case{5, 6, "5+1"}, Case{1, 2, "A+1"}, Case{13, 1, "K-1"},
                                  Case{11, 12, "J+1"}, Case{12, 11, "Q-1"}, Case{10, 9, "10-1"}, Case{4, 0, "4-1"}}) {
    EXPECT_EQ(TipManager::RankLabel(card, top), label) << card << " on " << top;
  }
}

// A row of open cards, a 7, a 5, a 9, a jack, a queen and an ace, with a 6 turned over as play begins.
class Markers : public ::testing::Test {
 protected:
  // Code counts ranks from zero: Code(6) is a 7, Code(0) an ace. The first code of the second
  // list, a 6, is the card turned over, and the queen is the next to be drawn.
  void SetUp() override {
    ASSERT_TRUE(table_.Play({{0, Code(6)}, {1, Code(4)}, {2, Code(8)}, {3, Code(10)}, {4, Code(11)}, {5, Code(0)}},
                            {Code(5), Code(11)}));
  }
  TipManager& Tips() { return *TipManager::Instance(); }
  Table table_{{.level = "board/row.json", .chances = testing_board::NoChances()}};
};

TEST_F(Markers, OpenTipMarksWhatFitsTheTopCardWithItsLabelAndPointsAtTheTopCard) {
  Tips().OpenTip();
  const auto& marks = Tips().Marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].entry, 0);
  EXPECT_EQ(marks[0].label, "7-1");
  EXPECT_EQ(marks[1].entry, 1);
  EXPECT_EQ(marks[1].label, "5+1");
  EXPECT_FALSE(Tips().IsDrawMarked());
  // The hand pointer sits last in the list, after one node for each marked card, and the line
  // below relies on that order.
  ASSERT_EQ(Tips().tips.size(), 3u) << "two markers and the hand pointer";
  const engine::Node* hand = Tips().tips.back();
  EXPECT_TRUE(hand->ActiveSelf());
  const engine::Vec3 six = table_.Top()->WorldPosition(), at = hand->WorldPosition();
  EXPECT_NEAR(at.y, six.y, 1.0f);
  EXPECT_GT(at.x, six.x + BaseCard::PokerWidth / 2) << "beside the 6, clear of it";
  EXPECT_FALSE(Tips().OnlyHand());
  Tips().HideTip();
  EXPECT_TRUE(Tips().Marks().empty());
  // HideTip only deactivates the pointer's node, so the address taken before it can still be read
  // here.
  EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(Markers, WithNothingToTakeOnlyTheDrawPileIsMarked) {
  // A 5 takes a 4 or a 6, and the row still holds 7, 9, jack, queen and ace.
  table_.TapCard(1);  // the 5 goes onto the 6, and nothing left fits a 5
  table_.WaitReady();
  ASSERT_EQ(table_.Top()->Config.Index, Code(4));
  Tips().OpenTip();
  EXPECT_TRUE(Tips().OnlyHand());
  EXPECT_TRUE(Tips().Marks().empty());
  EXPECT_TRUE(Tips().IsDrawMarked());
  ASSERT_EQ(Tips().tips.size(), 1u);
  const engine::Vec3 drawTop = table_.Draw().back()->WorldPosition();
  EXPECT_NEAR(Tips().tips[0]->WorldPosition().x, drawTop.x, 1e-3f);
}

// Load without Play leaves no card turned over, so there is no top card to compare with. OnlyHand
// must not report that state as having nothing to take.
TEST(MarkersBeforePlay, TheCollectedPileEmptyIsNotBeingStuck) {
  Table table({.level = "board/pair.json"});
  table.Load();
  EXPECT_TRUE(table.Collected().empty());
  EXPECT_FALSE(TipManager::Instance()->OnlyHand());
}

TEST(TargetMarkers, StandOnTheirCardsScaled) {
  Table table({.level = "board/pair.json"});
  ASSERT_TRUE(table.Play());
  auto* tips = TipManager::Instance();
  tips->OpenTargetTip(table.Card(1), 0.5f);
  ASSERT_EQ(tips->targetTips.size(), 1u);
  EXPECT_EQ(tips->TargetEntries(), std::vector<int>{1});
  const engine::Node* marker = tips->targetTips[0];
  EXPECT_NEAR(marker->WorldPosition().x, table.Card(1)->WorldPosition().x, 1e-3f);
  // The scale argument shows up as the ratio of height to width, so the check does not depend on
  // the marker's own size.
  EXPECT_FLOAT_EQ(marker->LocalScale().y, marker->LocalScale().x * 0.5f);
  tips->CloseTargetTip();
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_TRUE(tips->TargetEntries().empty());
}

// A one-time tip on a control of the card table: the highlight's hole over it.
class OneTimeTip : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(table_.Play()); }
  engine::Button& Control() { return *table_.Scene().HintButton; }
  // An ASSERT that fails in here ends only this helper, and the test that called it runs on. The
  // tap goes to wherever the hole is at that moment, so it follows the shrinking.
  void TapHole() {
    GuideHelper* tip = GuideHelper::Shown();
    ASSERT_TRUE(tip);
    table_.Tap(*tip->fullscreenGuide->Hole());
  }
  Table table_{{.level = "board/pair.json"}};
  bool given_ = false;
  int used_ = 0;
};

TEST_F(OneTimeTip, ATapBeforeTheHoleHasShrunkDoesNothingAndOneAfterItUsesTheControl) {
  ASSERT_TRUE(GuideHelper::GiveOnce(given_, Control(), "Tap here", [this] { ++used_; }));
  // The flag is set when the tip is given, not when the control is used, so a tip left untapped
  // still counts as given.
  EXPECT_TRUE(given_);
  table_.Seconds(0.3);
  TapHole();
  EXPECT_EQ(used_, 0) << "still shrinking";
  ASSERT_TRUE(GuideHelper::Shown());
  // This brings the time to 0.55 s, by which the hole has finished shrinking and accepts the tap.
  table_.Seconds(0.25);
  TapHole();
  EXPECT_EQ(used_, 1);
  EXPECT_FALSE(GuideHelper::Shown()) << "the tip closes with the tap";
  table_.Settle();
  EXPECT_FALSE(GuideHelper::Shown());
}

TEST_F(OneTimeTip, TheMaskLetsNothingElseBeTapped) {
  ASSERT_TRUE(GuideHelper::GiveOnce(given_, Control(), "Tap here", [this] { ++used_; }));
  // Waiting out the shrinking first matters: otherwise the draw tap could be refused for being
  // early, and the mask itself would go untested.
  table_.Seconds(0.6);
  const long long coins = table_.Coins();
  const size_t collected = table_.Collected().size();
  table_.TapDraw();
  table_.Settle(1);
  EXPECT_EQ(table_.Collected().size(), collected) << "the draw pile lies under the mask";
  EXPECT_EQ(table_.Coins(), coins);
  EXPECT_EQ(used_, 0);
  EXPECT_TRUE(GuideHelper::Shown());
}

TEST_F(OneTimeTip, IsGivenOnceAndBringsItsTextBesideTheControl) {
  ASSERT_TRUE(GuideHelper::GiveOnce(given_, Control(), "Tap here", [this] { ++used_; }));
  GuideHelper* tip = GuideHelper::Shown();
  EXPECT_EQ(tip->common->Text(), "Tap here");
  EXPECT_EQ(tip->fullscreenGuide->Target, &Control());
  table_.Seconds(0.3);
  EXPECT_FALSE(tip->common->Bounds().Overlaps(tip->fullscreenGuide->TargetBox())) << "the bubble keeps clear of the control";
  // given_ is already true, so the call returns false and leaves the open tip with its first text.
  EXPECT_FALSE(GuideHelper::GiveOnce(given_, Control(), "Again", {}));
  EXPECT_EQ(tip->common->Text(), "Tap here");
}

}  // namespace
