/*
 * Runs tweens in a real World and checks node values and callbacks after an exact number of
 * frames. A tween call registers work with the world, and nothing advances until Frames() steps
 * it, so each test is a timeline counted in sixtieths of a second: 30 frames are half a second.
 * Kill and Complete are the exception, acting at once between steps. The later tests also ask the
 * world whether the running tweens count as pending work or as decoration, which decides what
 * waits for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween.h"
#include "engine/world.h"

using engine::Node;
using engine::Vec3;
using engine::World;
namespace tween = engine::tween;

namespace {
constexpr float kFrame = 1.0f / 60;

// The world is declared before the node because the node's initialiser uses it. The world's
// persistent root owns the node, so the pointer is not deleted here.
struct TweenTest : ::testing::Test {
  World world;
  Node* node = world.PersistentRoot().AddNew<Node>("target");
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
};
}  // namespace

TEST_F(TweenTest, MoveReachesItsTargetAfterItsDurationAndNotBefore) {
  bool done = false;
  // Progress is even by default: after 30 of 60 frames x is 6 * 0.5 = 3. The callback is checked
  // at frames 59 and 60 to pin the end to one exact frame.
  tween::LocalMove(*node, {6, 0, 0}, 1.0f).OnComplete([&] { done = true; });
  Frames(30);
  EXPECT_NEAR(node->LocalPosition().x, 3, 1e-3);
  EXPECT_FALSE(done);
  Frames(29);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 6);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEnds) {
  node->SetLocalPosition({1, 0, 0});
  // The delay takes frames 1 to 30 and the move frames 31 to 60. At frame 45 the move is halfway
  // from 2 to 3, so x is 2.5; a start value read at creation would give 1 + 2 * 0.5 = 2.
  tween::LocalMoveX(*node, 3, 0.5f).SetDelay(0.5f);
  Frames(15);
  node->SetLocalPosition({2, 0, 0});  // moved by someone else during the delay
  Frames(15);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 2);  // the start value is read when the delay ends
  Frames(15);
  EXPECT_NEAR(node->LocalPosition().x, 2.5f, 1e-3);
}

TEST_F(TweenTest, TweensEndingInTheSameFrameCompleteInCreationOrder) {
  std::vector<std::string> order;
  Node* other = world.PersistentRoot().AddNew<Node>("other");
  // "a" and "b" both end at frame 30 with "short" created between them and ending at frame 15. The
  // order therefore shows that end time comes first and creation order only breaks ties.
  tween::Scale(*other, 2, 0.5f).OnComplete([&] { order.push_back("a"); });
  tween::Fade(*node, 0, 0.25f).OnComplete([&] { order.push_back("short"); });
  tween::Rotate(*node, {0, 0, 90}, 0.5f).OnComplete([&] { order.push_back("b"); });
  Frames(30);
  EXPECT_EQ(order, (std::vector<std::string>{"short", "a", "b"}));
}

TEST_F(TweenTest, JumpArcsRiseByTheHeightAndLandOnTheTarget) {
  node->SetLocalPosition({0, 0, 0});
  // Two arcs of height 2 share one second, so each takes 30 frames. heights[i] is read after step
  // i + 1, which puts the tops at indices 14 and 44 and the landing between them at 29.
  tween::LocalJump(*node, {4, 0, 0}, 2.0f, 2, 1.0f);
  float highest = 0;
  std::vector<float> heights;
  for (int i = 0; i < 60; ++i) {
    world.Step(kFrame);
    heights.push_back(node->LocalPosition().y);
    highest = std::max(highest, node->LocalPosition().y);
  }
  EXPECT_NEAR(highest, 2.0f, 0.02f);
  EXPECT_NEAR(heights[14], 2.0f, 0.02f);  // top of the first jump at a quarter of the time
  EXPECT_NEAR(heights[29], 0.0f, 0.02f);  // lands between the two jumps
  EXPECT_NEAR(heights[44], 2.0f, 0.02f);
  EXPECT_EQ(node->LocalPosition(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, RotationsSpinPastAFullTurn) {
  // The angle is read back unwrapped: halfway it is 360 rather than 0, and it ends at 720. Taking
  // the shortest way round would not turn the node at all.
  tween::Rotate(*node, {0, 0, 720}, 1.0f);
  Frames(30);
  EXPECT_NEAR(node->LocalEuler().z, 360, 0.5f);
  Frames(30);
  EXPECT_FLOAT_EQ(node->LocalEuler().z, 720);
}

TEST_F(TweenTest, SequencePlaysItemsInTurnWithJoinsIntervalsAndCallbacks) {
  Node* other = world.PersistentRoot().AddNew<Node>("other");
  std::vector<std::pair<std::string, uint64_t>> events;
  // Join starts with the item before it, so both moves fill frames 1 to 30. The interval runs to
  // frame 60, where the callback fires, and the last move runs to frame 90, where the whole
  // sequence completes.
  tween::NewSequence(node)
      .Append(tween::LocalMoveX(*node, 1, 0.5f))
      .Join(tween::LocalMoveX(*other, 2, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { events.push_back({"callback", world.Frame()}); })
      .Append(tween::LocalMoveY(*node, 1, 0.5f))
      .OnComplete([&] { events.push_back({"complete", world.Frame()}); });
  Frames(30);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 1);
  EXPECT_FLOAT_EQ(other->LocalPosition().x, 2);
  EXPECT_FLOAT_EQ(node->LocalPosition().y, 0);
  Frames(30);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second, 60u);
  Frames(30);
  EXPECT_FLOAT_EQ(node->LocalPosition().y, 1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], (std::pair<std::string, uint64_t>{"complete", 90}));
}

TEST_F(TweenTest, LoopingSequenceReplaysFromItsStartValues) {
  int callbacks = 0;
  // One loop is a second long, so 75 frames end 0.25 s into the second loop, halfway from 1 to 2.
  // The 105 frames after that bring the total to 180, the end of the third loop, and the sequence
  // then leaves the tween list.
  tween::NewSequence(node)
      .Append(tween::Scale(*node, 2, 0.5f))
      .Append(tween::Scale(*node, 1, 0.5f))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(3);
  Frames(75);  // a quarter second into the second loop, halfway up again
  EXPECT_NEAR(node->LocalScale().x, 1.5f, 0.02f);
  Frames(105);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 1);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenTest, KillAndCompleteByIdAffectOnlyTweensOfThatId) {
  Node* other = world.PersistentRoot().AddNew<Node>("other");
  bool killedFired = false, completedFired = false, otherFired = false;
  tween::LocalMoveX(*node, 10, 1).SetId("Move_1").OnComplete([&] { killedFired = true; });
  tween::LocalMoveX(*other, 10, 1).SetId("Move_2").OnComplete([&] { completedFired = true; });
  Node* third = world.PersistentRoot().AddNew<Node>("third");
  tween::LocalMoveX(*third, 10, 1).SetId("Other").OnComplete([&] { otherFired = true; });
  Frames(6);
  // Kill stops the tween without its callback and leaves the value alone: six of 60 frames towards
  // 10 is x = 1. Complete jumps to the end value and runs the callback before it returns, with no
  // frame in between. Both return how many tweens they affected.
  EXPECT_EQ(tween::Kill("Move_1"), 1);
  EXPECT_EQ(tween::Complete("Move_2"), 1);
  EXPECT_FALSE(killedFired);
  EXPECT_NEAR(node->LocalPosition().x, 1, 1e-3);  // stays where it was
  EXPECT_TRUE(completedFired);
  EXPECT_FLOAT_EQ(other->LocalPosition().x, 10);
  EXPECT_FALSE(tween::IsTweening("Move_1"));
  EXPECT_TRUE(tween::IsTweening("Other"));
  Frames(60);
  EXPECT_TRUE(otherFired);
}

TEST_F(TweenTest, TweenDiesWithItsNodeAndKeepsRunningWhileItIsInactive) {
  Node* child = node->AddNew<Node>("child");
  tween::LocalMoveX(*child, 10, 1);
  node->SetActive(false);
  Frames(30);
  EXPECT_NEAR(child->LocalPosition().x, 5, 1e-3);
  Node* doomed = world.PersistentRoot().AddNew<Node>("doomed");
  bool fired = false;
  // The node is destroyed before the sequence has run a single frame. The 90 frames also outlast
  // the child's remaining half second, so a count of zero covers both tweens.
  tween::NewSequence(doomed).Append(tween::LocalMoveX(*doomed, 5, 1)).OnComplete([&] { fired = true; });
  doomed->Destroy();
  Frames(90);  // the sequence must not write into the deleted node
  EXPECT_FALSE(fired);
  EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenTest, EndlessLoopsDoNotCountAsPendingWork) {
  // A node that has not started yet would itself be pending work and hide what the tweens add.
  Frames(1);  // the node has started
  // An endless tween would keep anything that waits for pending work waiting for ever, so only the
  // finite fade counts, and only for its 30 frames.
  tween::Scale(*node, 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  EXPECT_FALSE(world.HasPendingWork());
  tween::Fade(*node, 0, 0.5f);
  EXPECT_TRUE(world.HasPendingWork());
  Frames(30);
  EXPECT_FALSE(world.HasPendingWork());
}

TEST_F(TweenTest, DecorationThatRestsMovesAfterItStartsAndAfterInputAndRestsAtItsStartBetween) {
  node->SetLocalPosition({1, 0, 0});
  Frames(60);  // the world's input lies a second back
  // One swing there and back takes 0.8 s. At 15 frames x is 1 + 0.25 / 0.4 = 1.625. At 40 frames
  // the rest time of 0.5 s has passed, but the tween is still on its way back at about 1.33. By 50
  // frames the swing is over and it rests at 1.
  tween::LocalMoveX(*node, 2, 0.4f).SetLoops(-1, engine::LoopType::Yoyo).SetDecoration().SetRestAfter(0.5f);
  Frames(15);
  EXPECT_GT(node->LocalPosition().x, 1.5f) << "it moves when it starts, however long ago the last input was";
  EXPECT_TRUE(world.HasDecoration());
  Frames(25);
  EXPECT_GT(node->LocalPosition().x, 1.1f) << "past its time it swings on to the end of the swing, not jumping";
  EXPECT_TRUE(world.HasDecoration());
  Frames(10);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 1) << "at rest, at its start";
  EXPECT_FALSE(world.HasDecoration()) << "a resting tween keeps no window awake";
  EXPECT_EQ(world.Tweens().Count(), 1u) << "it waits, it is not over";
  Frames(120);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 1);
  // Input restarts the swing from its beginning: six frames are 0.1 s, a quarter of the way from 1
  // to 2. The 45 frames that follow reach 0.85 s, past the end of that swing.
  world.NoteInput();
  Frames(6);
  EXPECT_NEAR(node->LocalPosition().x, 1.25f, 1e-3) << "input: it moves again from its start";
  EXPECT_TRUE(world.HasDecoration());
  Frames(45);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 1) << "and rests again a while after the input";
}

TEST_F(TweenTest, DecorationLegsMoveButAreNotWaitedForNorAskForFullFrames) {
  Frames(1);
  bool arrived = false;
  // A decoration tween with an end still runs to its target and fires its callback. Only the
  // world's answers about waiting and full-rate drawing leave it out.
  tween::LocalMoveX(*node, 2, 0.5f).SetDecoration().OnComplete([&] { arrived = true; });
  EXPECT_FALSE(world.HasPendingWork());
  EXPECT_FALSE(world.NeedsFrames()) << "only decoration moves: the window draws it at its low rate";
  EXPECT_TRUE(world.HasDecoration());
  Frames(30);
  EXPECT_TRUE(arrived);
  EXPECT_NEAR(node->LocalPosition().x, 2, 1e-4);
}
