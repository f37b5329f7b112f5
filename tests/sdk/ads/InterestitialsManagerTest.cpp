#include <gtest/gtest.h>

#include "support/AdsTestFixture.h"
#include "sdk/ads/InterestitialsManager.h"

namespace {
// Game seconds of each MAX interstitial load call in the trace.
std::vector<double> MaxInterstitialLoadTimes(const std::vector<Trace::Fields>& lines) {
  std::vector<double> out;
  for (const auto& line : lines)
    if (line["kind"] == "ad" && line["network"] == "max" && line["format"] == "interstitial" && line["op"] == "load")
      out.push_back(line["t"].get<double>());
  return out;
}
}  // namespace

class InterstitialsTest : public AdsTest {
protected:
  InterestitialsManager* Start(bool admobNetwork) {
    StartHub(admobNetwork);
    return StartManager<InterestitialsManager>();
  }
  // Loads one interstitial and waits until it is ready.
  void LoadOne(InterestitialsManager* m) {
    m->loadInterestitials();
    Seconds(0.3);
    ASSERT_TRUE(m->isInterestitialReadyToShow());
  }
};

TEST_F(InterstitialsTest, MaxLoadFailuresRetryAfter2To64SecondsAndTheCounterNeverResets) {
  InterestitialsManager* m = Start(false);
  auto& script = max.script()[AdKind::Interstitial];
  script.fillRate = 0;
  m->loadInterestitials();
  Seconds(0.3);
  std::vector<double> delays = {m->retryDelay};
  // Waits for the retry of the last failure to fail in its turn.
  auto nextFailure = [&] {
    Seconds(m->retryDelay + 0.3);
    delays.push_back(m->retryDelay);
  };
  nextFailure();
  nextFailure();
  // The third retry fills; its ad is shown and closed, and the close's load fails again.
  script.fillRate = 1;
  Seconds(m->retryDelay + 0.3);
  ASSERT_TRUE(m->ShowInterestitial_(nullptr));
  script.fillRate = 0;
  Seconds(0.2);
  max.CloseEarly();
  Seconds(0.3);
  delays.push_back(m->retryDelay);
  nextFailure();
  nextFailure();
  nextFailure();
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_EQ(m->retryAttempt, 7);

  // A retry comes the back-off after the failure, which comes the load delay after the call.
  std::vector<double> t = MaxInterstitialLoadTimes(lines);
  ASSERT_GE(t.size(), 3u);
  EXPECT_NEAR(t[1] - t[0], 0.1 + 2, 0.05);
  EXPECT_NEAR(t[2] - t[1], 0.1 + 4, 0.05);
}

TEST_F(InterstitialsTest, AdmobLoadFailureIsLoggedAndNotRetried) {
  InterestitialsManager* m = Start(true);
  admob.script()[AdKind::Interstitial].fillRate = 0;
  admob.script()[AdKind::Interstitial].loadFailMessage = "Request Error: No ad to show.";
  m->loadInterestitials();
  Seconds(70);
  EXPECT_EQ(admob.LoadRequests(AdKind::Interstitial), 1);
  EXPECT_TRUE(logs.Contains(
      "Zentrova: AdmobInterHandleFailedToReceiveAd event received with message: Request Error: No ad to show."));
  EXPECT_EQ(m->retryAttempt, 0);
}

TEST_F(InterstitialsTest, AdmobCloseCallsBackInTheNextFrame) {
  InterestitialsManager* m = Start(true);
  LoadOne(m);
  int closed = 0;
  ASSERT_TRUE(m->ShowInterestitial([&] { ++closed; }));
  EXPECT_TRUE(hub->pauseOpenAds);
  Seconds(0.1);
  ASSERT_TRUE(admob.IsShowing());
  EXPECT_TRUE(hub->AdShowingAtTheMoment);  // set by the paid event
  admob.WatchToEnd();
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(m->interAdClosed);
  EXPECT_FALSE(hub->AdShowingAtTheMoment);
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(m->InterAdClosedCallBack == nullptr);
  // The close started the next load; the open-ad pause lifts 15 s after the close.
  Seconds(0.3);
  EXPECT_TRUE(m->isInterestitialReadyToShow());
  EXPECT_TRUE(hub->pauseOpenAds);
  Seconds(Zentrova::kOpenAdPauseSeconds);
  EXPECT_FALSE(hub->pauseOpenAds);
}

TEST_F(InterstitialsTest, MaxCloseCallsBackInsideTheHiddenEvent) {
  InterestitialsManager* m = Start(false);
  LoadOne(m);
  int closed = 0;
  ASSERT_TRUE(m->ShowInterestitial([&] { ++closed; }));
  Seconds(0.1);
  ASSERT_TRUE(max.IsShowing());
  EXPECT_TRUE(hub->AdShowingAtTheMoment);
  max.WatchToEnd();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(hub->AdShowingAtTheMoment);
  Seconds(0.3);
  EXPECT_TRUE(m->isInterestitialReadyToShow());
}

TEST_F(InterstitialsTest, ACallbackRefusedForPacingOrNoAdIsKeptForTheNextClose) {
  InterestitialsManager* m = Start(false);
  hub->adTimerInter = 1000;
  int closed = 0;
  EXPECT_FALSE(m->ShowInterestitial([&] { ++closed; }));
  EXPECT_TRUE(logs.Contains("Zentrova: Cannot Show Ads because of time."));
  hub->adTimerInter = 0;
  EXPECT_FALSE(m->ShowInterestitial(nullptr));  // nothing loaded yet: starts a load
  EXPECT_TRUE(logs.Contains("Zentrova: Inter Ad Failed to Show."));
  Seconds(0.3);
  ASSERT_TRUE(m->ShowInterestitial(nullptr));
  Seconds(0.1);
  max.CloseEarly();
  EXPECT_EQ(closed, 1);
}

TEST_F(InterstitialsTest, AdsRemovedRefusesShowInterestitialAndLoadsButNotShowInterestitial_) {
  InterestitialsManager* m = Start(true);
  LoadOne(m);
  hub->_areAdsRemoved = true;
  int closed = 0;
  EXPECT_FALSE(m->ShowInterestitial([&] { ++closed; }));
  EXPECT_TRUE(logs.Contains("Zentrova: No Ads to Display, they are removed."));
  EXPECT_TRUE(m->InterAdClosedCallBack == nullptr);

  int loads = admob.LoadRequests(AdKind::Interstitial);
  m->loadInterestitials();
  EXPECT_TRUE(logs.Contains("Zentrova: Ads Are Removed."));
  EXPECT_EQ(admob.LoadRequests(AdKind::Interstitial), loads);

  EXPECT_TRUE(m->ShowInterestitial_([&] { ++closed; }));
  Seconds(3.5);  // closes by itself
  EXPECT_EQ(closed, 1);
}

TEST_F(InterstitialsTest, EveryReadinessQueryWhileNotReadyStartsALoad) {
  InterestitialsManager* m = Start(true);
  EXPECT_FALSE(m->isInterestitialReadyToShow());
  EXPECT_FALSE(m->isInterestitialReadyToShow());
  EXPECT_EQ(admob.LoadRequests(AdKind::Interstitial), 2);
}

TEST_F(InterstitialsTest, AShowFailureReleasesTheOpenAdPauseAndTouchesNothingElse) {
  InterestitialsManager* m = Start(true);
  LoadOne(m);
  admob.script()[AdKind::Interstitial].showFailRate = 1;
  admob.script()[AdKind::Interstitial].showFailMessage = "Ad failed to present.";
  int closed = 0;
  DateTime before = hub->lastAdShownTime;
  int loads = admob.LoadRequests(AdKind::Interstitial);
  ASSERT_TRUE(m->ShowInterestitial([&] { ++closed; }));
  Seconds(0.2);
  EXPECT_TRUE(logs.Contains("Zentrova: AdmobInterHandleAdFailedToShowAd event received with error: Ad failed to present."));
  Seconds(Zentrova::kOpenAdPauseSeconds + 1);
  EXPECT_FALSE(hub->pauseOpenAds);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(hub->AdShowingAtTheMoment);
  EXPECT_EQ(hub->lastAdShownTime, before);
  EXPECT_EQ(admob.LoadRequests(AdKind::Interstitial), loads);
}

TEST_F(InterstitialsTest, MaxChosenAfterTheFirstRunIsServedButNeitherRetriedNorCalledBack) {
  InterestitialsManager* m = Start(true);
  hub->areIntertitialsAdmob = false;
  LoadOne(m);
  int closed = 0;
  ASSERT_TRUE(m->ShowInterestitial([&] { ++closed; }));
  Seconds(0.2);
  max.WatchToEnd();
  Frames(2);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(AnalyticsOfPaidEvent("max").empty());

  max.script()[AdKind::Interstitial].fillRate = 0;
  m->loadInterestitials();
  Seconds(5);
  EXPECT_EQ(m->retryAttempt, 0);
}
