#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "support/FakeAds.h"
#include "support/FakeAnalytics.h"
#include "support/MatchRig.h"

namespace {

void Offer(Vec3 index, int number) {
  Static_Events::Get().GamePlay_UI.ShowDecisionDialogue.Raise(index, number);
}

std::vector<int> OfferedIndices(const MatchRig& rig) {
  std::vector<int> out;
  const auto offered = rig.OfferedWords();
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (offered[i]) out.push_back(static_cast<int>(i));
  return out;
}

TEST(GamePlay_UI_Manager, CountdownCallsBackOnceWhenAFrameJumpsPastZero) {
  MatchRig rig;
  int calls = 0;
  bool value = false;
  Static_Events::Get().GamePlay_UI.StartCouting.Raise(
      [&](bool v) {
        ++calls;
        value = v;
      },
      true);
  rig.engine.Step(1.0f);
  EXPECT_EQ(rig.ui->_CountText->GetText(), "3");
  EXPECT_TRUE(rig.ui->_CountingParent->ActiveSelf());
  rig.engine.Step(5.0f);
  rig.engine.Step(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(value);
  EXPECT_FALSE(rig.ui->_CountingParent->ActiveSelf());
}

TEST(GamePlay_UI_Manager, FirstTurnOffersOnlyTheDueWordInTheCentreWithoutHint) {
  MatchRig rig;
  Offer({0, 1, 0}, 1);
  rig.engine.Step(0.01f);
  EXPECT_EQ(OfferedIndices(rig), (std::vector<int>{0}));
  EXPECT_EQ(rig.ui->_Stage_Buttons[0]->GetObject()->Parent(), rig.ui->_CenterButton);
  EXPECT_EQ(rig.ui->_HintParent->LocalScale(), Vec3::Zero());
  EXPECT_EQ(rig.ui->_Stage1_Button_Text->GetText(), "1 Machli");

  Offer({0, 2, 0}, 3);
  rig.engine.Step(0.01f);
  EXPECT_EQ(OfferedIndices(rig), (std::vector<int>{0, 2}));
  EXPECT_EQ(rig.ui->_Stage1_Button_Text->GetText(), "3 Machli");
  EXPECT_EQ(rig.ui->_HintParent->LocalScale(), Vec3::One());
  Object* slotOfDue = rig.ui->_Stage_Buttons[0]->GetObject()->Parent();
  Object* slotOfDecoy = rig.ui->_Stage_Buttons[2]->GetObject()->Parent();
  EXPECT_TRUE((slotOfDue == rig.ui->_ButtonParent1 && slotOfDecoy == rig.ui->_ButtonParent2) ||
              (slotOfDue == rig.ui->_ButtonParent2 && slotOfDecoy == rig.ui->_ButtonParent1));
}

TEST(GamePlay_UI_Manager, FiveFreeHintsThenARewardedRefillOfThreeIsUsedAtOnce) {
  MatchRig rig;
  FakeAds ads;
  FakeAnalytics analytics;
  Button* hint = rig.ButtonAt(rig.hud, "Panel/Hint");
  for (int turn = 0; turn < 5; ++turn) {
    Offer({1, 0, 1}, 2);
    EXPECT_EQ(rig.ui->_HintCountText->GetText(), std::to_string(5 - turn));
    ASSERT_TRUE(hint->Click());
    EXPECT_FALSE(hint->Click()) << "one hint per turn";
    rig.engine.Step(0.01f);
    EXPECT_EQ(OfferedIndices(rig), (std::vector<int>{1})) << "the decoy is gone";
  }
  EXPECT_EQ(rig.keys.Get_HintCount(), 0);
  EXPECT_TRUE(rig.ui->_HintAdParent->ActiveSelf());
  EXPECT_EQ(rig.ui->_HintCountText->GetText(), "");
  EXPECT_TRUE(ads.rewarded.empty());

  Offer({2, 1, 2}, 2);
  ASSERT_TRUE(hint->Click());
  EXPECT_EQ(ads.rewarded, (std::vector<std::string>{"Hint"}));
  EXPECT_EQ(rig.keys.Get_HintCount(), 2) << "the refill replaces the count and one is used";
  rig.engine.Step(0.01f);
  EXPECT_EQ(OfferedIndices(rig), (std::vector<int>{2}));
  EXPECT_TRUE(analytics.Heard("Custom Hint|Hint"));
  EXPECT_TRUE(analytics.Heard("PureCustom Custom|Hint_Number|3"));
  EXPECT_TRUE(analytics.Heard("PureCustom Custom|Hint_Number|5"));
}

// The match decides at its start whether the first-level tutorial hides the hint; remote values
// that land during the match, and the tutorial's flag stored at its second answer, leave the
// control as it was on every later turn of the match. The next match decides afresh.
TEST(GamePlay_UI_Manager, TheHintControlIsDecidedAtTheMatchStartNotWhenValuesArriveMidMatch) {
  struct Case {
    const char* name;
    std::optional<std::string> atStart;  // the remote switch when the match starts
    std::string later;                   // what arrives during the match
    bool hidden;
  };
  const Case cases[] = {
      {"the values arrive mid-match", std::nullopt, "1", false},
      {"the switch is on at the start", "1", "0", true},
      {"the switch is off at the start", "0", "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchRig rig;
    auto* remote = Object::Create("Remote")->AddComponent<ByteBrewRemoteConfig>();
    remote->Tutorial = c.atStart;
    rig.Seat({"A", "You"}, 1, false, 2);
    rig.Start();
    Offer({1, 0, 1}, 2);
    EXPECT_EQ(rig.ui->_HintParent->ActiveSelf(), !c.hidden);
    remote->Tutorial = c.later;
    remote->ValuesArrived.Completer()(true);
    for (Vec3 turn : {Vec3{2, 1, 2}, Vec3{0, 2, 0}}) {
      Offer(turn, 2);
      EXPECT_EQ(rig.ui->_HintParent->ActiveSelf(), !c.hidden);
      rig.ui->DecisionBtn(static_cast<int>(turn.x));
      EXPECT_EQ(rig.ui->_HintParent->ActiveSelf(), !c.hidden) << "after the answer";
    }
    rig.keys.Set_Tutorial(1);
    Offer({1, 0, 1}, 2);
    EXPECT_EQ(rig.ui->_HintParent->ActiveSelf(), !c.hidden) << "the tutorial done mid-match";
    rig.Start();
    Offer({1, 0, 1}, 2);
    EXPECT_TRUE(rig.ui->_HintParent->ActiveSelf()) << "the next match, its tutorial done";
  }
}

TEST(GamePlay_UI_Manager, WordButtonRaisesTheDecisionAndClosesThePanel) {
  MatchRig rig;
  std::vector<int> decisions;
  struct Hear {
    std::vector<int>* out;
    void Decision(int i) { out->push_back(i); }
  } hear{&decisions};
  Static_Events::Get().Chapak_Follow.Decision.Subscribe(&hear, &Hear::Decision);
  Offer({1, 0, 1}, 2);
  rig.engine.Step(0.01f);
  Button* decoy = rig.OfferedWords()[0];
  ASSERT_NE(decoy, nullptr);
  EXPECT_TRUE(decoy->Click());
  EXPECT_FALSE(decoy->Click()) << "the closed panel takes no second press";
  Static_Events::Get().Chapak_Follow.Decision.Unsubscribe(&hear, &Hear::Decision);
  EXPECT_EQ(decisions, (std::vector<int>{0}));
  EXPECT_FALSE(rig.ui->_Dialogue->ActiveSelf());
}

}  // namespace
