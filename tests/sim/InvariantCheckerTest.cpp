// The simulator's invariant checks catch each kind of violation from the lines and the bus.
#include <gtest/gtest.h>

#include "core/Static_Events.h"
#include "engine/Engine.h"
#include "sim/InvariantChecker.h"

namespace {
// Feeds hand-made trace lines and event subscriptions to the invariant checker and compares the
// problems it collects. Line checks take one line at a time through Observe and depend on the
// lines before them, so their order matters. The bus check looks at the subscriptions present when
// BeforeGamePlayBuild is called. Problems are matched by a part of their text.
Trace::Fields Store(const char* key, int value, double t = 1) {
  return {{"t", t}, {"utc", t}, {"kind", "store"}, {"op", "set"}, {"key", key}, {"value", value}};
}
Trace::Fields Speech(double t) { return {{"t", t}, {"utc", t}, {"kind", "speech"}, {"seat", 0}}; }

// Does nothing when called; only its subscription matters.
struct Listener {
  void Handle(int) {}
};
}  // namespace

TEST(InvariantCheckerTest, EachViolationIsReportedAndGoodRunsAreNot) {
  struct Case {
    const char* name;
    std::vector<Trace::Fields> lines;
    const char* says;  // nullptr: no problem
  };
  // The cases sit close to the limits: 0 coins pass and -1 does not, a repeated level 2 passes and
  // 3 to 2 does not. Turns 0.5 s apart pass, 0.1 s apart do not. After delete_all, level 1 may
  // follow level 3.
  const Case cases[] = {
      {"coins stay positive", {Store("Currency", 0), Store("Currency", 12)}, nullptr},
      {"negative coins", {Store("Currency", 5), Store("Currency", -1)}, "coin balance was stored as -1"},
      {"level rises", {Store("Level", 1), Store("Level", 2), Store("Level", 2)}, nullptr},
      {"level lowered", {Store("Level", 3), Store("Level", 2)}, "level went down from 3 to 2"},
      {"a wipe starts over",
       {Store("Level", 3), {{"t", 1}, {"kind", "store"}, {"op", "delete_all"}}, Store("Level", 1)},
       nullptr},
      {"turns apart", {Speech(1.0), Speech(1.5), Speech(3.0)}, nullptr},
      {"two turns at once", {Speech(1.0), Speech(1.1)}, "two turn starts were pending"},
  };
  for (const Case& c : cases) {
    // A new checker for each case keeps one case's levels and turn times out of the next.
    InvariantChecker checker;
    for (const auto& line : c.lines) checker.Observe(line);
    if (!c.says) {
      EXPECT_TRUE(checker.Problems().empty()) << c.name << ": " << checker.Problems().front();
    } else {
      // Requires exactly one problem, which also makes front() valid on the next line.
      ASSERT_EQ(checker.Problems().size(), 1u) << c.name;
      EXPECT_NE(checker.Problems().front().find(c.says), std::string::npos) << checker.Problems().front();
    }
  }
}

TEST(InvariantCheckerTest, ASubscriptionLeftOnTheBusAfterAnUnloadIsNamed) {
  Engine engine;
  InvariantChecker checker;
  Listener bridge, leak;
  auto& events = Static_Events::Get();
  events.AnalyticsEvents.Start.Subscribe(&bridge, &Listener::Handle);  // a bridge's, kept by design
  checker.BeforeGamePlayBuild();
  EXPECT_TRUE(checker.Problems().empty());

  // Two leaks in different event groups, one of them beside the bridge's subscription, show that
  // the group alone does not excuse a subscription.
  events.Chapak_Follow.AddScore.Subscribe(&leak, &Listener::Handle);
  events.AnalyticsEvents.Win.Subscribe(&leak, &Listener::Handle);
  checker.BeforeGamePlayBuild();
  // The bus outlives this test but the listeners are locals, so they are unsubscribed before the
  // assertions, which can return early.
  events.Chapak_Follow.AddScore.Unsubscribe(&leak, &Listener::Handle);
  events.AnalyticsEvents.Win.Unsubscribe(&leak, &Listener::Handle);
  events.AnalyticsEvents.Start.Unsubscribe(&bridge, &Listener::Handle);
  // Two, not three: the bridge's subscription was still there at the second check and is not
  // reported.
  ASSERT_EQ(checker.Problems().size(), 2u);
  EXPECT_NE(checker.Problems()[0].find("Chapak_Follow.AddScore (1)"), std::string::npos) << checker.Problems()[0];
  EXPECT_NE(checker.Problems()[1].find("AnalyticsEvents.Win had 1"), std::string::npos) << checker.Problems()[1];
}
