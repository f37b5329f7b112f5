/*
 * Plays the first-match tutorial and its simpler relatives against a match HUD. TutorialRig stores
 * the flag and the remote switch, creates the pointer hand, seats the players and starts the
 * match; Offer() then raises one turn with two words. The tests follow where the hand sits, which
 * words can be pressed, what is reported and when the stored flag becomes 1. Whether a match is
 * guided is settled when it starts, so values set before StartMatch() count and later ones don't.
 * The last two tests cover the plain pointer and the guide page's sound without that rig.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/RectTransform.h"
#include "progression/tutorials/First_Level_Tutorial_Manager.h"
#include "progression/flow/FlowTemplates.h"
#include "progression/tutorials/Guide_Info_Panel.h"
#include "progression/tutorials/Tutorial_Manager.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "support/MatchRig.h"

namespace {

// Hears AnalyticsEvents.TutorialComplete as "name|stage" lines.
struct TutorialEvents {
  std::vector<std::string> lines;
  TutorialEvents() {
    Static_Events::Get().AnalyticsEvents.TutorialComplete.Subscribe(this, &TutorialEvents::Heard);
  }
  // Static_Events is global, so the listener has to be removed before this object goes away.
  ~TutorialEvents() {
    Static_Events::Get().AnalyticsEvents.TutorialComplete.Unsubscribe(this, &TutorialEvents::Heard);
  }
  TutorialEvents(const TutorialEvents&) = delete;
  TutorialEvents& operator=(const TutorialEvents&) = delete;
  void Heard(const std::string& name, const std::string& stage) { lines.push_back(name + "|" + stage); }
};

// A match HUD with the tutorial next to it, and the match started unless `startMatch` is false;
// `remoteTutorial` is the remote switch's text (none: no remote values component at all).
struct TutorialRig {
  // Declared first and so destroyed last: it holds the engine in which the objects behind the
  // pointers below are created.
  MatchRig rig;
  ByteBrewRemoteConfig* remote = nullptr;
  First_Level_Tutorial_Manager* tutorial = nullptr;
  Object* hand = nullptr;

  // `remoteTutorial` has three states: no value creates no component, an empty string creates one
  // whose switch stays unset, and other text sets the switch.
  TutorialRig(std::optional<std::string> remoteTutorial, int storedTutorial, bool startMatch = true) {
    if (remoteTutorial) {
      remote = Object::Create("Remote")->AddComponent<ByteBrewRemoteConfig>();
      if (!remoteTutorial->empty()) remote->Tutorial = *remoteTutorial;
    }
    // The flag is stored before the tutorial exists and before the first step, so the tutorial
    // can't see an older value in its first run.
    rig.keys.Set_Tutorial(storedTutorial);
    Object* root = Instantiate(FlowTemplates::TutorialHand(&rig.gs));
    tutorial = root->GetComponent<First_Level_Tutorial_Manager>();
    hand = tutorial->_Hand->GetObject();
    rig.engine.Step(0.01f);
    rig.Seat({"A", "You"}, 1, false, 2);
    if (startMatch) StartMatch();
  }

  void StartMatch() {
    rig.Start();
    rig.engine.Step(0.01f);
  }

  // The first two numbers of `index` are the offered words, and in the guided turns the first and
  // third both name the right one: {1, 0, 1} offers words 1 and 0 with 1 as the answer. The step
  // lets the HUD and the tutorial react before a test looks.
  void Offer(Vec3 index, int number) {
    Static_Events::Get().GamePlay_UI.ShowDecisionDialogue.Raise(index, number);
    rig.engine.Step(0.01f);
  }
  // Goes through the buttons in order, so the result is ascending whatever order the words were
  // offered in: {2, 1, 2} reads as 1, 2.
  std::vector<int> Pressable() const {
    std::vector<int> out;
    const auto offered = rig.OfferedWords();
    for (std::size_t i = 0; i < offered.size(); ++i)
      if (offered[i]) out.push_back(static_cast<int>(i));
    return out;
  }
  Button* Word(int i) const { return rig.ui->_Stage_Buttons[static_cast<std::size_t>(i)]; }
};

TEST(First_Level_Tutorial_Manager, GuidesTwoAnswersThenStoresTheFlagAndGivesTheButtonsBack) {
  TutorialRig t("1", 0);
  TutorialEvents events;
  EXPECT_TRUE(t.hand->ActiveSelf());
  // Before the first turn the hand waits on word 0. Each guided turn then moves it under the
  // button of the right word.
  EXPECT_EQ(t.hand->Parent(), t.Word(0)->GetObject());

  t.Offer({1, 0, 1}, 2);
  EXPECT_EQ(t.Pressable(), (std::vector<int>{1})) << "only the right word can be pressed";
  EXPECT_EQ(t.hand->Parent(), t.Word(1)->GetObject());
  EXPECT_EQ(t.tutorial->_Hand->anchoredPosition, (Vec2{322, -25}));
  EXPECT_TRUE(t.hand->ActiveInHierarchy());
  EXPECT_FALSE(t.tutorial->_TwoTimesText->ActiveSelf()) << "not on the first guided turn";
  // A blocked word refuses the click, so the player can't answer wrongly while being guided.
  EXPECT_FALSE(t.Word(0)->Click());
  ASSERT_TRUE(t.Word(1)->Click());
  // The stage counts guided answers from 0, so two answers report 0 and then 1. The flag is stored
  // with the second.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"Tutorial1|0"}));
  EXPECT_EQ(t.rig.keys.Get_Tutorial(), 0) << "one answer does not finish the tutorial";

  t.Offer({2, 1, 2}, 2);
  EXPECT_EQ(t.Pressable(), (std::vector<int>{2}));
  EXPECT_EQ(t.hand->Parent(), t.Word(2)->GetObject());
  EXPECT_TRUE(t.tutorial->_TwoTimesText->ActiveSelf()) << "shown from the second guided turn";
  ASSERT_TRUE(t.Word(2)->Click());
  EXPECT_EQ(events.lines, (std::vector<std::string>{"Tutorial1|0", "Tutorial1|1"}));
  EXPECT_EQ(t.rig.keys.Get_Tutorial(), 1);
  EXPECT_FALSE(t.hand->ActiveSelf());
  EXPECT_FALSE(t.tutorial->_TwoTimesText->ActiveSelf());
  // Word 0 was blocked in the first guided turn, so finishing has to give back all three buttons
  // and not just the last one pressed.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.Word(i)->Interactable()) << "word " << i;

  t.Offer({0, 2, 0}, 3);
  EXPECT_EQ(t.Pressable(), (std::vector<int>{0, 2})) << "after the tutorial both words are offered";
  ASSERT_TRUE(t.Word(2)->Click());
  EXPECT_EQ(events.lines.size(), 2u) << "no report after the tutorial";
  EXPECT_FALSE(t.hand->ActiveSelf());
}

// The pointer's own control dismisses it mid-guidance: the tutorial is stored as done without a
// report, and the next turn offers both words with no pointer.
TEST(First_Level_Tutorial_Manager, TheSkipControlOnThePointerEndsTheGuidance) {
  TutorialRig t("1", 0);
  TutorialEvents events;
  t.Offer({1, 0, 1}, 2);
  ASSERT_EQ(t.Pressable(), (std::vector<int>{1}));
  Button* skip = t.hand->Find("Skip")->GetComponent<Button>();
  ASSERT_TRUE(skip->Click());
  EXPECT_EQ(t.rig.keys.Get_Tutorial(), 1);
  EXPECT_FALSE(t.hand->ActiveSelf());
  // The second word comes back within the same turn, without waiting for the next offer.
  EXPECT_EQ(t.Pressable(), (std::vector<int>{0, 1}));

  t.Offer({2, 1, 2}, 2);
  EXPECT_EQ(t.Pressable(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(t.hand->ActiveSelf());
  EXPECT_FALSE(t.tutorial->_TwoTimesText->ActiveSelf());
  ASSERT_TRUE(t.Word(2)->Click());
  EXPECT_TRUE(events.lines.empty());
}

TEST(First_Level_Tutorial_Manager, StaysOffUnlessTheSwitchIsOnAndTheFlagPending) {
  struct Case {
    const char* name;
    std::optional<std::string> remote;
    int stored;
  };
  const Case cases[] = {
      {"no remote values", std::nullopt, 0},
      {"remote switch unset", std::string(), 0},
      {"remote switch 0", "0", 0},
      {"remote switch 2", "2", 0},
      {"already done", "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialRig t(c.remote, c.stored);
    TutorialEvents events;
    EXPECT_FALSE(t.hand->ActiveSelf());
    t.Offer({1, 0, 1}, 2);
    EXPECT_EQ(t.Pressable(), (std::vector<int>{0, 1}));
    // Word 0 and then word 1 are pressed, two answers in total. In a guided match that many would
    // finish the tutorial, so silence here shows that it never began.
    ASSERT_TRUE(t.Word(0)->Click());
    t.Offer({1, 0, 1}, 2);
    ASSERT_TRUE(t.Word(1)->Click());
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(t.hand->ActiveSelf());
    EXPECT_FALSE(t.tutorial->_TwoTimesText->ActiveSelf());
    EXPECT_EQ(t.rig.keys.Get_Tutorial(), c.stored);
  }
}

// The match decides when it starts: a switch that turns on during the match guides nothing
// before the next one; one that turns on in the scene before the match starts guides it.
TEST(First_Level_Tutorial_Manager, TheMatchDecidesAtItsStartWhetherItIsGuided) {
  {
    // The inner block destroys this rig before the second one is built, so two engines never exist
    // at once.
    TutorialRig t("", 0);
    t.remote->Tutorial = "1";
    t.Offer({1, 0, 1}, 2);
    EXPECT_EQ(t.Pressable(), (std::vector<int>{0, 1})) << "the values came after the match started";
    EXPECT_FALSE(t.hand->ActiveSelf());
  }
  TutorialRig t("", 0, false);
  EXPECT_FALSE(t.hand->ActiveSelf()) << "no pointer before a match";
  t.remote->Tutorial = "1";
  t.StartMatch();
  t.Offer({1, 0, 1}, 2);
  EXPECT_EQ(t.Pressable(), (std::vector<int>{1}));
  // The decision made at the start holds for the whole match, so the next turn still offers only
  // the right word.
  t.remote->Tutorial = "0";
  t.Offer({2, 1, 2}, 2);
  EXPECT_EQ(t.Pressable(), (std::vector<int>{2})) << "still guided when the switch turns off mid-match";
}

TEST(Tutorial_Manager, ShowsThePointerWhilePendingAndHandOffMarksTheTutorialDone) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    MatchRig rig;
    rig.keys.Set_Tutorial(stored);
    Object* root = Object::Create("Tutorial");
    Object* hand = Object::Create("Hand", root);
    // Starts hidden, so a visible hand after the first step can only be the manager's doing.
    hand->SetActive(false);
    auto* manager = root->AddComponent<Tutorial_Manager>();
    manager->_GameSetting = &rig.gs;
    manager->_Hand = hand->AddComponent<RectTransform>();
    // The manager's fields are filled in before this step, because its first run needs them to
    // read the flag and show the hand.
    rig.engine.Step(0.01f);
    EXPECT_EQ(hand->ActiveSelf(), stored == 0);

    // Called in both starting states: it stores the flag when it was pending and changes nothing
    // when the tutorial was already done.
    manager->HandOff();
    EXPECT_EQ(rig.keys.Get_Tutorial(), 1) << "done even without a guided answer";
    EXPECT_FALSE(hand->ActiveSelf());
  }
}

TEST(Guide_Info_Panel, PlaySoundDoesNotRestartAPlayingSound) {
  MatchRig rig;
  Object* guide = Instantiate(FlowTemplates::GuidePages(&rig.gs, 2, AudioClip::Make("info", 2.0)));
  guide->SetActive(true);
  auto* panel = guide->Find("Info")->GetComponent<Guide_Info_Panel>();
  Button* sound = rig.ButtonAt(guide, "Info/Sound");
  ASSERT_TRUE(sound->Click());
  // A quarter of the 2 s clip. A restart by the second tap would bring the playback time back to
  // 0.
  rig.engine.Step(0.5f);
  ASSERT_TRUE(sound->Click());
  EXPECT_NEAR(panel->_AudioSource->PlaybackTime(), 0.5, 1e-6) << "the second tap did not restart it";
  // Takes the total to 2.5 s, past the end of the clip, so the third tap finds the source idle and
  // may play again.
  rig.engine.Step(2.0f);
  EXPECT_FALSE(panel->_AudioSource->IsPlaying());
  ASSERT_TRUE(sound->Click());
  EXPECT_TRUE(panel->_AudioSource->IsPlaying()) << "a finished sound plays again";
}

}  // namespace
