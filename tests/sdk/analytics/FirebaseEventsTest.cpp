/*
 * Checks what each analytics call sends to Firebase and ByteBrew, down to the parameter names,
 * their order and the text used for absent values. The manager keeps the last reported level, and
 * later ad events carry it, so the order of calls within a test matters. The main fixture starts
 * the SDK and discards the events of start-up; the last test uses the plain fixture to log before
 * the service is ready.
 */
#include <gtest/gtest.h>

#include "support/FirebaseTestFixture.h"

namespace {
// Enough frames for Firebase to report ready; logging before that is refused.
constexpr int kStartUpFrames = 20;
}

class FirebaseEventsTest : public FirebaseTest {
protected:
  FirebaseEventsTest() {
    hub = StartSdk();
    Frames(kStartUpFrames);
    // Drops what start-up sent, so the tests can count their own events.
    analytics.clear();
  }
  // Member initialisers run before the constructor body, so this is bound before StartSdk() is
  // called.
  FirebaseManager& manager = FirebaseManager::Instance();
  Zentrova* hub = nullptr;
};

TEST_F(FirebaseEventsTest, CustomLogsSwitchedOffStillReachByteBrew) {
  hub->enableFirebaseLogs = false;
  hub->logEvent("Opened");
  EXPECT_TRUE(Sent("firebase", "Opened").empty());
  EXPECT_EQ(Sent("bytebrew", "Opened").size(), 1u);
  EXPECT_TRUE(logs.Contains("Zentrova: Firebase Custom Logs are Disabled. No Custom event will be logged."));
}

TEST_F(FirebaseEventsTest, GameEventsGoToFirebaseOnly) {
  // Called on the manager and not on the hub, whose logEvent also reaches ByteBrew.
  manager.logEvent("LevelUp", /*progression=*/true);
  EXPECT_EQ(Sent("firebase", "LevelUp").size(), 1u);
  EXPECT_TRUE(Sent("bytebrew", "LevelUp").empty());
  EXPECT_TRUE(logs.Contains("Zentrova: FBEvent Loged: LevelUp"));
}

TEST_F(FirebaseEventsTest, EmptyTextParameterIsDroppedForFirebaseOnly) {
  manager.logEventWithStringValueParameter("Pick", "Character", "");
  EXPECT_EQ(Sent("firebase", "Pick").at(0)["params"], nlohmann::ordered_json::object());
  EXPECT_EQ(Sent("bytebrew", "Pick").at(0)["params"]["Character"], "");
}

TEST_F(FirebaseEventsTest, AdEventsCarryTheLevelContext) {
  // No level has been reported yet, so the event carries -1 and "Default". A null value turns
  // Revenue into the text "N.A" in place of a number.
  manager.logAdmobData(AdStatus::AdClick, AdFormats::Banner, "Menu", nullptr);
  auto before = Sent("firebase", "AdClick").at(0)["params"];
  EXPECT_EQ(before["LevelNo"], -1);
  EXPECT_EQ(before["LevelType"], "Default");
  EXPECT_EQ(before["Revenue"], "N.A");

  manager.logLevelProgression(LevelStatus::LevelFailed, LevelType::Boss, 7, LevelFailReason::OutOfTime);
  auto level = Sent("firebase", "LevelFailed").at(0)["params"];
  // Comparing the dumped text fixes the order of the keys too.
  EXPECT_EQ(level.dump(), R"({"LevelType":"Boss","LevelNo":7,"LevelFailReason":"OutOfTime"})");

  MaxAdInfo info{"Vungle", "max-inter", "INTER", 0.25};
  // The level and type reported above, 7 and Boss, have to turn up here without being passed in.
  manager.logMaxAdData(AdStatus::AdImpression, AdFormats::Interestitial, "Next", &info);
  EXPECT_EQ(Sent("firebase", "AdImpression").at(0)["params"].dump(),
            R"({"Placeholder":"Next","LevelNo":7,"AdSource":"Vungle","AdPlatform":"Max","AdUnitName":"max-inter",)"
            R"("Currency":"USD","Revenue":0.25,"LevelType":"Boss","AdFormat":"Interestitial"})");
}

TEST_F(FirebaseEventsTest, AdmobPaidRevenueAndMaxRequestPlaceholder) {
  // The amount is in millionths of the currency unit: 1234567 / 1000000 = 1.234567.
  AdValue paid{1234567, "EUR"};
  manager.logAdmobData(AdStatus::AdPaid, AdFormats::RewardedVideo, "Revive", &paid);
  auto params = Sent("firebase", "AdPaid").at(0)["params"];
  EXPECT_NEAR(params["Revenue"].get<double>(), 1.234567, 1e-6);
  EXPECT_EQ(params["Currency"], "EUR");
  EXPECT_EQ(params["AdSource"], "N.A");
  EXPECT_EQ(params["AdUnitName"], "N.A");

  // A request has no ad info yet, so null is accepted for this status; the placeholder passed in
  // is replaced by "N.A".
  manager.logMaxAdData(AdStatus::AdRequest, AdFormats::Banner, "Menu", nullptr);
  EXPECT_EQ(Sent("firebase", "AdRequest").at(0)["params"]["Placeholder"], "N.A");
  EXPECT_TRUE(logs.Contains("Zentrova: Max Request Data Log Successful"));

  // With any other status, null info means the event is dropped and an error line is logged.
  manager.logMaxAdData(AdStatus::AdClick, AdFormats::Banner, "Menu", nullptr);
  EXPECT_TRUE(Sent("firebase", "AdClick").empty());
  EXPECT_TRUE(logs.Contains("Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check Integration."));
}

TEST_F(FirebaseEventsTest, PurchaseEvent) {
  // The purchase event takes its placeholder from the hub, not from an argument.
  hub->Placeholder_inAppPurchase = "Shop";
  manager.logPurchaseData({2.99, "No Ads", "USD"});
  EXPECT_EQ(Sent("firebase", "InAppPurchased").at(0)["params"].dump(),
            R"({"LevelNo":-1,"Placeholder":"Shop","Price":2.99,"Title":"No Ads","Currency":"USD"})");
}

TEST_F(FirebaseTest, EventsBeforeTheServiceIsReadyAreRefusedButRecordTheLevel) {
  MakeHub();
  FirebaseManager& manager = FirebaseManager::Instance();
  // Only the hub exists at this point and no frame has run, so the service cannot be ready.
  manager.logEvent("Early", true);
  manager.logLevelProgression(LevelStatus::LevelStart, LevelType::Classic, 3, LevelFailReason::NotApplicable);
  EXPECT_TRUE(analytics.empty());
  // The level is kept although its event was refused, so later ad events will carry the right one.
  EXPECT_EQ(manager.currentLevelNumber, 3);
  EXPECT_TRUE(logs.Contains("Zentrova: Firebase is not Ready to use for Analytics."));
  EXPECT_TRUE(logs.Contains("Zentrova: Firebase has issues cannot log Event."));
}
