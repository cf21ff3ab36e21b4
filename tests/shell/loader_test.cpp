/*
 * Checks the two helpers behind loading. `LoaderUtility` caches resources by group and path, at
 * once or over some frames, and `TaskQueueOnByoneUtility` runs tasks one after another, each
 * starting when the one before calls its `done`. Both report completion through a callback, which
 * comes immediately when there is nothing to wait for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "shell/loader_utility.h"

using namespace summit;

namespace {
// The world is declared first so that it exists before the loader instance is fetched.
struct LoaderTest : ::testing::Test {
  engine::World world{{SUMMIT_FIXTURES}};
  LoaderUtility& loader = *LoaderUtility::Instance();
};
}  // namespace

TEST_F(LoaderTest, CachesPerGroupAndPathAndForgetsMissingResources) {
  auto a = loader.GetAsset<TextResource>("resources/hello");
  auto b = loader.GetAsset<TextResource>("resources/hello");
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  auto other = loader.GetAsset<TextResource>("Menu", "resources/hello");
  EXPECT_NE(other.get(), a.get());
  auto withExtension = loader.GetAsset<TextResource>("resources/hello.png");
  ASSERT_TRUE(withExtension);
  EXPECT_EQ(withExtension->text, a->text);
  // The same path in two groups and the path with an extension make three entries, though the text
  // is the same in each.
  EXPECT_EQ(loader.Loadeds().size(), 3u);
  EXPECT_FALSE(loader.GetAsset<TextResource>("resources/missing"));
  EXPECT_FALSE(loader.HasAsset("resources/missing"));
  EXPECT_EQ(loader.GetText("resources/missing"), "");
  loader.UnLoadScene("Menu");
  EXPECT_FALSE(loader.HasAsset("Menu", "resources/hello"));
  EXPECT_EQ(other->text, a->text);  // handed-out objects stay valid
}

TEST_F(LoaderTest, LoadAsyncReportsOnceWhenAllHaveArrived) {
  int done = 0;
  loader.LoadAsync({{"Application", "resources/hello"}, {"Application", "resources/world"}}, [&] { ++done; });
  EXPECT_EQ(done, 0);
  // Loading takes frames, so the world has to be stepped; six frames must be enough, and the
  // callback must not repeat in them.
  for (int i = 0; i < 6; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(done, 1);
  loader.LoadAsync({{"Application", "resources/hello"}}, [&] { ++done; });
  EXPECT_EQ(done, 2);  // everything cached: at once
}

TEST(TaskQueue, RunsTasksInTurnSkipsDuplicatesAndStops) {
  TaskQueueOnByoneUtility queue;
  std::vector<std::string> log;
  TaskQueueOnByoneUtility::Done pending;
  int owner = 0;
  queue.AddTask({&owner, "a", [&](auto done) { log.push_back("a"); done(); }});
  // Same owner and name as the task before, so it is not queued.
  queue.AddTask({&owner, "a", [&](auto done) { log.push_back("a again"); done(); }});
  // Keeps its `done` instead of calling it, which holds back `c` until the test calls `pending`.
  queue.AddTask({&owner, "b", [&](auto done) { log.push_back("b"); pending = done; }});
  queue.AddTask({&owner, "c", [&](auto done) { log.push_back("c"); done(); }});
  bool finished = false;
  queue.Run([&] { finished = true; });
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  pending();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(finished);

  TaskQueueOnByoneUtility empty;
  bool emptyFinished = false;
  empty.Run([&] { emptyFinished = true; });
  EXPECT_TRUE(emptyFinished);

  TaskQueueOnByoneUtility stopping;
  stopping.AddTask({&owner, "x", [&](auto done) { pending = done; }});
  stopping.AddTask({&owner, "y", [&](auto done) { log.push_back("y"); done(); }});
  bool stoppedFinished = false;
  stopping.Run([&] { stoppedFinished = true; });
  stopping.Stop();
  // A `done` that arrives after `Stop` must neither start `y` nor report the end, so the last
  // entry is still the "c" of the first queue.
  pending();
  EXPECT_FALSE(stoppedFinished);
  EXPECT_EQ(log.back(), "c");
}
