/*
 * Checks what the AppsFlyer, ByteBrew and Adjust trackers pass on and when they stay silent. A
 * call made before a tracker is initialised must leave `analytics` empty; after start-up, what was
 * sent is read back through Sent() and compared as JSON. AppsFlyer works through a component
 * placed in the scene with its keys filled in, while ByteBrew and Adjust are reached through
 * Instance() alone.
 */
#include <gtest/gtest.h>

#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "support/FirebaseTestFixture.h"
#include "sdk/analytics/Zentrova_Adjust.h"
#include "sdk/analytics/Zentrova_AppsFlyer.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"

class TrackerTest : public FirebaseTest {
protected:
  Zentrova_AppsFlyer* PlaceAppsFlyer() {
    auto* tracker = MakeManager<Zentrova_AppsFlyer>();
    tracker->AppsFlyerDevKey = "dev-key";
    tracker->ItunesID = "app-id";
    return tracker;
  }
};

TEST_F(TrackerTest, RevenueBeforeInitialisationOnlyLogs) {
  MakeHub();
  Zentrova_AppsFlyer* tracker = PlaceAppsFlyer();
  // The component is in the scene, but no frame has run, so it is not initialised yet. One log
  // line covers both reasons for refusing.
  tracker->trackMaxRevenue({"Vungle", "unit", "INTER", 0.5});
  EXPECT_TRUE(analytics.empty());
  EXPECT_TRUE(logs.Contains("Zentrova: Either AppsFlyer SDK is not Inited or AppsFlyer Zentrova Obj is Not Placed in Scene"));
}

TEST_F(TrackerTest, WithoutTheComponentInTheSceneEveryOperationOnlyLogs) {
  MakeHub();
  Zentrova_AppsFlyer& plain = Zentrova_AppsFlyer::Instance();
  EXPECT_FALSE(plain.ObjAddedToScene);
  plain.initAppsFlyer(true);
  EXPECT_TRUE(logs.Contains("Zentrova: AppsFlyer Obj is Not Added to Scene."));
  EXPECT_FALSE(appsFlyer.state().started);
}

TEST_F(TrackerTest, StartUpRunsAppsFlyerAndItsModulesInTestMode) {
  // The flag has to be served before StartSdk(), so that AppsFlyer and its modules come up with
  // debug and sandbox on.
  ServeRemoteConfig(R"({"SDKTestMode": true})");
  StartSdk();
  Zentrova_AppsFlyer* tracker = PlaceAppsFlyer();
  Frames(20);

  const auto& s = appsFlyer.state();
  EXPECT_TRUE(tracker->AppsFlyerInit_Sent);
  EXPECT_TRUE(s.started && s.debug && s.adRevenueStarted && s.adRevenueDebug && s.sandbox && s.connectorBuilt);
  EXPECT_TRUE(s.autoLogSubscriptions && s.autoLogInAppPurchases);
  EXPECT_EQ(s.devKey, "dev-key");
  EXPECT_EQ(s.uninstallToken, "standin-messaging-token");
  EXPECT_TRUE(logs.Contains("Zentrova: AppsFlyerOnRequestResponse status code 200"));

  // AdMob reports revenue in millionths of the currency unit: 1500000 / 1000000 gives the 1.5
  // expected below. The MAX amount is passed on unchanged, and its currency comes out as USD
  // although the input names none.
  tracker->trackAdmobRevenue({1500000, "EUR"});
  tracker->trackMaxRevenue({"Vungle", "unit-7", "REWARDED", 0.02});
  auto admob = Sent("appsflyer", "ad_revenue").at(0)["params"];
  EXPECT_EQ(admob.dump(), R"({"network":"Admob","mediation":"GoogleAdMob","revenue":1.5,"currency":"EUR"})");
  auto max = Sent("appsflyer", "ad_revenue").at(1)["params"];
  EXPECT_EQ(max.dump(), R"({"network":"Vungle","mediation":"ApplovinMax","revenue":0.02,"currency":"USD",)"
                        R"("ad_type":"REWARDED","ad_unit":"unit-7"})");
}

TEST_F(TrackerTest, ByteBrewCallsWaitForItsInitialisationAndUseFixedNames) {
  MakeHub();
  Zentrova_ByteBrew& tracker = Zentrova_ByteBrew::Instance();
  // Dropped, not queued: the progression list below holds two entries, not three, so
  // initialisation does not replay this call.
  tracker.levelStarted("Single", 3);
  EXPECT_TRUE(analytics.empty());

  tracker.initByteBrew();
  Frames(5);
  tracker.levelStarted("Single", 3);
  tracker.levelFailed("Online", 4);
  tracker.trackOpenAd("any-id", "Admob");
  tracker.trackInAppPurchase({1.99, "Coins", "USD"});
  auto progression = Sent("bytebrew", "progression");
  ASSERT_EQ(progression.size(), 2u);
  EXPECT_EQ(progression[0]["params"].dump(),
            R"({"status":"started","environment":"Single","stage":"LevelNo","value":"3"})");
  EXPECT_EQ(progression[1]["params"]["status"], "failed");
  EXPECT_EQ(Sent("bytebrew", "ad").at(0)["params"].dump(),
            R"({"type":"interstitial","location":"OpenAd","id":"any-id","provider":"Admob"})");
  auto purchase = Sent("bytebrew", "purchase").at(0)["params"];
  EXPECT_EQ(purchase["store"], "GooglePlay");
  EXPECT_EQ(purchase["item"], "Coins");
  // The category is sent as an empty string. A missing key would read as null and fail here.
  EXPECT_EQ(purchase["category"], "");
}

// Neither the analytics trace nor the event list may gain an entry, even for default-constructed
// revenue and purchase values.
TEST_F(TrackerTest, AdjustCallsNothing) {
  Zentrova_Adjust& adjust = Zentrova_Adjust::Instance();
  adjust.trackAdmobRevenue({1, "USD"});
  adjust.trackMaxRevenue({});
  adjust.trackInAppPurchase({});
  EXPECT_TRUE(analytics.empty());
  EXPECT_TRUE(events->List().empty());
}
