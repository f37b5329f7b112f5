/*
 * Checks how the level manager turns a stored level number into a seated table and a started
 * match, and how the next button leads back to GamePlay. ProgressionRig builds the scene, and the
 * tests raise events on Static_Events the way the game does. BusEar, FakeAnalytics and FakeAds
 * collect what comes out. Stored keys, remote values and the seed have to be in place before
 * CreateLevel is raised, as the seating depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "support/FakeAds.h"
#include "support/FakeAnalytics.h"
#include "progression/ProgressionRig.h"

namespace {

// One row: the stored level, then the expected number of seated characters, the count limit and
// the round text.
struct LevelCase {
  int stored;
  int seated;
  int limit;
  const char* round;
};

class LevelData : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelData, StoredLevelPicksItsDataAndPastTheLastReusesTheLast) {
  const LevelCase c = GetParam();
  ProgressionRig rig;
  // The ear must exist before the event is raised, since the start and the texts are sent while
  // the event is handled.
  BusEar ear;
  FakeAnalytics analytics;
  rig.keys.Set_LevelNumber(c.stored);
  rig.Load();

  Static_Events::Get().LevelManagerEvents.CreateLevel.Raise();

  EXPECT_EQ(rig.gs.TotalCountLimit, c.limit);
  EXPECT_EQ(rig.level->_LevelData.PlayerCount, c.seated);
  ASSERT_EQ(rig.level->list.size(), static_cast<std::size_t>(c.seated));
  ASSERT_EQ(ear.started.size(), 1u);
  // The list sent with the start has to be the manager's own, in the same seat order.
  EXPECT_EQ(ear.started[0], rig.level->list);
  EXPECT_EQ(ear.roundTexts, (std::vector<std::string>{c.round}));
  EXPECT_EQ(ear.scores, (std::vector<int>{0}));
  EXPECT_EQ(ear.levelStarts, (std::vector<int>{c.stored})) << "the level number keeps counting";
  EXPECT_EQ(rig.level->_Level, c.stored);
  EXPECT_FALSE(analytics.Heard("Multiplayer Start|"));
}

// Stored level 7 has no row of its own and takes the third: 5 seated, limit 4, "Round 1/4". The
// reported level is still 7.
INSTANTIATE_TEST_SUITE_P(Level_Manager, LevelData,
                         ::testing::Values(LevelCase{1, 3, 2, "Round 1/2"},
                                           LevelCase{2, 4, 3, "Round 1/3"},
                                           LevelCase{3, 5, 4, "Round 1/4"},
                                           LevelCase{7, 5, 4, "Round 1/4"}));

TEST(Level_Manager, PlacesTheTableAtTheOriginAndSeatsOnTheLayoutOfTheTableSize) {
  ProgressionRig rig;
  rig.Load();
  Static_Events::Get().LevelManagerEvents.CreateLevel.Raise();

  ASSERT_EQ(rig.level->list.size(), 3u);
  // The three steps up go from the character to its seat, then to the group of seats for this
  // table size, then to the table.
  Object* table = rig.level->list[0]->GetObject()->Parent()->Parent()->Parent();
  ASSERT_EQ(table->Name(), "Table");
  EXPECT_EQ(table->Parent(), nullptr);
  EXPECT_EQ(table->Position(), Vec3::Zero());
  EXPECT_EQ(table->LossyScale(), Vec3::One());
  EXPECT_NEAR(table->EulerAngles().y, 0, 1e-3);
  for (std::size_t i = 0; i < 3; ++i) {
    Object* character = rig.level->list[i]->GetObject();
    EXPECT_EQ(character->Parent()->Name(), "Seat" + std::to_string(i));
    EXPECT_EQ(character->Parent()->Parent()->Name(), "Seats3");
    EXPECT_EQ(character->LocalPosition(), Vec3::Zero());
    EXPECT_EQ(character->LocalScale(), Vec3::One());
    EXPECT_FLOAT_EQ(rig.level->list[i]->Get_Accuracy(), 1.0f)
        << "single-player opponents never miss at random";
  }
}

// Replays the draws of CreateLevel on the same seed: both name lists, then the character order
// (tutorial flag 0, no remote switch: one shuffle).
std::vector<Character_Asset*> ExpectedOrder(ProgressionRig& rig, std::uint64_t seed) {
  // The two name shuffles work on copies and their results are dropped. They are here to use up
  // the same draws as CreateLevel, without which the character shuffle would start elsewhere in
  // the sequence.
  rig.engine.Rng().Seed(seed);
  std::vector<std::string> male = rig.cc._MaleNames, female = rig.cc._FemaleNames;
  Character_Container_Asset::Shuffle(male);
  Character_Container_Asset::Shuffle(female);
  std::vector<Character_Asset*> order = rig.cc.Characters();
  Character_Container_Asset::Shuffle(order);
  return order;
}

TEST(Level_Manager, PlayerLeftOutByTheShuffleSitsLastAfterTheFirstTwo) {
  for (std::uint64_t seed = 1; seed < 300; ++seed) {
    ProgressionRig rig;
    rig.keys.Set_CharacterSelected(5);
    rig.Load();
    std::vector<Character_Asset*> W = ExpectedOrder(rig, seed);
    const auto at = std::find_if(W.begin(), W.end(), [](auto* a) { return a->Id == 5; }) - W.begin();
    // A position below 3 means the shuffle already gave the player one of the three seats, so this
    // seed does not show the replacement.
    if (at < 3) continue;

    // ExpectedOrder has moved the generator on, so CreateLevel needs the seed again to make the
    // same draws.
    rig.engine.Rng().Seed(seed);
    Static_Events::Get().LevelManagerEvents.CreateLevel.Raise();
    EXPECT_EQ(ProgressionRig::Ids(rig.level->list), (std::vector<int>{W[0]->Id, W[1]->Id, 5}));
    EXPECT_TRUE(rig.level->list[2]->IsPlayer());
    EXPECT_FALSE(rig.level->list[0]->IsPlayer() || rig.level->list[1]->IsPlayer());
    return;
  }
  FAIL() << "no seed left the player out";
}

TEST(Level_Manager, ThePlayerIsSeatedOnceWhateverTheShuffle) {
  for (std::uint64_t seed = 1; seed < 25; ++seed) {
    ProgressionRig rig(seed, 8);
    rig.keys.Set_Tutorial(1);
    rig.keys.Set_CharacterSelected(8);
    rig.Load();
    Static_Events::Get().LevelManagerEvents.CreateLevel.Raise();
    const CharacterList& seated = rig.level->list;
    ASSERT_EQ(seated.size(), 3u);
    // The mark and the Id are counted separately, so the player seated twice and a second
    // character marked as player would both be caught.
    EXPECT_EQ(std::count_if(seated.begin(), seated.end(), [](auto* c) { return c->IsPlayer(); }), 1);
    auto isSelected = [](auto* c) { return c->Get_CharacterData()->Id == 8; };
    EXPECT_EQ(std::count_if(seated.begin(), seated.end(), isSelected), 1) << "seed " << seed;
  }
}

TEST(Level_Manager, PendingTutorialSwitchedOnRemotelyGetsTheFixedTable) {
  for (std::uint64_t seed : {1u, 5u, 42u}) {
    ProgressionRig rig(seed);
    Object* remote = Object::Create("Remote");
    remote->AddComponent<ByteBrewRemoteConfig>()->Tutorial = "1";
    // Load builds the scene anew, so the remote object has to be kept across it for CreateLevel to
    // find the switch.
    Object::DontDestroyOnLoad(remote);
    rig.keys.Set_CharacterSelected(2);
    rig.Load();
    Static_Events::Get().LevelManagerEvents.CreateLevel.Raise();
    EXPECT_EQ(ProgressionRig::Ids(rig.level->list), (std::vector<int>{1, 2, 3})) << "seed " << seed;
    EXPECT_TRUE(rig.level->list[1]->IsPlayer());
  }
}

TEST(Level_Manager, ALayoutWithFewerSeatsThanThePlayerCountSeatsOnlyThose) {
  // The level asks for three characters, but the third layout has two seats, so the seat count
  // decides.
  ProgressionRig rig(1, 6, {{3, 2}}, {1, 2, 2});
  rig.keys.Set_CharacterSelected(4);
  rig.Load();
  Static_Events::Get().LevelManagerEvents.CreateLevel.Raise();
  ASSERT_EQ(rig.level->list.size(), 2u);
}

TEST(Level_Manager, OnlineCreateLevelSeatsAndResetsTheScoreWithoutRoundText) {
  ProgressionRig rig;
  BusEar ear;
  FakeAnalytics analytics;
  rig.Load();
  // Set after the load and before the event, because CreateLevel picks its online or single-player
  // reporting by this flag.
  rig.gs.IsMultiplayer = true;
  Static_Events::Get().LevelManagerEvents.CreateLevel.Raise();
  EXPECT_EQ(rig.level->list.size(), 3u);
  EXPECT_EQ(ear.scores, (std::vector<int>{0}));
  EXPECT_TRUE(ear.roundTexts.empty());
  EXPECT_TRUE(ear.levelStarts.empty());
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"Multiplayer Start|"}));
}

TEST(Level_Manager, PlayBtnStartsTheGivenTableAndReportsTheStoredLevel) {
  ProgressionRig rig;
  BusEar ear;
  rig.keys.Set_LevelNumber(4);
  rig.Load();
  // An empty list shows that PlayBtn passes on what it is given and does not seat a table of its
  // own.
  const CharacterList none;
  Static_Events::Get().LevelManagerEvents.PlayBtn.Raise(none);
  ASSERT_EQ(ear.started.size(), 1u);
  EXPECT_TRUE(ear.started[0].empty());
  EXPECT_EQ(ear.levelStarts, (std::vector<int>{4}));
  EXPECT_TRUE(ear.roundTexts.empty()) << "PlayBtn alone writes no round text";
}

class SelectedOutside : public ::testing::TestWithParam<int> {};

TEST_P(SelectedOutside, AStoredIdOutsideTheTableSeatsTheFirstCharacterAsThePlayer) {
  ProgressionRig rig;
  Object* remote = Object::Create("Remote");
  remote->AddComponent<ByteBrewRemoteConfig>()->Tutorial = "1";  // container order
  Object::DontDestroyOnLoad(remote);
  rig.keys.Set_CharacterSelected(GetParam());
  rig.Load();
  // Opened just before the event, so errors logged during the load are not counted.
  LogCapture log;
  Static_Events::Get().LevelManagerEvents.CreateLevel.Raise();
  EXPECT_EQ(ProgressionRig::Ids(rig.level->list), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(rig.level->list[0]->IsPlayer());
  EXPECT_TRUE(rig.cc.ById(1).MyPlayer);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Id " + std::to_string(GetParam()) + " is outside"), std::string::npos)
      << log.Errors()[0];
}

// 0 and -3 lie below the first Id, 7 and 99 above the last one.
INSTANTIATE_TEST_SUITE_P(Level_Manager, SelectedOutside, ::testing::Values(0, -3, 7, 99));

// Which of the two request flags the click must leave set, by the mode of the match just played.
// One is set and the other stays clear.
struct NextCase {
  bool online;
  bool playDirect;
  bool openSelectionOnline;
};

class NextButton : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextButton, SetsTheRequestFlagAsksForTheInterstitialAndReloadsGamePlay) {
  const NextCase c = GetParam();
  ProgressionRig rig;
  FakeAds ads;
  rig.Load();
  rig.gs.IsMultiplayer = c.online;
  Static_Events::Get().WinEvents.Win.Raise(0);
  // The win screen needs a few frames to open before its button accepts a click; the assertion on
  // Click depends on this.
  rig.engine.Run(0.2, 0.05f);
  Button* next = rig.winScreen->Find("Dialogue/Next")->GetComponent<Button>();
  // Read after the win, so a change of level made by the win itself is not blamed on the button.
  const int level = rig.keys.Get_LevelNumber();
  ads.interstitials.clear();

  ASSERT_TRUE(next->Click());

  // No frame runs after the click, so the flags are seen as they were left for the new scene.
  EXPECT_EQ(rig.gs.PlayDirectLevelMode, c.playDirect);
  EXPECT_EQ(rig.gs.OpenCharacterSelectionWithMultiplayer, c.openSelectionOnline);
  EXPECT_EQ(ads.interstitials, (std::vector<std::string>{"Next"}));
  // One build comes from Load and one from the click.
  EXPECT_EQ(rig.builds, 2) << "GamePlay is built again from scratch";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_EQ(rig.keys.Get_LevelNumber(), level) << "the next button does not change the level";
}

INSTANTIATE_TEST_SUITE_P(Level_Manager, NextButton,
                         ::testing::Values(NextCase{false, true, false}, NextCase{true, false, true}));

}  // namespace
