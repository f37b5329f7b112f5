// GameKeys_Asset: defaults on an empty store, the version-stamp rule, composite keys, the remote
// hint default, and damaged progression text.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/save/Keys.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

namespace {

// The fixture gives each test a new engine. The keys object takes no store, yet its writes show up
// through `store`, so both work on the running engine's prefs. `engine` must stay the first member
// because `store` is bound to it during construction.
class GameKeys_AssetTest : public ::testing::Test {
protected:
  Engine engine;
  Prefs& store = engine.Store();
  GameKeys_Asset keys;

  // Optional step: a test that doesn't call it runs with no remote component at all. The pointer
  // is only borrowed, as the component lives on the object created here.
  ByteBrewRemoteConfig* AddRemote() {
    Object* object = Object::Create("ByteBrewRemoteConfig");
    Object::DontDestroyOnLoad(object);
    return object->AddComponent<ByteBrewRemoteConfig>();
  }
};

TEST_F(GameKeys_AssetTest, EmptyStoreDefaults) {
  EXPECT_EQ(keys.Get_LevelNumber(), 1);
  EXPECT_EQ(keys.Get_Currency(), 0);
  EXPECT_EQ(keys.Get_CharacterSelected(), 1);
  EXPECT_EQ(keys.Get_CharacterLock(1), 0);
  EXPECT_EQ(keys.Get_HightestScore(), 0);
  EXPECT_EQ(keys.Get_Tutorial(), 0);
  EXPECT_EQ(keys.Get_HintTutorial(), 0);
  EXPECT_EQ(keys.Get_GuideTutorial(), 0);
  // With no stored count and no remote component, the read ends at the built-in 5.
  EXPECT_EQ(keys.Get_HintCount(), 5);
  EXPECT_FALSE(keys.ProgressSaveData_HasKey());
  EXPECT_EQ(keys.GetProgressSaveData(), (Progression_Save_Data{0, 0}));
  EXPECT_FALSE(keys.HasKey_GameVersion(1));
  EXPECT_FALSE(keys.HasKey_GameVersion(2));
}

TEST_F(GameKeys_AssetTest, EachOperationUsesItsExactKey) {
  keys.Set_LevelNumber(4);
  keys.Set_Currency(-3);
  keys.Set_CharacterSelected(6);
  keys.Set_HightestScore(99);
  keys.Set_Tutorial(1);
  keys.Set_HintCount(0);
  keys.Set_HintTutorial(2);
  keys.Set_GuideTutorial(3);
  // The id is appended to the prefix, so 12 gives "CharacterLock12". The check on "CharacterLock1"
  // below makes sure that neither a cut-off id nor a shared prefix touches another character.
  keys.Set_CharacterLock(12, 1);
  keys.Set_GameVersion(7, 1);
  EXPECT_EQ(store.GetInt("Level"), 4);
  EXPECT_EQ(store.GetInt("Currency"), -3);
  EXPECT_EQ(store.GetInt("CharacterSelected"), 6);
  EXPECT_EQ(store.GetInt("HightestScore"), 99);
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
  // The fallback of -1 tells a stored 0 apart from a missing key, which would otherwise also read
  // as 0.
  EXPECT_EQ(store.GetInt("HintCount", -1), 0);
  EXPECT_EQ(store.GetInt("HintTutorial"), 2);
  EXPECT_EQ(store.GetInt("GuideTutorial"), 3);
  EXPECT_EQ(store.GetInt("CharacterLock12"), 1);
  EXPECT_FALSE(store.HasKey("CharacterLock1"));
  EXPECT_TRUE(keys.HasKey_GameVersion(7));
  EXPECT_TRUE(store.HasKey("GameVersion7"));

  store.SetInt("CharacterLock10", 5);
  EXPECT_EQ(keys.Get_CharacterLock(10), 5);
  EXPECT_EQ(keys.Get_CharacterLock(1), 0);
  EXPECT_EQ(keys.Get_HintCount(), 0);  // a stored 0 is not replaced by the default
}

// Without a "GameVersion2" stamp the reset clears the whole store, foreign keys included, and only
// then writes both stamps and the first character's lock. In the other order the wipe would take
// the stamps with it.
TEST_F(GameKeys_AssetTest, FirstResetStampsAndUnlocksTheFirstCharacter) {
  store.SetInt("SDKKey", 3);  // written by the SDK during the start-up scene
  keys.ResetData();
  EXPECT_FALSE(store.HasKey("SDKKey"));
  EXPECT_EQ(store.GetInt("GameVersion1"), 1);
  EXPECT_EQ(store.GetInt("GameVersion2"), 1);
  EXPECT_EQ(keys.Get_CharacterLock(1), 1);

  // Both stamps exist now, so the second reset has to leave the 40 coins and the third character's
  // lock alone.
  keys.Set_Currency(40);
  keys.Set_CharacterLock(3, 1);
  keys.ResetData();
  EXPECT_EQ(keys.Get_Currency(), 40);
  EXPECT_EQ(keys.Get_CharacterLock(3), 1);
}

TEST_F(GameKeys_AssetTest, EarlierLayoutIsWipedOnce) {
  // Stamp 1 without stamp 2 marks the earlier layout. It doesn't protect the data: 250 coins
  // become 0 and level 9 falls back to its default of 1.
  store.SetInt("GameVersion1", 1);
  keys.Set_Currency(250);
  keys.Set_CharacterLock(4, 1);
  keys.Set_LevelNumber(9);
  keys.ResetData();
  EXPECT_EQ(keys.Get_Currency(), 0);
  EXPECT_EQ(keys.Get_CharacterLock(4), 0);
  EXPECT_EQ(keys.Get_LevelNumber(), 1);
  EXPECT_TRUE(keys.HasKey_GameVersion(1));
  EXPECT_TRUE(keys.HasKey_GameVersion(2));
  EXPECT_EQ(keys.Get_CharacterLock(1), 1);
}

// Stamp 2 alone decides whether data survives. A missing stamp 1 is filled in with 1 and causes no
// wipe.
TEST_F(GameKeys_AssetTest, CurrentLayoutKeepsEverything) {
  store.SetInt("GameVersion2", 1);
  keys.Set_Currency(250);
  // Stored explicitly as locked, to show that a reset unlocks the first character even when it
  // keeps everything else.
  keys.Set_CharacterLock(1, 0);
  keys.Set_CharacterLock(4, 1);
  store.SetString("OtherKey", "kept");
  keys.ResetData();
  EXPECT_EQ(keys.Get_Currency(), 250);
  EXPECT_EQ(keys.Get_CharacterLock(4), 1);
  EXPECT_EQ(keys.Get_CharacterLock(1), 1);
  EXPECT_EQ(store.GetString("OtherKey"), "kept");
  EXPECT_EQ(store.GetInt("GameVersion1"), 1);
  EXPECT_EQ(store.GetInt("GameVersion2"), 1);

  store.SetInt("GameVersion1", 8);  // an existing stamp is left as it is
  keys.ResetData();
  EXPECT_EQ(store.GetInt("GameVersion1"), 8);
}

TEST_F(GameKeys_AssetTest, HintDefaultFollowsRemoteAtEachReadAndIsNeverStored) {
  ByteBrewRemoteConfig* remote = AddRemote();
  {
    // The capture is limited to this block, so its count of one debug line covers just the first
    // read.
    LogCapture log;
    EXPECT_EQ(keys.Get_HintCount(), 5);  // remote has not answered: its fallback
    EXPECT_EQ(log.Debugs().size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
  }
  remote->HintDefaultCount = "7";
  EXPECT_EQ(keys.Get_HintCount(), 7);
  remote->HintDefaultCount = "2";
  EXPECT_EQ(keys.Get_HintCount(), 2);
  EXPECT_FALSE(store.HasKey("HintCount"));

  keys.Set_HintCount(3);
  LogCapture log;
  remote->HintDefaultCount.reset();
  EXPECT_EQ(keys.Get_HintCount(), 3);
  EXPECT_TRUE(log.Errors().empty());  // a stored count never asks the remote value
}

// A remote or stored count below zero reads as no hints, never as a wrapped-round huge count.
TEST_F(GameKeys_AssetTest, HintCountsNeverGoBelowZero) {
  ByteBrewRemoteConfig* remote = AddRemote();
  LogCapture log;
  for (const char* text : {"-1", "-2147483648"}) {
    SCOPED_TRACE(text);
    remote->HintDefaultCount = text;
    remote->HintRewardedCount = text;
    EXPECT_EQ(keys.Get_HintCount(), 0);
    EXPECT_EQ(remote->GetHintRewardedCount(), 0);
  }
  EXPECT_TRUE(log.Contains("\"HintDefault\" value -2147483648 is below 0, which no count can be; using 0"));
  // Written as a subtraction because 2147483648 doesn't fit an int, so the lowest int can't be
  // spelled as a plain negated literal. The value goes straight into the store to get past the
  // setter's own clamp.
  store.SetInt("HintCount", -2147483647 - 1);
  EXPECT_EQ(keys.Get_HintCount(), 0);
  // The setter clamps too: -5 is stored as 0, and the fallback of 99 shows that the key was really
  // written.
  keys.Set_HintCount(-5);
  EXPECT_EQ(store.GetInt("HintCount", 99), 0);
}

// A value of the wrong type counts as no stored count. The text "4" is not parsed, and the read
// moves on to the remote 6.
TEST_F(GameKeys_AssetTest, HintCountStoredAsTextReadsAsTheDefault) {
  store.SetString("HintCount", "4");
  AddRemote()->HintDefaultCount = "6";
  EXPECT_EQ(keys.Get_HintCount(), 6);
}

TEST_F(GameKeys_AssetTest, ProgressionRecordIsCompactJson) {
  keys.SetProgressSaveData({2, 5});
  EXPECT_TRUE(keys.ProgressSaveData_HasKey());
  EXPECT_EQ(store.GetString("ProgressionSaveData"), R"({"EnvironmentNumber":2,"Members":5})");
  EXPECT_EQ(keys.GetProgressSaveData(), (Progression_Save_Data{2, 5}));
}

TEST_F(GameKeys_AssetTest, BrokenProgressionReadsAsZeroRecordWithAnError) {
  // Three kinds of damage: an object that is never closed, empty text, and valid JSON that is an
  // array instead of an object.
  for (const char* text : {"{\"EnvironmentNumber\":2", "", "[1,2]"}) {
    SCOPED_TRACE(text);
    store.SetString("ProgressionSaveData", text);
    // Created anew for each text, so exactly one error is expected per read and not one in total.
    LogCapture log;
    EXPECT_EQ(keys.GetProgressSaveData(), (Progression_Save_Data{0, 0}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"ProgressionSaveData\""), std::string::npos) << log.Errors()[0];
  }
  store.SetInt("ProgressionSaveData", 3);  // not text at all
  LogCapture log;
  EXPECT_EQ(keys.GetProgressSaveData(), (Progression_Save_Data{0, 0}));
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
