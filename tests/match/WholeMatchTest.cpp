#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/FakeAds.h"
#include "support/FakeAnalytics.h"
#include "support/MatchRig.h"
#include "support/ScriptedPlayer.h"

namespace {

// The subscriptions left on the rig's bus once the objects of its scene are gone (the bus goes
// with the rig's run).
std::size_t SubscribersLeftOnceTheSceneIsGone(MatchRig& rig) {
  rig.engine.RegisterScene("Empty", [] {});
  rig.engine.LoadScene("Empty");
  return Static_Events::Of(rig.engine.Context()).TotalSubscribers();
}

TEST(WholeMatch, SinglePlayerLevelIsPlayedToItsWin) {
  MatchRig rig;
  {
    FakeAds ads;
    FakeAnalytics analytics;
    ChantChecker checker(4);
    ScriptedPlayer player{checker};
    rig.Seat({"Ravi", "Meena", "Me", "Arjun"}, 2, false, 3);
    rig.Start();
    rig.RunUntilScreen("Win", 5, 120, [&] { player.Act(rig); });
    checker.Consume(rig);

    EXPECT_TRUE(checker.problems.empty()) << checker.problems.front();
    EXPECT_EQ(checker.seen, 18u) << "phases 1..3 of 3N turns each";
    EXPECT_EQ(checker.removals, 0);
    EXPECT_EQ(checker.playerFailures, 0);
    EXPECT_EQ(rig.Screens(), (std::vector<std::string>{"Win"}));
    EXPECT_EQ(rig.keys.Get_LevelNumber(), 2);
    EXPECT_EQ(rig.chapak->score, 4) << "seat 2 of 4 says turns 3, 7, 11 and 15";
    EXPECT_EQ(rig.keys.Get_Currency(), 4);
    EXPECT_EQ(rig.ui->_RoundText->GetText(), "Round 3/3");
    EXPECT_TRUE(analytics.Heard("Win 1"));
    EXPECT_EQ(ads.interstitials, (std::vector<std::string>{"Win"}));
  }
  EXPECT_EQ(SubscribersLeftOnceTheSceneIsGone(rig), 0u);
}

TEST(WholeMatch, OnlineTableOfFivePlaysUntilOneIsLeft) {
  MatchRig rig(7);
  {
    FakeAds ads;
    FakeAnalytics analytics;
    ChantChecker checker(5);
    ScriptedPlayer player{checker};
    rig.Seat({"Me", "Zara", "Kabir", "Isha", "Dev"}, 0, true, 0, /*countLines=*/3);
    rig.Start();
    rig.RunUntilScreen("Win", 5, 3000, [&] { player.Act(rig); });
    checker.Consume(rig);

    EXPECT_TRUE(checker.problems.empty()) << checker.problems.front();
    EXPECT_EQ(checker.removals, 4);
    EXPECT_EQ(checker.playerFailures, 0);
    EXPECT_EQ(checker.model.remaining, (std::vector<int>{0}));
    EXPECT_EQ(rig.Screens(), (std::vector<std::string>{"Win"}));
    int highest = 0;
    for (const auto& line : rig.Lines("speech")) highest = std::max<int>(highest, line["count"]);
    EXPECT_GT(highest, 3) << "the chant went past the recorded count lines";
    int outs = 0;
    for (const auto& p : ads.interstitials) outs += p.rfind("EnemyPlayerOut", 0) == 0;
    EXPECT_EQ(outs, 3) << "the last removal is the win, without an interstitial";
    EXPECT_EQ(rig.keys.Get_LevelNumber(), 1) << "online wins do not advance the level";
    EXPECT_EQ(rig.keys.Get_HightestScore(), rig.chapak->score);
    EXPECT_TRUE(analytics.Heard("Multiplayer Win|"));
  }
  EXPECT_EQ(SubscribersLeftOnceTheSceneIsGone(rig), 0u);
}

}  // namespace
