#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "services/MainThreadQueue.h"

TEST(MainThreadQueue, RunsCallbacksInTheFrameTheyFallDueInPostingOrder) {
  Engine engine;
  std::vector<std::string> ran;
  MainThreadQueue::Schedule(2, [&] { ran.push_back("b2"); });
  MainThreadQueue::Schedule(1, [&] { ran.push_back("a1"); });
  MainThreadQueue::Schedule(0, [&] { ran.push_back("c0"); });  // counts as one frame
  MainThreadQueue::Schedule(2, [&] { ran.push_back("d2"); });
  EXPECT_TRUE(ran.empty());
  engine.Step(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "c0"}));
  engine.Step(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "c0", "b2", "d2"}));
  EXPECT_EQ(MainThreadQueue::Current().PendingCount(), 0u);
}

// A timed callback waits as if it posted itself again each frame until it is due: an entry
// posted in its last waiting frame before that re-post runs before it, one posted after, after it.
TEST(MainThreadQueue, ATimedCallbackRunsWhereItsLastRepostWouldHaveQueuedIt) {
  Engine engine;
  std::vector<std::string> ran;
  MainThreadQueue::Schedule(2, [&] { MainThreadQueue::Schedule(1, [&] { ran.push_back("early"); }); });
  MainThreadQueue::ScheduleAfter(0.25, [&] { ran.push_back("timed"); });
  MainThreadQueue::Schedule(1, [&] {
    MainThreadQueue::Schedule(1, [&] { MainThreadQueue::Schedule(1, [&] { ran.push_back("late"); }); });
  });
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_TRUE(ran.empty()) << "0.2 s have passed";
  EXPECT_EQ(MainThreadQueue::Current().PendingCount(), 3u);
  engine.Step(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"early", "timed", "late"}));
  EXPECT_EQ(MainThreadQueue::Current().PendingCount(), 0u);
}

TEST(MainThreadQueue, CallbackPostedFromACallbackRunsInALaterFrame) {
  Engine engine;
  int inner = 0;
  MainThreadQueue::Schedule(1, [&] { MainThreadQueue::Schedule(1, [&] { ++inner; }); });
  engine.Step(0.1f);
  EXPECT_EQ(inner, 0);
  engine.Step(0.1f);
  EXPECT_EQ(inner, 1);
}

TEST(MainThreadQueue, CancelDropsOnlyThatOwnersCallbacksEvenWithinTheSameFrame) {
  Engine engine;
  int owner = 0, other = 0;
  std::vector<std::string> ran;
  MainThreadQueue::Schedule(1, [&] {
    ran.push_back("first");
    MainThreadQueue::Current().Cancel(&owner);
  }, &other);
  MainThreadQueue::Schedule(1, [&] { ran.push_back("cancelled"); }, &owner);
  MainThreadQueue::Schedule(1, [&] { ran.push_back("kept"); }, &other);
  engine.Step(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "kept"}));
}

TEST(MainThreadQueue, SurvivesSceneLoadsAndIsOnePerEngine) {
  Engine engine;
  SceneManager::Register("A", [] {});
  MainThreadQueue* queue = &MainThreadQueue::Current();
  int ran = 0;
  queue->Post(1, [&] { ++ran; });
  SceneManager::LoadScene("A");
  engine.Step(0.1f);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(&MainThreadQueue::Current(), queue);
  {
    Engine nested;
    EXPECT_NE(&MainThreadQueue::Current(), queue);
  }
  EXPECT_EQ(&MainThreadQueue::Current(), queue);
}

// The queue is made by its first use, not with the engine: it takes its place among the
// engine's objects then, which the order of every frame depends on.
TEST(MainThreadQueue, IsTheContextsMadeAtFirstUseAndLeavesItWithItsObject) {
  Engine engine;
  EXPECT_EQ(engine.Context().queue, nullptr);
  const std::size_t objects = engine.ObjectCountForTests();
  MainThreadQueue& queue = MainThreadQueue::Current();
  EXPECT_EQ(engine.Context().queue, &queue);
  EXPECT_EQ(engine.ObjectCountForTests(), objects + 1);

  Object::Destroy(queue.GetObject());
  EXPECT_EQ(engine.Context().queue, nullptr);
  int ran = 0;
  MainThreadQueue::Schedule(1, [&] { ++ran; });
  engine.Step(0.1f);
  EXPECT_EQ(ran, 1);
}

TEST(MainThreadQueue, CancelInRunDropsTheOwnersCallbacksAndMakesNoQueue) {
  int owner = 0, other = 0;
  MainThreadQueue::CancelInRun(&owner);  // no engine: nothing to do
  Engine engine;
  MainThreadQueue::CancelInRun(&owner);
  EXPECT_EQ(engine.Context().queue, nullptr);
  std::vector<std::string> ran;
  MainThreadQueue::Schedule(1, [&] { ran.push_back("cancelled"); }, &owner);
  MainThreadQueue::Schedule(1, [&] { ran.push_back("kept"); }, &other);
  MainThreadQueue::CancelInRun(&owner);
  engine.Step(0.1f);
  EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}
