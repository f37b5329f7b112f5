#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "bridge/Custom_Analytics.h"
#include "core/GameSetting.h"
#include "core/Static_Events.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "progression/save/GameKeys_Asset.h"
#include "support/FirebaseTestFixture.h"

namespace {
constexpr int kStartUpFrames = 20;
}

// A started SDK (Firebase ready, ByteBrew initialised) and the bridge on its own object, with
// the analytics trace cleared of the start-up events.
class Custom_AnalyticsTest : public FirebaseTest {
protected:
  Custom_AnalyticsTest() {
    setting._GameKeys = &keys;
    hub = StartSdk();
    Frames(kStartUpFrames);
    analytics.clear();
  }

  Custom_Analytics* MakeBridge() {
    Object* root = Instantiate([this](Object* parent) {
      Object* o = Object::Create("Custom_Analytics", parent);
      o->AddComponent<Custom_Analytics>()->_GameSetting = &setting;
      return o;
    });
    return root->GetComponent<Custom_Analytics>();
  }

  GameKeys_Asset keys;
  GameSetting setting;
  Zentrova* hub = nullptr;
};

struct EventCase {
  const char* name;
  std::function<void(Analytics_Events&)> raise;
  const char* byteBrewEvent;
  const char* byteBrewParams;  // JSON as the ByteBrew stand-in records it
  const char* firebaseEvent;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class Custom_AnalyticsEventTest : public Custom_AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(Custom_AnalyticsEventTest, SendsOneByteBrewEventThenOneFirebaseEvent) {
  const EventCase& c = GetParam();
  MakeBridge();
  c.raise(Static_Events::Get().AnalyticsEvents);

  ASSERT_EQ(analytics.size(), 2u);
  EXPECT_EQ(analytics[0]["service"], "bytebrew");
  EXPECT_EQ(analytics[0]["event"], c.byteBrewEvent);
  EXPECT_EQ(analytics[0]["params"].dump(), c.byteBrewParams);
  EXPECT_EQ(analytics[1]["service"], "firebase");
  EXPECT_EQ(analytics[1]["event"], c.firebaseEvent);
  EXPECT_EQ(analytics[1]["params"].dump(), "{}");
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, Custom_AnalyticsEventTest,
    ::testing::Values(
        EventCase{"Start", [](Analytics_Events& a) { a.Start.Raise(3); }, "progression",
                  R"({"status":"started","environment":"Levels","stage":"3"})", "Start_3"},
        EventCase{"Win", [](Analytics_Events& a) { a.Win.Raise(12); }, "progression",
                  R"({"status":"completed","environment":"Levels","stage":"12"})", "Win_12"},
        EventCase{"Lose", [](Analytics_Events& a) { a.Lose.Raise(7); }, "progression",
                  R"({"status":"failed","environment":"Levels","stage":"7"})", "Fail_7"},
        EventCase{"Custom", [](Analytics_Events& a) { a.Custom.Raise("Win_DoubleReward", "DoubleCurrency"); },
                  "RewardedAd", R"({"PowerUps":"DoubleCurrency"})", "Win_DoubleReward"},
        EventCase{"InstertialPlacement", [](Analytics_Events& a) { a.InstertialPlacement.Raise("EnemyPlayerOut3_1"); },
                  "InstertialAd", R"({"Placement":"EnemyPlayerOut3_1"})", "EnemyPlayerOut3_1"},
        EventCase{"MultiplayerStart", [](Analytics_Events& a) { a.Multiplayer_CustomLog.Raise("Start", ""); },
                  "Multiplayer", R"({"Start":""})", "Multiplayer_Start"},
        EventCase{"MultiplayerFail", [](Analytics_Events& a) { a.Multiplayer_CustomLog.Raise("Fail_", "4_2"); },
                  "Multiplayer", R"({"Fail_":"4_2"})", "Multiplayer_Fail_4_2"},
        EventCase{"CoinPurchase", [](Analytics_Events& a) { a.CoinPurchase.Raise("Character", "5"); }, "CoinPurchsed",
                  R"({"Character":"5"})", "Character5"},
        EventCase{"RVPurchase", [](Analytics_Events& a) { a.RVPurchase.Raise("Character", "8"); }, "RVPurchsed",
                  R"({"Character":"8"})", "Character8"},
        EventCase{"PureCustom", [](Analytics_Events& a) { a.PureCustom.Raise("Custom", "OpenPS", "Level"); }, "Custom",
                  R"({"OpenPS":"Level"})", "CustomOpenPSLevel"},
        EventCase{"PureCustomEmptyValue", [](Analytics_Events& a) { a.PureCustom.Raise("Custom", "Hint", ""); },
                  "Custom", R"({"Hint":""})", "CustomHint"},
        EventCase{"TutorialComplete", [](Analytics_Events& a) { a.TutorialComplete.Raise("Tutorial1", "0"); },
                  "progression", R"({"status":"completed","environment":"Tutorial1","stage":"0"})", "Tutorial10"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(Custom_AnalyticsTest, ByteBrewEventsStillGoOutWithFirebaseLoggingOff) {
  MakeBridge();
  hub->enableFirebaseLogs = false;
  Static_Events::Get().AnalyticsEvents.Win.Raise(4);
  Static_Events::Get().AnalyticsEvents.PureCustom.Raise("Custom", "Hint_Number", "2");
  EXPECT_EQ(Sent("bytebrew", "progression").size(), 1u);
  EXPECT_EQ(Sent("bytebrew", "Custom").size(), 1u);
  EXPECT_TRUE(Sent("firebase", "Win_4").empty());
  EXPECT_TRUE(Sent("firebase", "CustomHint_Number2").empty());
}

TEST_F(Custom_AnalyticsTest, CreationClearsTheOneShotStartUpFlagsAndKeepsTheBridgeAcrossLoads) {
  setting.PlayDirectLevelMode = true;
  setting.OpenCharacterSelectionWithMultiplayer = true;
  Custom_Analytics* bridge = MakeBridge();
  EXPECT_FALSE(setting.PlayDirectLevelMode);
  EXPECT_FALSE(setting.OpenCharacterSelectionWithMultiplayer);
  EXPECT_TRUE(bridge->GetObject()->IsPersistent());

  // Set again later (the next button), the flags survive: only creation clears them.
  setting.PlayDirectLevelMode = true;
  SceneManager::Register("GamePlay", [] {});
  SceneManager::LoadScene("GamePlay");
  EXPECT_TRUE(setting.PlayDirectLevelMode);
  Static_Events::Get().AnalyticsEvents.Start.Raise(1);
  EXPECT_EQ(Sent("firebase", "Start_1").size(), 1u);
}

struct RateUsCase {
  const char* name;
  int storedLevel;
  bool shown;
  const char* log;
};
void PrintTo(const RateUsCase& c, std::ostream* os) { *os << c.name; }

class Custom_AnalyticsRateUsTest : public Custom_AnalyticsTest, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(Custom_AnalyticsRateUsTest, AsksTheHubWithTheStoredLevelAndLogsNoEvent) {
  const RateUsCase& c = GetParam();
  review->EnableInAppReview = true;
  hub->UserReviewLevelNo = 5;
  hub->RateUsDialog = Object::Create("RateUsDialog");
  hub->RateUsDialog->SetActive(false);
  keys.Set_LevelNumber(c.storedLevel);
  MakeBridge();

  Static_Events::Get().AnalyticsEvents.RateUs.Raise();
  keys.Set_LevelNumber(c.storedLevel + 1);  // the win handler advances the level right after
  EXPECT_EQ(hub->RateUsDialog->ActiveSelf(), c.shown);
  EXPECT_TRUE(logs.Contains(c.log));
  EXPECT_TRUE(analytics.empty());
}

INSTANTIATE_TEST_SUITE_P(
    RateUs, Custom_AnalyticsRateUsTest,
    ::testing::Values(RateUsCase{"ReviewLevel", 5, true, "Zentrova: Level Matched.Trying to Show Rating Dialog"},
                      RateUsCase{"OtherLevel", 4, false, "Zentrova: Level Not Matched.Rating Dialog will not be shown."}),
    [](const ::testing::TestParamInfo<RateUsCase>& info) { return std::string(info.param.name); });
