#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/Stats_Info.h"
#include "platform/Image.h"
#include "support/FakeAds.h"
#include "support/FakeAnalytics.h"
#include "support/MatchRig.h"

namespace {

std::vector<std::string> Row(const Stats_Info* row) {
  return {row->_NumberText->GetText(), row->_NameText->GetText(), row->_AmountText->GetText(),
          row->_Image->sprite};
}

// A fail screen's table: the player first, with 4 turns of which 3 right.
void SeatForRanking(MatchRig& rig, std::vector<std::string> names, int player,
                    std::vector<int> correct) {
  rig.Seat(names, player, true, 0);
  for (std::size_t i = 0; i < correct.size(); ++i)
    rig.assets[i]->CorrectNumber = correct[i];
  rig.chapak->_originalList = rig.seats;
  rig.chapak->score = 3;
}

struct RankCase {
  std::vector<std::string> names;
  int player;
  std::vector<int> correct;
  std::vector<std::vector<std::string>> rows;
};

class FailRanking : public ::testing::TestWithParam<RankCase> {};

TEST_P(FailRanking, MostRightWordsFirstAndTiesToTheLaterSeat) {
  const RankCase c = GetParam();
  MatchRig rig;
  FakeAds ads;
  SeatForRanking(rig, c.names, c.player, c.correct);
  Static_Events::Get().LoseEvents.Lose.Raise(3, 2, 1);
  rig.Run(3.1);
  ASSERT_EQ(rig.lose->_list.size(), c.rows.size());
  for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Row(rig.lose->_list[i]), c.rows[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Lose_Manager, FailRanking,
    ::testing::Values(
        RankCase{{"Me", "Ravi", "Meena"}, 0, {4, 4, 2},
                 {{"1", "Ravi", "4", "stats_ai"}, {"2", "You", "3", "stats_player"},
                  {"3", "Meena", "2", "stats_ai"}}},
        RankCase{{"Ravi", "Me", "Meena"}, 1, {4, 4, 5},
                 {{"1", "Meena", "5", "stats_ai"}, {"2", "You", "3", "stats_player"},
                  {"3", "Ravi", "4", "stats_ai"}}}));

TEST(Win_Manager, PaysTheScoreAndDoublesTheWholeBalance) {
  MatchRig rig;
  FakeAds ads;
  FakeAnalytics analytics;
  rig.keys.Set_Currency(100);
  rig.chapak->score = 5;
  Static_Events::Get().WinEvents.Win.Raise(3);
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"Win 1", "RateUs"}));
  EXPECT_EQ(rig.keys.Get_LevelNumber(), 2) << "the level advances when the win is claimed";
  rig.Run(3.1);
  EXPECT_EQ(rig.Screens(), (std::vector<std::string>{"Win"}));
  EXPECT_EQ(rig.win->_CurrencyText->GetText(), "105");
  EXPECT_EQ(rig.keys.Get_Currency(), 105);
  EXPECT_FALSE(rig.hud->Find("Panel")->ActiveSelf());

  ads.grant = false;
  ASSERT_TRUE(rig.ButtonAt(rig.win->GetObject(), "Dialogue/Double")->Click());
  EXPECT_EQ(rig.keys.Get_Currency(), 105) << "no reward, no doubling";
  ads.grant = true;
  ASSERT_TRUE(rig.ButtonAt(rig.win->GetObject(), "Dialogue/Double")->Click());
  EXPECT_EQ(rig.win->_CurrencyText->GetText(), "210");
  EXPECT_EQ(rig.keys.Get_Currency(), 210);
  EXPECT_FALSE(rig.win->_DoubleCurrencyButton->ActiveSelf());
  EXPECT_EQ(ads.rewarded, (std::vector<std::string>{"Win_DoubleReward", "Win_DoubleReward"}));
  EXPECT_TRUE(analytics.Heard("Custom Win_DoubleReward|DoubleCurrency"));
  rig.Run(0.6);
  EXPECT_EQ(ads.interstitials, (std::vector<std::string>{"Win"}));
}

TEST(Lose_Manager, ClaimedFailureIgnoresASecondOneAndRefillsItsRowsAfterARevive) {
  MatchRig rig;
  FakeAds ads;
  FakeAnalytics analytics;
  SeatForRanking(rig, {"Me", "Ravi", "Meena"}, 0, {4, 4, 2});
  auto& lose = Static_Events::Get().LoseEvents.Lose;
  lose.Raise(3, 2, 1);
  lose.Raise(0, 5, 2);
  EXPECT_EQ(rig.lose->_total, 2);
  rig.Run(3.1);
  EXPECT_EQ(rig.Screens(), (std::vector<std::string>{"Fail"}));
  EXPECT_TRUE(analytics.Heard("Multiplayer Fail_|2_1"));
  const std::vector<Stats_Info*> rows = rig.lose->_list;
  ASSERT_EQ(rows.size(), 3u);

  ads.grant = false;
  ASSERT_TRUE(rig.ButtonAt(rig.lose->GetObject(), "Dialogue/Revive")->Click());
  EXPECT_TRUE(rig.lose->_Dialogue->ActiveSelf()) << "closing the video early keeps the screen";
  EXPECT_EQ(rig.gs.Mode, GameSetting::Mode_::Fail);
  ads.grant = true;
  ASSERT_TRUE(rig.ButtonAt(rig.lose->GetObject(), "Dialogue/Revive")->Click());
  EXPECT_EQ(rig.gs.Mode, GameSetting::Mode_::GamePlay);
  EXPECT_TRUE(rig.hud->Find("Panel")->ActiveSelf());

  rig.assets[2]->CorrectNumber = 9;
  lose.Raise(3, 4, 0);
  rig.Run(3.1);
  EXPECT_EQ(rig.Screens(), (std::vector<std::string>{"Fail", "Fail"}));
  EXPECT_EQ(rig.lose->_list, rows) << "the same rows";
  EXPECT_EQ(rig.lose->_ParentStats->ChildCount(), 3u);
  EXPECT_EQ(Row(rows[0]), (std::vector<std::string>{"1", "Meena", "9", "stats_ai"}));
  EXPECT_TRUE(analytics.Heard("Multiplayer Fail_|4_0"));
}

}  // namespace
