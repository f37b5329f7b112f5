// WorkQueue: every index posted is worked on exactly once, by no more threads at a time than it
// was given, and Finish returns only when all of them have been; the queue takes no more after.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "report/WorkQueue.h"

TEST(WorkQueueTest, FinishReturnsOnceEveryPostedIndexIsWorkedOnExactlyOnce) {
  constexpr std::size_t kCount = 500;
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> calls(kCount);
    std::atomic<int> busy{0};
    std::atomic<int> mostAtOnce{0};
    WorkQueue queue(threads, [&](std::size_t i) {
      const int now = ++busy;
      int seen = mostAtOnce.load();
      while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {}
      ++calls[i];
      --busy;
    });
    for (std::size_t i = 0; i < kCount; ++i) queue.Post(i);
    queue.Finish();
    EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const std::atomic<int>& c) { return c == 1; }));
    EXPECT_LE(mostAtOnce.load(), threads);

    queue.Post(0);
    queue.Finish();
    EXPECT_EQ(calls[0], 1) << "a post after Finish is not worked on";
  }
}
