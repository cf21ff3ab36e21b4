#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "obstacles/bomb_extra.h"
#include "shell/player_settings.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::NoChances;
using testing_board::Table;

// How far from an angle the nearest whole number of turns lies, in degrees.
float OffTurn(float degrees, float rest = 0) {
  const float d = std::fmod(std::fabs(degrees - rest), 360.0f);
  return std::min(d, 360.0f - d);
}

// The largest turn of any card away from its resting pose (lying at its level-file angle, face
// shown or hidden by half a turn about y), over the scene.
float LargestTurn(engine::Node& node) {
  float largest = 0;
  if (auto* card = dynamic_cast<BaseCard*>(&node)) {
    const engine::Vec3 e = card->LocalEuler(), face = card->PokerTransform->LocalEuler();
    const float rest = card->Config.EulerAngles;
    largest = std::max({OffTurn(e.x), OffTurn(e.y), OffTurn(e.z, rest), OffTurn(face.x), OffTurn(face.z),
                        std::min(OffTurn(face.y), OffTurn(face.y, 180))});
  }
  for (auto& child : node.Children()) largest = std::max(largest, LargestTurn(*child));
  return largest;
}

// A level dealt, played (a draw, a match, an undo, the draw pile out) and given up, with the
// largest turn seen in any frame.
float LargestTurnOverALevel(bool reduced) {
  Table table({.level = "board/three_peaks.json", .chances = NoChances()});
  PlayerSettings::Instance()->SetReduceMotion(reduced);
  float largest = 0;
  auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      table.Step();
      largest = std::max(largest, LargestTurn(*table.World().SceneRoot()));
    }
  };
  table.Load();
  watch(6 * 60);
  EXPECT_TRUE(table.Desk().IsPlaying);
  table.TapDraw();
  watch(90);
  for (BaseCard* card : std::vector<BaseCard*>(table.Desk().Uppers)) {
    if (GameDesk::CanTake(card, table.Top())) {
      table.Tap(*card);
      break;
    }
  }
  watch(90);
  table.Scene().ClickUndo();
  watch(90);
  table.Desk().GiveUp();
  watch(4 * 60);
  return largest;
}

TEST(ReduceMotion, NoCardIsDrawnTurnedWhileALevelIsDealtPlayedAndLost) {
  EXPECT_GT(LargestTurnOverALevel(false), 30) << "cards turn as they are dealt and spin away on a loss";
  EXPECT_LT(LargestTurnOverALevel(true), 0.01);
}

TEST(ReduceMotion, JumpsBecomeStraightMoves) {
  Table table({.level = "board/open_card.json", .chances = NoChances()});
  PlayerSettings::Instance()->SetReduceMotion(true);
  ASSERT_TRUE(table.Play({{0, Code(5)}}, {Code(4)}));
  BaseCard* taken = table.Card(0);
  ASSERT_TRUE(GameDesk::CanTake(taken, table.Top()));
  const engine::Vec3 from = taken->WorldPosition();
  table.Tap(*taken);
  const engine::Vec3 to = table.Hand()._RightHandGroup->WorldPosition();
  for (int i = 0; i < 40; ++i) {
    table.Step();
    const engine::Vec3 p = taken->WorldPosition();
    // On the straight line from where it lay to the collected pile, never above it.
    const float t = (p.x - from.x) / (to.x - from.x);
    EXPECT_NEAR(p.y, from.y + t * (to.y - from.y), 0.02f) << "frame " << i;
  }
}

TEST(ReduceMotion, ALostLevelsCardsRiseALittleAndFadeInsteadOfFlyingOff) {
  for (bool reduced : {false, true}) {
    Table table({.level = "board/three_peaks.json", .chances = NoChances()});
    PlayerSettings::Instance()->SetReduceMotion(reduced);
    ASSERT_TRUE(table.Play());
    BaseCard* card = table.Desk().Pokers.front();
    const float from = card->WorldPosition().y;
    table.Desk().GiveUp();
    table.Seconds(3);
    const float rise = card->WorldPosition().y - from;
    if (reduced) {
      EXPECT_LT(rise, 2.0f);
      EXPECT_LT(card->alpha, 0.01f) << "faded out";
    } else {
      EXPECT_GT(rise, 10.0f) << "off the top of the screen";
    }
  }
}

// Game frames from the first frame of the scene until play begins.
int DealFrames(AnimationSpeed speed) {
  Table table({.level = "board/three_peaks.json", .chances = NoChances()});
  PlayerSettings::Instance()->SetSpeed(speed);
  table.Load();
  int frames = 0;
  while (!table.Desk().IsPlaying && frames < 60 * 60) {
    table.Step();
    ++frames;
  }
  return frames;
}

TEST(AnimationSpeed, TheDealTakesHalfAndAQuarterOfItsTimeAtFastAndFastest) {
  const double normal = DealFrames(AnimationSpeed::Normal);
  EXPECT_NEAR(DealFrames(AnimationSpeed::Fast) / normal, 0.5, 0.03);
  EXPECT_NEAR(DealFrames(AnimationSpeed::Fastest) / normal, 0.25, 0.03);
}

TEST(AnimationSpeed, ABombStillGivesItsThirtySeconds) {
  Table table({.level = "obstacles/bomb_open.json", .chances = NoChances()});
  PlayerSettings::Instance()->SetSpeed(AnimationSpeed::Fastest);
  ASSERT_TRUE(table.Play({}, {Code(4)}));
  table.Seconds(25);
  EXPECT_FALSE(table.Desk().IsGameOver) << "the rules keep their time";
  table.Seconds(6);
  EXPECT_TRUE(table.Desk().IsGameOver);
}

}  // namespace
