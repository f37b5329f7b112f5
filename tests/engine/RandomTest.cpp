#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace {

TEST(RandomGenerator, IntegerRangesExcludeTheMaximumAndFloatRangesIncludeIt) {
  Random rng(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = rng.NextInt(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = rng.NextFloat(0.5f, 1.0f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(rng.NextInt(5, 5), 5) << "an empty range yields its minimum";
}

TEST(RandomGenerator, TheSameSeedReplaysTheSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.NextInt(0, 1000);
    EXPECT_EQ(x, b.NextInt(0, 1000));
    differs |= x != c.NextInt(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(EngineClock, AdvancesWithSimulatedTime) {
  Engine::Options options;
  options.startUtc = DateTime{1798761600000LL};
  options.localOffsetMinutes = 330;
  Engine engine(std::move(options));
  engine.Run(90.0, 0.5f);
  EXPECT_EQ(Clock::Utc().ToIso(), "2027-01-01T00:01:30Z");
  EXPECT_EQ(Clock::Local().ToIso(false), "2027-01-01T05:31:30");
}

TEST(EngineTrace, LinesCarryTimeUtcAndKindFirst) {
  Engine engine;
  std::vector<Trace::Fields> lines;
  engine.Tracer().SetListener([&](const Trace::Fields& l) { lines.push_back(l); });
  engine.Step(0.25f);
  engine.Store().SetInt("Level", 3);
  engine.Store().DeleteAll();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dump(), R"({"t":0.25,"utc":0.25,"kind":"store","op":"set","key":"Level","value":3})");
  EXPECT_EQ(lines[1]["op"], "delete_all");
}

}  // namespace
