/*
 * Pins down the order of work within a world's step, and the frames on which routines and delayed
 * calls run. Node callbacks, coroutines and timers append to a log or raise a count while the test
 * steps the world by hand, and the result is compared with the expected order. Time passes here
 * only through Step, so the frame on which a delay ends can be stated exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/tween.h"
#include "engine/world.h"

using engine::Node;
using engine::World;

namespace {
constexpr float kFrame = 1.0f / 60;

// Records the phases of a frame in the order the world runs them.
class Recorder : public Node {
 public:
  explicit Recorder(std::vector<std::string>& log) : Node("recorder"), log_(log) {}
  void Awake() override { log_.push_back("awake"); }
  void Start() override {
    log_.push_back("start");
    // Updates are asked for here and begin in the same step, right after Start.
    EnableUpdate();
  }
  void Update(float) override { log_.push_back("update"); }
  void OnDestroy() override { log_.push_back("destroy"); }

 private:
  std::vector<std::string>& log_;
};

engine::Routine Steps(std::vector<std::string>& log, World& world) {
  log.push_back("routine " + std::to_string(world.Frame()));
  co_await engine::NextFrame();
  log.push_back("routine " + std::to_string(world.Frame()));
  co_await engine::WaitSeconds{0.5};
  log.push_back("routine after 0.5s " + std::to_string(world.Frame()));
  co_await engine::EndOfFrame();
  log.push_back("routine end of frame " + std::to_string(world.Frame()));
}
}  // namespace

TEST(FrameOrder, UpdatesThenTweensThenDelayedCallsThenEndOfFrameThenDestruction) {
  World world;
  std::vector<std::string> log;
  auto* node = world.PersistentRoot().AddNew<Recorder>(log);
  world.Step(kFrame);  // Start runs before the first update
  log.clear();
  // A tween of zero length completes in the next step's tween phase and not at once; otherwise its
  // line would come before the update.
  engine::tween::Value(node, 0, 1, 0, nullptr).OnComplete([&] { log.push_back("tween"); });
  node->Invoke("call", 0, [&] { log.push_back("invoke"); });
  world.AtEndOfFrame(node, [&] {
    log.push_back("end of frame");
    node->Destroy();
  });
  world.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "tween", "invoke", "end of frame", "destroy"}));
  EXPECT_EQ(world.PersistentRoot().ChildCount(), 0u);
}

TEST(FrameOrder, AwakeAtAttachStartRightBeforeTheFirstUpdate) {
  World world;
  std::vector<std::string> log;
  world.PersistentRoot().AddNew<Recorder>(log);
  EXPECT_EQ(log, (std::vector<std::string>{"awake"}));
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "start", "update", "update"}));
}

TEST(Routines, RunAtOnceToTheFirstWaitThenFrameByFrame) {
  World world;
  std::vector<std::string> log;
  auto* owner = world.PersistentRoot().AddNew<Node>("owner");
  world.StartRoutine(owner, Steps(log, world));
  EXPECT_EQ(log, (std::vector<std::string>{"routine 0"}));
  world.Step(kFrame);
  EXPECT_EQ(log.back(), "routine 1");
  // The wait starts in frame 1, and 0.5 seconds are 30 steps, so 29 steps reach frame 30 with
  // nothing logged and the next, frame 31, resumes the routine.
  for (int i = 0; i < 29; ++i) world.Step(kFrame);
  EXPECT_EQ(log.size(), 2u);
  world.Step(kFrame);
  // One step adds two lines, since the wait for the end of the frame is over within the same
  // frame.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "routine after 0.5s 31");
  EXPECT_EQ(log[3], "routine end of frame 31");
  EXPECT_FALSE(world.HasPendingWork());
}

TEST(Routines, DieWithTheirOwner) {
  World world;
  std::vector<std::string> log;
  auto* owner = world.PersistentRoot().AddNew<Node>("owner");
  world.StartRoutine(owner, Steps(log, world));
  EXPECT_TRUE(world.HasPendingWork());
  owner->Destroy();
  world.Step(kFrame);  // resumes once more in this frame, then goes with its owner
  // Sixty frames are twice the wait, so a routine that had outlived its owner would have logged by
  // now.
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(world.HasPendingWork());
}

TEST(DelayedCalls, FireOnceAfterTheirDelayAndCancelByName) {
  World world;
  auto* node = world.PersistentRoot().AddNew<Node>("node");
  std::vector<std::string> fired;
  node->Invoke("AutoRemove", 0.5f, [&] { fired.push_back("AutoRemove " + std::to_string(world.Frame())); });
  node->Invoke("OpenTip", 0.5f, [&] { fired.push_back("OpenTip"); });
  EXPECT_TRUE(node->IsInvoking("OpenTip"));
  node->CancelInvoke("OpenTip");
  EXPECT_FALSE(node->IsInvoking("OpenTip"));
  // Asked for in frame 0, the call is due on frame 30, so 29 steps must not be enough.
  for (int i = 0; i < 29; ++i) world.Step(kFrame);
  EXPECT_TRUE(fired.empty());
  world.Step(kFrame);
  EXPECT_EQ(fired, (std::vector<std::string>{"AutoRemove 30"}));
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  EXPECT_EQ(fired.size(), 1u);
}

TEST(DelayedCalls, RepeatingCallsKeepTheirRateAndDoNotHoldTheWorldBusy) {
  World world;
  auto* node = world.PersistentRoot().AddNew<Node>("node");
  int calls = 0;
  world.Step(kFrame);
  node->InvokeRepeating("RepeatingUpdate", 0.25f, 0.25f, [&] { ++calls; });
  // A repeating call does not end by itself, so counting it as pending work would keep the world
  // busy until it is cancelled.
  EXPECT_FALSE(world.HasPendingWork());
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  // One second holds four quarter seconds: calls after about 15, 30, 45 and 60 steps.
  EXPECT_EQ(calls, 4);
  node->CancelInvoke();
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  EXPECT_EQ(calls, 4);
}
