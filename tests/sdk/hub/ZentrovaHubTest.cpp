#include <fstream>
#include <memory>

#include "engine/MemoryPrefs.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "sdk/analytics/FirebaseManager.h"
#include "support/ZentrovaTestFixture.h"
#include "support/ScratchDir.h"

namespace {
const char* kNotInitialized = "Zentrova: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!";
}

TEST_F(ZentrovaTest, LoggingOffWritesTheNoticeOnceAndTheVersionRegardless) {
  Zentrova* hub = MakeHub(/*enableLogs=*/false);
  Frames(3);
  hub->log("anything");
  hub->log("more");

  int prefixed = 0;
  // Searching backwards from position 0 is a starts-with test, and each match adds 1. The total of
  // 1 is the notice itself: neither logged text came through, and the version line carries no
  // prefix.
  for (auto& line : logs.Debugs()) prefixed += line.rfind("Zentrova: ", 0) == 0;
  EXPECT_EQ(Count("Zentrova: All Logs are Disabled"), 1);
  EXPECT_EQ(prefixed, 1);
  EXPECT_EQ(Count("SDK VERSION: Zentrovix_2_6"), 1);
  EXPECT_FALSE(hub->logOnce);
}

TEST_F(ZentrovaTest, LoggingOnPrefixesEveryLine) {
  Zentrova* hub = MakeHub();
  hub->log("hello");
  EXPECT_EQ(Count("Zentrova: hello"), 1);
  EXPECT_EQ(Count("Zentrova: All Logs are Disabled"), 0);
}

// The switches are set to the opposite of what the first run leaves behind, for example 9 against
// the expected review level 3, so a reset that did not happen would show.
TEST_F(ZentrovaTest, FirstRunResetsSwitchesAndInitialises) {
  Zentrova* hub = MakeHub();
  hub->ShowMultipleOpenAds = true;
  hub->EnableForceUpdate = true;
  hub->isTestModeEnabled = false;
  hub->UserReviewLevelNo = 9;
  hub->isBannerCollapseable = true;  // not reset
  Frames(1);

  EXPECT_FALSE(hub->ShowMultipleOpenAds);
  EXPECT_FALSE(hub->EnableForceUpdate);
  EXPECT_TRUE(hub->isTestModeEnabled);
  EXPECT_EQ(hub->UserReviewLevelNo, 3);
  EXPECT_TRUE(hub->isBannerCollapseable);
  EXPECT_EQ(hub->currentActiveSceneName, "Splash");
  EXPECT_TRUE(hub->value);
  EXPECT_TRUE(hub->runOnce);
  EXPECT_TRUE(hub->isSDKInitialized());
  EXPECT_TRUE(hub->SDKInitCallSent);
  EXPECT_EQ(app.SleepTimeout(), Application::kNeverSleep);
  EXPECT_TRUE(logs.Contains("Zentrova: App Update is Disabled."));
  // A first run begun by the frame makes no static Android call here; the next test gets quality
  // control started by calling init itself.
  EXPECT_TRUE(android.StaticCalls().empty());
}

// No frame is stepped before init, so the first run has not yet touched the switch set here. The
// exact list of one create followed by one start also shows that the second init call added
// nothing.
TEST_F(ZentrovaTest, QualityControlStartsOnlyWhenInitCalledBeforeTheFirstRun) {
  Zentrova* hub = MakeHub();
  hub->EnableQualityControl = true;
  hub->EnableForceUpdate = false;
  hub->initZentrova(AdmobAdPosition::Bottom, MaxBannerPosition::BottomCenter);
  hub->initZentrova(AdmobAdPosition::Bottom, MaxBannerPosition::BottomCenter);  // runs once
  EXPECT_EQ(android.StaticCalls(), (std::vector<std::string>{"QualityControl.create", "QualityControl.start"}));
  EXPECT_TRUE(logs.Contains("Zentrova: QC Started"));
}

// removeAds just raises a request. The next frame stores the key, updates the state, hides both
// kinds of banner and lowers the request again, so callers in the same frame still see the ads as
// present.
TEST_F(ZentrovaTest, RemoveAdsTakesEffectInTheNextFrameAndPersists) {
  auto* banners = MakeManager<FakeMaxBanners>();
  Zentrova* hub = MakeHub();
  Frames(1);

  hub->removeAds();
  EXPECT_FALSE(hub->areAdsRemoved());
  EXPECT_FALSE(Prefs::Current().HasKey("RemoveAds"));
  EXPECT_EQ(banners->hides, 0);

  Frames(1);
  EXPECT_EQ(Prefs::Current().GetInt("RemoveAds"), 1);
  EXPECT_TRUE(hub->areAdsRemoved());
  EXPECT_TRUE(hub->_areAdsRemoved);
  EXPECT_EQ(banners->hides, 1);
  EXPECT_EQ(banners->bigHides, 1);
  EXPECT_FALSE(hub->pleaseRemoveAds);

  // The next run of the app starts with the same store.
  auto store = std::make_unique<MemoryPrefs>();
  // The value has to be written before the store is moved into the options, because the local
  // pointer is empty after that.
  store->SetInt("RemoveAds", Prefs::Current().GetInt("RemoveAds"));
  Engine::Options options;
  options.prefs = std::move(store);
  Engine nextRun(std::move(options));
  Zentrova* next = MakeHub();
  // This single frame is the new hub's first run, by the end of which the stored 1 has become its
  // removed state.
  nextRun.Step(1.0f / 60);
  EXPECT_TRUE(next->_areAdsRemoved);
  EXPECT_TRUE(next->areAdsRemoved());
}

// Each call is made on a hub that has not stepped a frame. It must write one error, request a quit
// and reach no ad manager; the two interstitial calls must also return false.
TEST_F(ZentrovaTest, ShowOperationsBeforeInitialisationLogAndQuit) {
  struct Case {
    const char* name;
    std::function<void(Zentrova&)> call;
  };
  const Case cases[] = {
      {"showBigBanner", [](Zentrova& h) { h.showBigBanner("p", AdmobAdPosition::Bottom, MaxBannerPosition::BottomCenter); }},
      {"ShowInterestitial", [](Zentrova& h) { EXPECT_FALSE(h.ShowInterestitial("p", nullptr)); }},
      {"ShowInterestitial_", [](Zentrova& h) { EXPECT_FALSE(h.ShowInterestitial_("p", nullptr)); }},
      {"showRVInter", [](Zentrova& h) { h.showRVInter("p", nullptr, nullptr); }},
      {"showRewardedVideoAds", [](Zentrova& h) { h.showRewardedVideoAds("p", nullptr, nullptr); }},
  };
  auto* interstitials = MakeManager<FakeInterstitials>();
  auto* rewarded = MakeManager<FakeRewarded>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ApplicationStandIn quitter;
    Engine run;
    run.Context().application = &quitter;
    Zentrova* hub = MakeHub(/*enableLogs=*/false);  // logging off: the stop is still written
    logs.lines.clear();
    c.call(*hub);
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{kNotInitialized});
    EXPECT_EQ(quitter.QuitRequests(), 1);
    EXPECT_TRUE(run.QuitRequested());
  }
  EXPECT_EQ(interstitials->shows, 0);
  EXPECT_EQ(rewarded->shows, 0);
}

TEST_F(ZentrovaTest, ShowBannerBeforeInitialisationReachesTheBannerManager) {
  auto* banners = MakeManager<FakeMaxBanners>();
  Zentrova* hub = MakeHub();
  Frames(2);  // the first run and the consent update: ads may be requested
  // Consent already allows ads, so this isolates the initialised flag: unlike the show calls in
  // the test above, a banner request goes through without it and does not quit the app.
  hub->AdsSDKInitialized = false;
  hub->ShowBanner("Start", AdmobAdSize::Banner(), AdmobAdPosition::Bottom, MaxBannerPosition::BottomCenter, true, false);
  EXPECT_EQ(banners->shows, 1);
  EXPECT_EQ(hub->Placeholder_Banner, "Start");
  EXPECT_TRUE(hub->_collapseableBanner);
  EXPECT_FALSE(hub->_adaptiveBanner);
  EXPECT_EQ(app.QuitRequests(), 0);
}

TEST_F(ZentrovaTest, RewardedInterstitialOnMaxIsServedAsRewardedVideo) {
  auto* rewarded = MakeManager<FakeRewarded>();
  Zentrova* hub = MakeHub();
  Frames(2);
  // The request ends at the rewarded video manager, and the placeholder is recorded under both
  // names, its own and the rewarded video's.
  hub->showRVInter("Bonus", [] {}, nullptr);
  EXPECT_EQ(rewarded->shows, 1);
  EXPECT_EQ(hub->Placeholder_RVInter, "Bonus");
  EXPECT_EQ(hub->Placeholder_RV, "Bonus");
}

// No ad manager is created here. After initialisation a missing manager means a refusal and a log
// line, not the quit that a call before initialisation causes.
TEST_F(ZentrovaTest, MissingManagersRefuseWithALogLine) {
  Zentrova* hub = MakeHub();
  Frames(2);
  EXPECT_FALSE(hub->ShowInterestitial("Win", nullptr));
  EXPECT_FALSE(hub->isInterestitialAvailable());
  EXPECT_FALSE(hub->isRewardedVideoAvailable());
  hub->showRewardedVideoAds("Hint", nullptr, nullptr);
  EXPECT_TRUE(logs.Contains("InterestitialsManager is missing"));
  EXPECT_TRUE(logs.Contains("RVManager is missing"));
  EXPECT_EQ(app.QuitRequests(), 0);
}

TEST_F(ZentrovaTest, OneHubIsRegisteredAndASecondOneStaysInert) {
  Zentrova* first = MakeHub();
  Zentrova* second = MakeHub();
  EXPECT_EQ(Zentrova::Instance(), first);
  EXPECT_TRUE(first->GetObject()->IsPersistent());
  Frames(1);
  // The second hub has not done its first run, and the single consent request below confirms that
  // just one of the two started up.
  EXPECT_FALSE(second->value);
  EXPECT_EQ(consent.UpdateRequests(), 1);

  Object::Destroy(first->GetObject());
  // With the registered hub gone, the waiting one has taken its place by the end of this frame.
  Frames(1);
  EXPECT_EQ(Zentrova::Instance(), second);
}

TEST_F(ZentrovaTest, SceneTrackingFollowsTheActiveScene) {
  SceneManager::Register("Loader", [] {});
  SceneManager::Register("GamePlay", [] {});
  Zentrova* hub = MakeHub();
  Frames(1);
  EXPECT_EQ(hub->currentActiveSceneName, "Splash");
  SceneManager::LoadScene("Loader");
  // No frame is stepped between the load and this check, so the name must already have changed
  // when LoadScene returns.
  EXPECT_EQ(hub->currentActiveSceneName, "Loader");
  SceneManager::LoadScene("GamePlay");
  Frames(1);
  EXPECT_EQ(hub->currentActiveSceneName, "GamePlay");

  hub->GetObject()->SetActive(false);  // unsubscribes
  SceneManager::LoadScene("Loader");
  // The active scene is now Loader; the old name is the expected result, since an inactive hub no
  // longer follows scene changes.
  EXPECT_EQ(hub->currentActiveSceneName, "GamePlay");
}

// Consent outcomes: every way consent gathering ends asks for the analytics service, and the
// next frame starts it (the session is counted) only when the consent service says ads may be
// requested, from this launch's answer or, after a failure, from what the device kept.
TEST_F(ZentrovaTest, ConsentOutcomesStartAnalyticsOnlyWhenAdsMayBeRequested) {
  using Region = ConsentStandIn::Region;
  using Choice = ConsentStandIn::Choice;
  struct Case {
    const char* name;
    const char* stored;  // the status an earlier launch left on the device, or nullptr
    Region region;
    Choice choice;
    bool updateFails;
    std::string formError;
    bool starts;
    const char* logged;  // a line the outcome writes, or nullptr
  };
  // The choice is often set against the expected result. "no consent needed" has Decline yet must
  // start, and "form error" has Accept yet must not, so a choice consulted at the wrong time would
  // fail the row.
  const Case cases[] = {
      {"update fails on a fresh install", nullptr, Region::Eea, Choice::Accept, true, "", false,
       "Zentrova: Error in OnConsentInfoUpdated offline"},
      {"update fails, consent obtained earlier", "obtained", Region::Eea, Choice::Accept, true, "", true,
       "Zentrova: Error in OnConsentInfoUpdated offline"},
      {"update fails, declined earlier", "required", Region::Eea, Choice::Accept, true, "", false, nullptr},
      {"update fails, none needed earlier", "not required", Region::Other, Choice::Accept, true, "", true, nullptr},
      {"no consent needed", nullptr, Region::Other, Choice::Decline, false, "", true, "consent: form not required"},
      {"form accepted", nullptr, Region::Eea, Choice::Accept, false, "", true, "consent: form dismissed: accepted"},
      {"form declined", nullptr, Region::Eea, Choice::Decline, false, "", false, "consent: form dismissed: declined"},
      {"form error", nullptr, Region::Eea, Choice::Accept, false, "form broke", false, "form broke"},
      {"consent obtained earlier, no form", "obtained", Region::Eea, Choice::Decline, false, "", true,
       "consent: form not required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string file = ConsentStandIn::StateFileFor(dir.path.string());
    // Without a stored status no file is written, which stands for a fresh install. The temporary
    // stream closes at the end of the statement, so the contents are on disk before the service is
    // built.
    if (c.stored)
      std::ofstream(file) << R"({"consentStatus": ")" << c.stored << R"(", "privacyOptions": "required"})";
    ConsentStandIn::Script script;
    script.region = c.region;
    script.choice = c.choice;
    script.updateFails = c.updateFails;
    script.updateMessage = "offline";
    script.formError = c.formError;
    script.updateFrames = 2;
    script.formFrames = 3;
    ConsentStandIn service(script, file);
    // A new engine for each case: the session count is expected to be 0 again even after a case
    // that raised it to 1.
    Engine run;
    run.Context().consent = &service;
    logs.lines.clear();
    Zentrova* hub = MakeHub();
    hub->isChildDirected = true;
    int frames = 0;
    // Stops in the very frame that raises the flag, so the next step is the one that serves it.
    // Two update frames and three form frames fit well within 20, and the cap keeps a lost answer
    // from looping forever.
    while (!hub->StartFirebaseInitialization && frames < 20) {
      run.Step(1.0f / 60);
      ++frames;
    }
    ASSERT_TRUE(hub->StartFirebaseInitialization);
    EXPECT_TRUE(hub->isSDKInitialized());
    // Follows from isChildDirected, which is set before the first step because the consent request
    // goes out during the run that follows.
    EXPECT_TRUE(service.LastUnderAgeTag());
    if (c.logged) {
      EXPECT_TRUE(logs.Contains(c.logged));
    }
    // Served in the next frame, not in the one that set the flag.
    EXPECT_EQ(FirebaseManager::Instance().SDKsessionNumber, 0);
    run.Step(1.0f / 60);
    EXPECT_FALSE(hub->StartFirebaseInitialization);
    EXPECT_EQ(hub->canRequestAds(), c.starts);
    EXPECT_EQ(FirebaseManager::Instance().SDKsessionNumber, c.starts ? 1 : 0);
    // The notice and the session count are opposites: a case that starts analytics must not log
    // it, and one that does not start must.
    EXPECT_EQ(logs.Contains("analytics and the ad networks are not started"), !c.starts);
  }
}
