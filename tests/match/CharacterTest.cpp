#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/ParticleSystem.h"
#include "support/MatchRig.h"

namespace {

struct AccuracyCase {
  bool multiplayer;
  float before;
  float after;
};

class ReduceAccuracy : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(ReduceAccuracy, LowersOnlineOpponentsDownToHalf) {
  const AccuracyCase c = GetParam();
  MatchRig rig;
  rig.Seat({"Ravi"}, -1, c.multiplayer, 0);
  rig.seats[0]->Set_Accuracy(c.before);
  rig.seats[0]->ReduceAccuracy();
  EXPECT_FLOAT_EQ(rig.seats[0]->Get_Accuracy(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Character_Info, ReduceAccuracy,
                         ::testing::Values(AccuracyCase{false, 1.0f, 1.0f},
                                           AccuracyCase{true, 0.52f, 0.5f},
                                           AccuracyCase{true, 0.5f, 0.5f},
                                           AccuracyCase{true, 0.95f, 0.9f}));

TEST(Character_Info, SeatingShowsYouForThePlayerAndSetsAccuracyByMode) {
  MatchRig rig;
  rig.Seat({"Ravi", "Meena"}, 1, false, 1);
  EXPECT_EQ(rig.seats[1]->_Text->GetText(), "You");
  EXPECT_EQ(rig.seats[0]->_Text->GetText(), "Ravi");
  EXPECT_FLOAT_EQ(rig.seats[0]->Get_Accuracy(), 1.0f) << "single player: 1.0, not 0.95";
  EXPECT_NE(rig.seats[0]->cam, nullptr);
}

TEST(Character_Info, NameComesBackOneSecondAfterTheLatestWord) {
  MatchRig rig;
  rig.Seat({"Ravi"}, -1, false, 1);
  Character_Info* seat = rig.seats[0];
  seat->WriteDialogue("  Chapak");
  rig.Run(0.6);
  seat->WriteDialogue("  Pani  Mai  Gai");
  rig.Run(0.6);
  EXPECT_EQ(seat->_Text->GetText(), "  Pani  Mai  Gai");
  rig.Run(0.5);
  EXPECT_EQ(seat->_Text->GetText(), "Ravi");
}

TEST(Character_Info, ArrowStaysAtTheAnchorWithTheWorldRotation) {
  MatchRig rig;
  rig.Seat({"Ravi", "Meena"}, -1, false, 1);
  Object* arrow = rig.chapak->_Arrow;
  rig.seats[1]->SetArrow(arrow);
  EXPECT_EQ(arrow->Parent(), nullptr);
  EXPECT_TRUE(arrow->ActiveSelf());
  const Vec3 anchor = rig.seats[1]->ArowPosition->Position();
  EXPECT_NEAR((arrow->Position() - anchor).Length(), 0.0f, 1e-4f);
  EXPECT_TRUE(arrow->Rotation().ApproxEquals(Quat::Euler(-90, 0, 0)));
}

TEST(Character_Info, BlastKeepsPlayingWhereTheRemovedCharacterSat) {
  MatchRig rig;
  rig.Seat({"Ravi", "Meena"}, -1, false, 1);
  ParticleSystem* blast = rig.chapak->_Blast;
  Character_Info* seat = rig.seats[1];
  const Vec3 expected = seat->GetObject()->Position() + Vec3{0, 0.3f, 0};
  seat->SetBlast(blast);
  rig.Run(0.5);
  EXPECT_FALSE(seat->GetObject()->ActiveSelf());
  EXPECT_TRUE(blast->IsPlaying());
  EXPECT_NEAR((blast->GetObject()->Position() - expected).Length(), 0.0f, 1e-4f);
}

struct FailureCase {
  int due;
  int count;
  int said;
  const char* text;
};

class ComputerFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ComputerFailure, SaysTheWordAfterTheDueOneAndIsRemovedASecondAfterTheLine) {
  const FailureCase c = GetParam();
  MatchRig rig;
  rig.Seat({"Ravi", "Meena"}, -1, true, 0, /*countLines=*/3);
  Character_Info* seat = rig.seats[0];
  rig.chapak->_originalList = rig.seats;
  seat->Set_Accuracy(0.0f);
  seat->_Character_Sound_Handler->secondTime = true;
  int called = 0;
  std::vector<Character_Info*> removed;
  struct Hear {
    std::vector<Character_Info*>* out;
    void Remove(Character_Info* c) { out->push_back(c); }
  } hear{&removed};
  // Heard instead of the round engine, which would restart the chant.
  auto& channel = Static_Events::Get().Chapak_Follow.RemoveCharacter;
  channel.Unsubscribe(rig.chapak, &Chapak_Follow_Manager::RemoveCharacter);
  channel.Subscribe(&hear, &Hear::Remove);

  seat->_Character_Sound_Handler->Speak(c.due, c.due, c.count, [&](float) { ++called; }, 0.5f);
  const auto line = rig.Lines("speech").back();
  EXPECT_EQ(line["word"], c.said);
  EXPECT_EQ(line["text"], c.text);
  EXPECT_EQ(seat->_Text->GetText(), c.text);
  if (c.said == 0) {
    EXPECT_EQ(seat->_Character_Sound_Handler->_AudioSource->clip, rig.assets[0]->_Stage_1_Voices[2])
        << "past the recorded lines: the last one";
  }
  rig.Run(MatchRig::kLine + 0.9);
  EXPECT_TRUE(removed.empty());
  rig.Run(0.2);
  EXPECT_EQ(removed, (std::vector<Character_Info*>{seat}));
  EXPECT_EQ(called, 0) << "a failed line does not go on with the chant";
  channel.Unsubscribe(&hear, &Hear::Remove);
  channel.Subscribe(rig.chapak, &Chapak_Follow_Manager::RemoveCharacter);
}

INSTANTIATE_TEST_SUITE_P(Character_Sound_Handler, ComputerFailure,
                         ::testing::Values(FailureCase{2, 5, 0, "5  Machli"},
                                           FailureCase{0, 2, 1, "  Pani  Mai  Gai"},
                                           FailureCase{1, 2, 2, "  Chapak"}));

TEST(Character_Sound_Handler, PlayersRightWordScoresBeforeTheLineAndTheWrongOneIsStillSaid) {
  MatchRig rig;
  rig.Seat({"Me", "Ravi"}, 0, false, 1);
  rig.chapak->_originalList = rig.seats;
  Character_Sound_Handler* voice = rig.seats[0]->_Character_Sound_Handler;
  voice->Speak(1, 1, 2, nullptr, 0.5f);
  EXPECT_EQ(rig.chapak->score, 1);
  EXPECT_FALSE(voice->fail);
  rig.Run(1);
  voice->Speak(2, 0, 2, nullptr, 0.5f);
  EXPECT_EQ(rig.chapak->score, 1);
  EXPECT_TRUE(voice->fail);
  EXPECT_EQ(rig.Lines("speech").back()["text"], "  Chapak");
  EXPECT_EQ(rig.assets[0]->CorrectNumber, 2) << "the player's every turn counts";
  rig.Run(1);
  EXPECT_EQ(rig.gs.Mode, GameSetting::Mode_::Fail) << "the fail screen claimed the failure";
}

}  // namespace
