#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/Stats_Info.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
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
  rig.Run(0.05);
  EXPECT_EQ(rig.win->GetObject()->Find("Dialogue/Next")->GetComponent<RectTransform>()->anchoredPosition.Get().x, 0)
      << "the row closes up round the button that is left";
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

// A revive puts the HUD back as the match had it: the best score is an online match's figure,
// and a level's round shows in its place.
TEST(Lose_Manager, AReviveBringsTheBestScoreBackOnlyOnline) {
  for (const bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "level");
    MatchRig rig;
    FakeAds ads;
    SeatForRanking(rig, {"Me", "Ravi", "Meena"}, 0, {1, 1, 1});
    rig.gs.IsMultiplayer = online;
    rig.ui->ChapakGameStart(rig.seats);
    Static_Events::Get().LoseEvents.Lose.Raise(3, 2, 1);
    rig.Run(3.1);
    ASSERT_TRUE(rig.ButtonAt(rig.lose->GetObject(), "Dialogue/Revive")->Click());
    EXPECT_EQ(rig.ui->_HightestScoreParent->ActiveSelf(), online);
    EXPECT_EQ(rig.ui->_RoundText->GetObject()->ActiveSelf(), !online);
  }
}

// Each outcome screen's texts, the ranking of a table of six included, stand on its opaque
// sheet, above its row of buttons, so nothing of the table behind shows through them.
TEST(Lose_Manager, TheOutcomeScreensTextsStandOnAnOpaqueSheetAboveTheButtons) {
  MatchRig rig;
  FakeAds ads;
  Canvas::SetScreenSize({1920, 1080});
  SeatForRanking(rig, {"Me", "Ravi", "Meena", "Dev", "Noor", "Zoya"}, 0, {1, 2, 3, 4, 5, 6});
  Static_Events::Get().LoseEvents.Lose.Raise(3, 2, 1);
  rig.Run(3.1);
  const auto rectOf = [](Object* o) { return o->GetComponent<RectTransform>()->ScreenRect(); };
  for (Object* screen : {rig.lose->GetObject(), rig.win->GetObject()}) {
    SCOPED_TRACE(screen->Name());
    Object* dialogue = screen->Find("Dialogue");
    dialogue->SetActive(true);
    Object* sheet = dialogue->Find("Sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetComponent<Image>()->color.a, 1.0f);
    const Rect card = rectOf(sheet);
    float buttonsTop = 0;
    std::vector<Object*> open{dialogue};
    while (!open.empty()) {
      Object* o = open.back();
      open.pop_back();
      if (!o->ActiveSelf()) continue;
      if (o->GetComponent<Button>()) {
        buttonsTop = std::max(buttonsTop, rectOf(o).y + rectOf(o).height);
        continue;  // a button's caption stands on the button
      }
      for (Object* child : o->Children()) open.push_back(child);
      auto* text = o->GetComponent<Text>();
      if (!text || text->GetText().empty()) continue;
      const Rect r = rectOf(o);
      EXPECT_TRUE(card.Contains(r.Min()) && card.Contains(r.Max())) << o->Name() << " \"" << text->GetText() << "\" off the sheet";
      EXPECT_GT(r.y, 0);
    }
    for (Object* row : rig.lose->_ParentStats->Children())
      if (screen == rig.lose->GetObject()) {
        EXPECT_GT(rectOf(row).y, buttonsTop) << "a ranking row reaches into the buttons";
      }
  }
}

}  // namespace
