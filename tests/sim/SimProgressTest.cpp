// The progress line's text: what it says at each point of a run, and that it never wraps.
#include <gtest/gtest.h>

#include <string>

#include "sim/SimProgress.h"

namespace {
SimSummary Played(int wins, int failures) {
  SimSummary s;
  s.wins = wins;
  s.failures = failures;
  s.matches = wins + failures;
  return s;
}
}  // namespace

TEST(SimProgressTest, TheLineSaysHowFarTheRunIsAndHowLongItStillTakes) {
  struct Case {
    SimSummary soFar;
    int matches;
    double gameSeconds, wallSeconds;
    const char* line;
  };
  const Case cases[] = {
      // Before the first match ends there is nothing to tell the time left from.
      {Played(0, 0), 20000, 42, 0.1, "0/20000 matches | 0 won, 0 failed | game time 42s at 420x"},
      {Played(0, 0), 5, 0, 0, "0/5 matches | 0 won, 0 failed | game time 0s"},
      // 10 of 40 matches in 30 s: the other 30 take 90 s more.
      {Played(8, 2), 40, 600, 30, "10/40 matches, 1m30s left | 8 won, 2 failed | game time 10m00s at 20x"},
      {Played(1500, 500), 20000, 7384, 60, "2000/20000 matches, 9m00s left | 1500 won, 500 failed | game time 2h03m at 123x"},
      {Played(3, 0), 3, 180, 2, "3/3 matches, 0s left | 3 won, 0 failed | game time 3m00s at 90x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SimProgress::Line(c.soFar, c.matches, c.gameSeconds, c.wallSeconds, 200), c.line);
}

TEST(SimProgressTest, TheLineIsCutToLeaveTheTerminalsLastColumnFree) {
  const std::string full = SimProgress::Line(Played(1500, 500), 20000, 7384, 60, 200);
  for (int columns : {40, 80, static_cast<int>(full.size()), static_cast<int>(full.size()) + 1}) {
    const std::string line = SimProgress::Line(Played(1500, 500), 20000, 7384, 60, columns);
    EXPECT_EQ(line, full.substr(0, static_cast<std::size_t>(columns - 1))) << columns;
  }
  // A terminal that does not say its width is taken as 80 columns.
  EXPECT_EQ(SimProgress::Line(Played(1500, 500), 20000, 7384, 60, 0), full.substr(0, 79));
}
