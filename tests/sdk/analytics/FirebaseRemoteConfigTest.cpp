/*
 * Follows Firebase start-up from the dependency check through fetch and activation to the values
 * the hub ends up with, and checks that ads and trackers start even when a step fails. Three
 * sources of values compete: the hub's first-run values, the registered defaults and the served
 * file; UserReviewLevelNo shows which one won, as 3, 5 or the served number. Tests script the
 * service before StartSdk(), then run frames until the chain has finished. The last two tests
 * cover the session counter, which is kept in the prefs store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/SqlitePrefs.h"
#include "support/FirebaseTestFixture.h"

namespace {
// Enough frames for the dependency check, the fetch and the activation to finish one after
// another.
constexpr int kStartUpFrames = 20;

// The ids from the hub's own set-up must survive unless test mode is on; any that test mode
// replaced would show here.
void ExpectEditorAdmobIds(const Zentrova& hub) {
  EXPECT_EQ(hub.AdmobBannerID, "editor-banner");
  EXPECT_EQ(hub.AdmobBigBannerID, "editor-big");
  EXPECT_EQ(hub.AdmobOpenAdID, "editor-open");
  EXPECT_EQ(hub.AdmobInterID, "editor-inter");
  EXPECT_EQ(hub.AdmobRVideoID, "editor-rv");
  EXPECT_EQ(hub.AdmobRVInterID, "editor-rvinter");
}
}  // namespace

TEST_F(FirebaseTest, FetchFailureAppliesTheRegisteredDefaultsAndStartsAds) {
  // Nothing is served in this test, so the fetch fails and the registered defaults are what
  // remains.
  Zentrova* hub = StartSdk();
  Frames(kStartUpFrames);

  EXPECT_EQ(firebase.Fetches(), 1);
  // Twelve hours in seconds, 43200.
  EXPECT_DOUBLE_EQ(firebase.LastCacheExpiration(), 12 * 3600.0);
  EXPECT_TRUE(FirebaseManager::Instance().isFirebaseOkToUse());
  EXPECT_FLOAT_EQ(hub->maxWaitToShowOpenAd, 7.0f);  // not the first run's 10
  EXPECT_EQ(hub->UserReviewLevelNo, 5);            // not the first run's 3
  EXPECT_FALSE(hub->isTestModeEnabled);            // the first run set it; the default clears it
  ExpectEditorAdmobIds(*hub);
  // Just one of the two managers may be told to start, the one chosen by the open-ads network
  // setting.
  EXPECT_TRUE(maxOpenAds->CallFromFirebase_StartOpenAdFuntionality);
  EXPECT_FALSE(admobOpenAds->CallFromFirebase_StartOpenAdFuntionality);
  EXPECT_EQ(byteBrew.InitializeRequests(), 1);
  EXPECT_TRUE(logs.Contains("Zentrova: Firebase is ready"));
  EXPECT_TRUE(logs.Contains("FirebaseFetchData:Complete: EnableLogs:True TestMode:False MoreBanner: False"));
  EXPECT_TRUE(logs.Contains(" maxWaitToShowOpenAd:7 EnableReview:False UserReviewLevelNo:5 "));
}

TEST_F(FirebaseTest, TestModeSwapsOnlyTheAdmobIds) {
  // A boolean may arrive as true or as the text "true". Keys that the file leaves out keep their
  // registered default.
  ServeRemoteConfig(R"({"SDKTestMode": true, "SDKisOpenAdsAdmob": "true", "UserReviewLevelNo": 4})");
  Zentrova* hub = StartSdk();
  Frames(kStartUpFrames);

  EXPECT_TRUE(hub->isTestModeEnabled);
  EXPECT_EQ(hub->UserReviewLevelNo, 4);
  EXPECT_EQ(hub->AdmobBannerID, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(hub->AdmobBigBannerID, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(hub->AdmobOpenAdID, "ca-app-pub-3940256099942544/9257395921");
  EXPECT_EQ(hub->AdmobInterID, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(hub->AdmobRVideoID, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(hub->AdmobRVInterID, "ca-app-pub-3940256099942544/5354046379");
  // Test mode must leave the MAX units as they were.
  EXPECT_EQ(hub->ApplovinBannerUnitID, "max-banner");
  EXPECT_EQ(hub->ApplovoinInterestitialUnitID, "max-inter");
  EXPECT_TRUE(admobOpenAds->CallFromFirebase_StartOpenAdFuntionality);
  EXPECT_FALSE(maxOpenAds->CallFromFirebase_StartOpenAdFuntionality);
}

// `file` is a std::string and not a literal, because one case builds its text at run time.
struct GarbageCase {
  const char* name;
  std::string file;
  const char* error;  // a fragment of the error line
};

// Combines the Firebase fixture with a parameter, as TEST_P needs both.
class GarbageRemoteConfigTest : public FirebaseTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageRemoteConfigTest, DefaultsApplyAndTheErrorLogSaysWhatWasWrong) {
  ServeRemoteConfig(GetParam().file);
  Zentrova* hub = StartSdk();
  Frames(kStartUpFrames);

  // The same results as after a failed fetch: whatever is wrong with the file, 7 and 5 come from
  // the defaults.
  EXPECT_FLOAT_EQ(hub->maxWaitToShowOpenAd, 7.0f);
  EXPECT_EQ(hub->UserReviewLevelNo, 5);
  EXPECT_FALSE(hub->isTestModeEnabled);
  ExpectEditorAdmobIds(*hub);
  EXPECT_TRUE(maxOpenAds->CallFromFirebase_StartOpenAdFuntionality);
  bool found = false;
  // One matching line is enough, since a file with several bad keys may log an error for each of
  // them.
  for (auto& line : logs.Errors()) found = found || line.find(GetParam().error) != std::string::npos;
  EXPECT_TRUE(found) << "no error line contains: " << GetParam().error;
}

// The files go from unreadable as a whole to readable with bad values. 99999999999 fits 64 bits
// but not 32, whose largest value is 2147483647, so only that key is refused; 1e999 is beyond a
// double, so the entire text fails to parse. The nested case opens 100000 arrays against a limit
// of 64, which has to end in an error and not in an exhausted stack.
INSTANTIATE_TEST_SUITE_P(
    Files, GarbageRemoteConfigTest,
    ::testing::Values(
        GarbageCase{"NotJson", "SDKTestMode = yes", "is not valid JSON"},
        GarbageCase{"Empty", "", "is not valid JSON (it is empty)"},
        GarbageCase{"NotAnObject", "[1, 2, 3]", "holds a JSON array, not an object"},
        GarbageCase{"WrongTypes", R"({"SDKTestMode": "maybe", "UserReviewLevelNo": "five", "SDKmaxWaitToShowOpenAd": 7.5})",
                    "'five' of key 'UserReviewLevelNo' does not read as a 64-bit integer"},
        GarbageCase{"HugeInteger", R"({"UserReviewLevelNo": 99999999999, "SDKmaxWaitToShowOpenAd": 1e300})",
                    "99999999999 of key 'UserReviewLevelNo' does not fit a 32-bit integer"},
        GarbageCase{"NumberOverflow", R"({"UserReviewLevelNo": 1e999})", "is not valid JSON"},
        GarbageCase{"NestedTooDeep", "{\"SDKTestMode\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                    "nests arrays and objects deeper than 64 levels"},
        GarbageCase{"NestedJunk", R"({"UserReviewLevelNo": {"a": [1, {"b": null}]}, "SDKTestMode": [true], "x": null})",
                    "key 'UserReviewLevelNo' holds a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirebaseTest, UnavailableDependenciesLeaveCallerDefaultsAndStillStartTrackersAndAds) {
  // Firebase cannot be used at all in this run, so nothing is fetched and no defaults are applied.
  firebase.script().dependencyStatus = DependencyStatus::UnavailableOther;
  Zentrova* hub = StartSdk();
  Frames(kStartUpFrames);

  FirebaseManager& manager = FirebaseManager::Instance();
  EXPECT_FALSE(manager.isFirebaseOkToUse());
  EXPECT_FALSE(hub->GetValuesFromFirebase);
  // While the service is not usable, the caller's own default comes back.
  EXPECT_EQ(manager.getRemoteLong("anything", 42), 42);
  // The first-run value stays, not the registered default of 5.
  EXPECT_EQ(hub->UserReviewLevelNo, 3);
  // Ads and trackers must not depend on Firebase, so this path has to start them as well.
  EXPECT_TRUE(maxOpenAds->CallFromFirebase_StartOpenAdFuntionality);
  EXPECT_EQ(byteBrew.InitializeRequests(), 1);
  EXPECT_EQ(logs.Errors().front(), "Could not resolve all Firebase dependencies: UnavailableOther");
}

TEST_F(FirebaseTest, ReadyServiceAnswersZeroForAKeyWithNoValue) {
  StartSdk();
  Frames(kStartUpFrames);
  // Once the service is ready, a key without a value reads as 0 and the caller's 42 is ignored.
  // Code that relies on its own fallback therefore has to register a default.
  EXPECT_EQ(FirebaseManager::Instance().getRemoteLong("NoSuchKey", 42), 0);
  EXPECT_TRUE(logs.Contains("Zentrova: Getting Remote Value for Key: NoSuchKey Value:0"));
}

TEST_F(FirebaseTest, WithoutFetchingDefaultsAreRegisteredButNothingIsApplied) {
  Zentrova* hub = StartSdk();
  // Set after StartSdk() but before any frame runs, which is early enough to stop the fetch.
  hub->GetValuesFromFirebase = false;
  Frames(kStartUpFrames);

  EXPECT_TRUE(FirebaseManager::Instance().isFirebaseOkToUse());
  EXPECT_EQ(firebase.Fetches(), 0);
  EXPECT_EQ(hub->UserReviewLevelNo, 3);
  // With no fetch there is no outcome to act on, so neither the ads nor the trackers are started.
  EXPECT_FALSE(maxOpenAds->CallFromFirebase_StartOpenAdFuntionality);
  EXPECT_EQ(byteBrew.InitializeRequests(), 0);
}

// An activation error must not leave the run without trackers and ads.
TEST_F(FirebaseTest, ActivationErrorStillAppliesTheActiveValuesAndStartsAds) {
  ServeRemoteConfig(R"({"UserReviewLevelNo": 9})");
  // The fetch itself succeeds, but the fetched values never become the active ones.
  firebase.script().activateFails = true;
  Zentrova* hub = StartSdk();
  Frames(kStartUpFrames);

  EXPECT_EQ(hub->UserReviewLevelNo, 5);  // the fetched 9 was never activated
  EXPECT_TRUE(maxOpenAds->CallFromFirebase_StartOpenAdFuntionality);
  EXPECT_TRUE(logs.Contains("Remote config activation failed"));
}

TEST_F(FirebaseTest, GameDefaultsAreRegisteredAndTheValuesCallbackRuns) {
  Zentrova* hub = StartSdk();
  int applied = 0;
  // Both callbacks are handed over before the first frame, as the defaults have to be registered
  // before the values are read.
  hub->setFirebaseRemoteFuntionsForGameLogic([](RemoteDefaults& d) { d.Add("GameKey", std::int32_t{11}); },
                                             [&applied] { ++applied; });
  Frames(kStartUpFrames);

  EXPECT_EQ(applied, 1);
  // 11 can come only from the registered default, since the fallback passed here is 0.
  EXPECT_EQ(FirebaseManager::Instance().getRemoteLong("GameKey", 0), 11);
  EXPECT_TRUE(logs.Contains("Zentrova: Custom Default Values Set."));
}

// Two runs of the app against one store file.
TEST(FirebaseSessionCounter, CountsOneSessionPerRunAcrossRuns) {
  // Declared outside the loop so that the store file outlives both runs.
  const ScratchDir dir;
  std::string path = (dir.path / "prefs.sqlite3").string();
  Log::SetQuiet(true);
  for (int run = 1; run <= 2; ++run) {
    ApplicationStandIn app;
    ConsentStandIn consent;
    FirebaseStandIn firebase;
    LogCapture logs;
    Engine::Options options;
    options.prefs = SqlitePrefs::Open(path);
    // Checked before the options are moved into the engine, as `options.prefs` is empty after
    // that.
    ASSERT_TRUE(options.prefs);
    Engine engine(std::move(options));
    engine.Context().application = &app;
    engine.Context().consent = &consent;
    engine.Context().firebase = &firebase;
    Zentrova* hub = Object::Create("Zentrova")->AddComponent<Zentrova>();
    hub->EnableLogs = true;
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);

    EXPECT_EQ(FirebaseManager::Instance().SDKsessionNumber, run);
    EXPECT_EQ(hub->getSessionNumber(), run);
    // The count must also be in the store, since that is all the next run can see.
    EXPECT_EQ(engine.Store().GetInt(FirebaseManager::kSessionNumberKey), run);
    EXPECT_TRUE(logs.Contains("Zentrova: User Session No is " + std::to_string(run)));
  }
  // The quiet setting is global, so it is reset for the tests that follow.
  Log::SetQuiet(false);
}

// The session count stops at its largest value: wrapping round would make every later session
// count as the first day.
TEST_F(FirebaseTest, SessionCountSaturatesInsteadOfWrapping) {
  // Stored before start-up, which reads the count and would add one to it. One more than
  // 2147483647 does not fit, so the value has to stay where it is, both in memory and in the
  // store.
  engine.Store().SetInt(FirebaseManager::kSessionNumberKey, std::numeric_limits<std::int32_t>::max());
  StartSdk();
  Frames(kStartUpFrames);
  EXPECT_EQ(FirebaseManager::Instance().SDKsessionNumber, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(engine.Store().GetInt(FirebaseManager::kSessionNumberKey), std::numeric_limits<std::int32_t>::max());
}
