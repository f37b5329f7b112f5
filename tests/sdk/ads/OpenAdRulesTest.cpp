#include <gtest/gtest.h>

#include <type_traits>

#include "platform/Prefs.h"
#include "support/OpenAdsTestFixture.h"

// The rules both app-open managers share, run against each of them.
template <class M>
class OpenAdRulesTest : public OpenAdsTest {
protected:
  static constexpr bool kAdmob = std::is_same_v<M, AdmobOpenAds>;

  M* Manager() {
    if constexpr (kAdmob)
      return admobOpenAds;
    else
      return maxOpenAds;
  }
  AdsScenario::Format& Script() { return (kAdmob ? admob.script() : max.script())[AdKind::AppOpen]; }
  int Loads() const { return kAdmob ? admob.LoadRequests(AdKind::AppOpen) : max.LoadRequests(AdKind::AppOpen); }
  void Close() { kAdmob ? admob.CloseEarly() : max.CloseEarly(); }
  bool AdUp() const {
    return kAdmob ? admob.ShowingKind() == AdKind::AppOpen : max.ShowingKind() == AdKind::AppOpen;
  }

  // Booted with this manager chosen by the hub.
  M* Booted() {
    Boot();
    hub->isOpenAdsAdmob = kAdmob;
    return Manager();
  }
  // Booted, networks started with open ads off (no start-up ad), the splash left.
  M* Steady() {
    M* m = Booted();
    hub->EnableOpenAds = false;
    StartUp(m);
    hub->EnableOpenAds = true;
    EXPECT_EQ(Active(), "Loader");
    return m;
  }
  void ReturnToTheApp() {
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
  }
};

using Managers = ::testing::Types<AdmobOpenAds, MaxOpenAds>;
class ManagerNames {
public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, AdmobOpenAds> ? "Admob" : "Max";
  }
};
TYPED_TEST_SUITE(OpenAdRulesTest, Managers, ManagerNames);

TYPED_TEST(OpenAdRulesTest, StartUpAdShowsOverTheMenuAndOnlyItsCloseBackDatesThePacingTime) {
  auto* m = this->Booted();
  this->StartUp(m, 1);
  EXPECT_EQ(this->Active(), "Loader");  // the splash is left as the ad comes up
  ASSERT_TRUE(this->AdUp());
  EXPECT_TRUE(m->isShowingOpenAd);
  EXPECT_TRUE(this->hub->OpenAdBG->ActiveSelf());
  EXPECT_TRUE(m->openAdIsShownOnceOnStart);

  this->Close();
  this->Frames(1);
  EXPECT_FALSE(m->isShowingOpenAd);
  EXPECT_FALSE(this->hub->OpenAdBG->ActiveSelf());
  EXPECT_NEAR(Clock::Utc().SecondsSince(this->hub->lastAdShownTime), 20, 0.1);  // now minus adTimerInter
  EXPECT_TRUE(this->hub->canShowInterBecauseOfTimeCheck());

  // The reload one second after the close; the next close sets the pacing time to now.
  this->Seconds(1.5);
  ASSERT_TRUE(m->IsOpenAdAvailable());
  this->engine.Clocks().Advance(11);
  this->ReturnToTheApp();
  this->Seconds(0.5);
  ASSERT_TRUE(this->AdUp());
  EXPECT_EQ(this->hub->Placeholder_OpenAd, "OnResume");
  this->Close();
  this->Frames(1);
  EXPECT_NEAR(Clock::Utc().SecondsSince(this->hub->lastAdShownTime), 0, 0.1);
  EXPECT_FALSE(this->hub->canShowInterBecauseOfTimeCheck());
}

TYPED_TEST(OpenAdRulesTest, ReturnToTheAppAsksForAnAdOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    double secondsSinceLastAd;
    bool multiple, paused, fullScreenUp;
    bool asked;
  };
  const Case cases[] = {
      {"30 s after the last ad", 30, true, false, false, false},
      {"30.5 s after the last ad", 30.5, true, false, false, true},
      {"multiple open ads off", 60, false, false, false, false},
      {"open ads paused", 60, true, true, false, false},
      {"a paid full-screen ad up", 60, true, false, true, false},
  };
  auto* m = this->Booted();
  this->Script().loadDelay = 5;  // the loading case stays in the splash
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    this->hub->ShowMultipleOpenAds = c.multiple;
    this->hub->pauseOpenAds = c.paused;
    this->hub->AdShowingAtTheMoment = c.fullScreenUp;
    this->hub->lastAdShownTime = Clock::Utc().AddSeconds(-c.secondsSinceLastAd);
    m->flg_showOpenAd = false;
    m->checkForOpenAdsOnStateChanged(true);
    EXPECT_EQ(m->flg_showOpenAd, c.asked);
  }
  EXPECT_TRUE(this->logs.Contains("Zentrova: Cannot Show Open Ads on State Changed.True : False : True"));
  EXPECT_TRUE(this->logs.Contains("Zentrova: Pause OpenAds Value is:False & LastAdShow Time: 30.5"));
}

TYPED_TEST(OpenAdRulesTest, AnAdLoadedFourHoursAgoIsNotShownButReplaced) {
  auto* m = this->Steady();
  this->LoadOne(m);
  this->engine.Clocks().Advance(4 * 3600 - 1);
  EXPECT_TRUE(m->IsOpenAdAvailable());
  this->engine.Clocks().Advance(1);
  EXPECT_FALSE(m->IsOpenAdAvailable());
  auto loaded = [this] {
    int n = 0;
    for (const auto& line : this->lines)
      n += line["kind"] == "ad_event" && line["format"] == "app_open" && line["event"] == "loaded";
    return n;
  };
  const int loadedBefore = loaded();

  this->ReturnToTheApp();
  this->Seconds(0.5);
  EXPECT_FALSE(this->AdUp());
  EXPECT_TRUE(this->logs.Contains("Zentrova: Open Ad is not Available at the moment."));
  // The stale ad is replaced by a fresh load (MAX's is destroyed first), which the next
  // return shows.
  EXPECT_EQ(loaded(), loadedBefore + 1);
  EXPECT_TRUE(m->IsOpenAdAvailable());
  this->engine.Clocks().Advance(31);
  this->ReturnToTheApp();
  this->Seconds(0.5);
  EXPECT_TRUE(this->AdUp());
}

TYPED_TEST(OpenAdRulesTest, LateStartUpAdIsNotShownAutomaticallyButOnTheNextReturn) {
  auto* m = this->Booted();
  this->Script().loadDelay = 12;  // the splash waits 10 s
  this->StartUp(m, 10.5);
  EXPECT_EQ(this->Active(), "Loader");
  EXPECT_TRUE(this->logs.Contains("Zentrova: Scene Switched after Waiting for Ad. 10S"));
  this->Seconds(2);
  EXPECT_TRUE(m->IsOpenAdAvailable());
  EXPECT_FALSE(this->AdUp());
  EXPECT_FALSE(m->openAdIsShownOnceOnStart);

  this->engine.Clocks().Advance(31);
  this->ReturnToTheApp();
  this->Seconds(0.5);
  EXPECT_TRUE(this->AdUp());
}

TYPED_TEST(OpenAdRulesTest, WithoutMultipleOpenAdsNothingIsShownOnReturnNorReloaded) {
  auto* m = this->Booted();
  this->hub->ShowMultipleOpenAds = false;
  this->StartUp(m, 1);
  ASSERT_TRUE(this->AdUp());  // the start-up ad still shows
  this->Close();
  this->Seconds(3);
  EXPECT_EQ(this->Loads(), 1);
  this->engine.Clocks().Advance(60);
  this->ReturnToTheApp();
  this->Seconds(1);
  EXPECT_FALSE(this->AdUp());
  EXPECT_EQ(this->Loads(), 1);
}

TYPED_TEST(OpenAdRulesTest, StartUpGatesLeaveTheSplashAtOnceWithoutLoading) {
  struct Case {
    const char* name;
    int session, threshold;
    bool removed, enabled;
    int loads;
    const char* line;
  };
  const char* gated = "Zentrova: Either Ads Are Removed or Session No not matched for OpenAds.";
  const Case cases[] = {
      {"session 1 of threshold 3", 1, 3, false, true, 0, gated},
      {"session 2 of threshold 3", 2, 3, false, true, 0, gated},
      {"ads removed", 3, 0, true, true, 0, gated},
      {"open ads disabled", 1, 0, false, false, 0, "Zentrova: Open Ads are disabled. Cannot Show."},
      {"session 3 of threshold 3", 3, 3, false, true, 1, "Zentrova: Call sent to load OpenAds."},
  };
  auto* m = this->Booted();
  this->Script().loadDelay = 5;  // the loading case stays in the splash
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each start-up as in a fresh run that begins in the splash scene.
    SceneManager::LoadScene("Splash");
    this->logs.lines.clear();
    FirebaseManager::Instance().SDKsessionNumber = c.session;
    FirebaseManager::Instance().SDKSessionNumberToShowOpenAdFrom = c.threshold;
    Prefs::Current().SetInt(Zentrova::kRemoveAdsKey, c.removed ? 1 : 0);
    this->hub->EnableOpenAds = c.enabled;
    int loads = this->Loads();
    this->StartUp(m, 0.5);
    EXPECT_EQ(this->Loads() - loads, c.loads);
    EXPECT_TRUE(this->logs.Contains(c.line));
    EXPECT_EQ(this->Active(), c.loads ? "Splash" : "Loader");
  }
}

TYPED_TEST(OpenAdRulesTest, RemovedAdsAreNeitherLoadedNorShown) {
  auto* m = this->Steady();
  this->LoadOne(m);
  int loads = this->Loads();
  this->hub->_areAdsRemoved = true;
  m->LoadOpenAds();
  m->showOpenAds();
  this->Seconds(0.5);
  EXPECT_EQ(this->Loads(), loads);
  EXPECT_FALSE(this->AdUp());
  EXPECT_EQ(this->Count("Zentrova: Ads are removed. Returning."), 2);
}

TYPED_TEST(OpenAdRulesTest, BannersAreHiddenWhileTheAdIsUpAndComeBackAfter) {
  auto* m = this->Steady();
  auto* banners = this->template Beside<FakeMaxBanners>();
  this->LoadOne(m);
  this->hub->bannerBeingShown = true;
  this->hub->BigbannerBeingShown = true;
  this->hub->Placeholder_Banner = "Menu";
  m->flg_showOpenAd = true;
  this->Seconds(0.5);
  ASSERT_TRUE(this->AdUp());
  EXPECT_EQ(banners->hides, 1);
  EXPECT_EQ(banners->bigHides, 1);
  EXPECT_EQ(banners->shows + banners->bigShows, 0);
  EXPECT_TRUE(this->hub->OpenAdCheck_BannerBeingShown);
  EXPECT_TRUE(this->hub->OpenAdCheck_BigBannerBeingShown);

  this->Close();
  this->Frames(1);
  EXPECT_EQ(banners->shows, 1);
  EXPECT_EQ(banners->bigShows, 1);
  EXPECT_FALSE(this->hub->OpenAdCheck_BannerBeingShown);
  EXPECT_FALSE(this->hub->OpenAdCheck_BigBannerBeingShown);
  EXPECT_EQ(this->hub->Placeholder_Banner, "Menu");
}

TYPED_TEST(OpenAdRulesTest, FailureToPresentDropsTheBackdropAndLeavesTheSplash) {
  auto* m = this->Booted();
  this->Script().showFailRate = 1;
  this->Script().showFailMessage = "Ad was reused.";
  this->StartUp(m, 1);
  EXPECT_EQ(this->Active(), "Loader");
  EXPECT_FALSE(this->AdUp());
  EXPECT_FALSE(this->hub->OpenAdBG->ActiveSelf());
  EXPECT_FALSE(m->isShowingOpenAd);
  EXPECT_TRUE(this->logs.Contains("Zentrova: Failed to present the ad (reason: {0}) Ad was reused."));
}

// A show looks again once its 0.2 s delay is over: whatever full-screen ad came up meanwhile
// keeps the screen, and no app-open show call reaches the network; the ad stays for later.
TYPED_TEST(OpenAdRulesTest, AfterTheShowDelayItGivesWayToAnotherFullScreenAd) {
  enum class Meanwhile { Nothing, LoadingScreen, InterstitialShown, ShowCallPaused, PaidAdOnScreen, OtherAppOpenAd };
  struct Case {
    const char* name;
    Meanwhile meanwhile;
    const char* gaveWayTo;  // nullptr: nothing was in the way and the ad shows
  };
  const Case cases[] = {
      {"nothing in the way", Meanwhile::Nothing, nullptr},
      {"the game's ad-loading screen", Meanwhile::LoadingScreen, "the ad-loading screen of an interstitial"},
      {"an interstitial shown meanwhile", Meanwhile::InterstitialShown, "a full-screen ad on screen"},
      {"a show call on its way to the network", Meanwhile::ShowCallPaused,
       "a full-screen ad being shown (app-open ads are paused)"},
      {"a paid rewarded video on screen", Meanwhile::PaidAdOnScreen, "a full-screen ad on screen"},
      {"the other network's app-open ad on screen", Meanwhile::OtherAppOpenAd, "an app-open ad on screen"},
  };
  auto* m = this->Steady();
  const auto shows = [this] {
    int n = 0;
    for (const auto& line : this->lines)
      n += line["kind"] == "ad" && line["op"] == "show" && line["format"] == "app_open";
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!m->IsOpenAdAvailable()) this->LoadOne(m);
    this->inters->loadInterestitials();
    this->Seconds(0.3);
    const int before = shows();
    this->logs.lines.clear();
    m->showOpenAds();
    this->Frames(1);
    switch (c.meanwhile) {
      case Meanwhile::Nothing: break;
      case Meanwhile::LoadingScreen: this->hub->AdLoadingScreenUp = true; break;
      case Meanwhile::InterstitialShown: ASSERT_TRUE(this->hub->ShowInterestitial_("Win", nullptr)); break;
      case Meanwhile::ShowCallPaused: this->hub->pauseOpenAdsTemporarily(); break;
      case Meanwhile::PaidAdOnScreen: this->hub->AdShowingAtTheMoment = true; break;
      case Meanwhile::OtherAppOpenAd:
        (this->kAdmob ? this->maxOpenAds->isShowingOpenAd : this->admobOpenAds->isShowingOpenAd) = true;
        break;
    }
    this->Seconds(0.3);
    EXPECT_EQ(shows() - before, c.gaveWayTo ? 0 : 1);
    EXPECT_EQ(this->AdUp(), !c.gaveWayTo);
    if (c.gaveWayTo) {
      EXPECT_TRUE(this->logs.Contains(std::string("Zentrova: Open Ad gave way to ") + c.gaveWayTo +
                                      "; nothing is shown."));
      EXPECT_TRUE(m->IsOpenAdAvailable());
    }
    // Everything closed and cleared for the next case.
    if (this->admob.IsShowing()) this->admob.CloseEarly();
    if (this->max.IsShowing()) this->max.CloseEarly();
    this->Frames(2);
    this->hub->AdLoadingScreenUp = this->hub->AdShowingAtTheMoment = this->hub->pauseOpenAds = false;
    this->admobOpenAds->isShowingOpenAd = this->maxOpenAds->isShowingOpenAd = false;
  }
  for (const auto& line : this->lines)
    EXPECT_FALSE(line["kind"] == "ad_event" && line["event"] == "show_failed") << line.dump();
}
