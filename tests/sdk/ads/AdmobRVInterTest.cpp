#include <gtest/gtest.h>

#include "sdk/ads/AdmobRVInter.h"
#include "support/AdsTestFixture.h"
#include "sdk/ads/RVManager.h"

namespace {
// Game seconds of each AdMob rewarded-interstitial load in the trace.
std::vector<double> LoadTimes(const std::vector<Trace::Fields>& lines) {
  std::vector<double> out;
  for (const auto& line : lines)
    if (line["kind"] == "ad" && line["network"] == "admob" &&
        line["format"] == AdKindName(AdKind::RewardedInterstitial) && line["op"] == "load")
      out.push_back(line["t"].get<double>());
  return out;
}
}  // namespace

class AdmobRVInterTest : public AdsTest {
protected:
  void SetUp() override {
    StartHub(true);
    hub->isRVInterAdmob = true;
    hub->AdmobRVInterID = "admob-rvinter";
    hub->Placeholder_RVInter = "Hint";
    FirebaseManager::Instance()._FirebaseOkToUse = true;
    m = StartManager<AdmobRVInter>();
  }
  void LoadOne() {
    m->loadAdmobRVInter();
    Seconds(0.3);
    ASSERT_TRUE(m->isRewardedIntertitialAvailable());
  }
  // Shows through the hub with counting callbacks, and waits until the ad is
  // up.
  void ShowOne() {
    hub->showRVInter(
        "Hint", [this] { ++completed; }, [this] { ++failed; });
    Frames(2);
    ASSERT_TRUE(admob.IsShowing());
  }
  int Reports(AdStatus status) const {
    int n = 0;
    for (const auto& line : analytics)
      if (line["service"] == "firebase" && line["event"] == NameOf(status) &&
          line["params"]["AdFormat"] == NameOf(AdFormats::RewardedInterestitial))
        ++n;
    return n;
  }

  AdmobRVInter* m = nullptr;
  int completed = 0;
  int failed = 0;
};

TEST_F(AdmobRVInterTest, AWatchedAdCompletesInTheNextFrameAndReloadsTwoSecondsLater) {
  LoadOne();
  ShowOne();
  EXPECT_TRUE(hub->pauseOpenAds);
  admob.WatchToEnd();
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(m->adCompleted);
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(m->retryAttempt, 1);
  EXPECT_EQ(m->retryDelay, 2);
  EXPECT_TRUE(hub->IsRunning(hub->OpenAdWaitCoroutineTemp));
  EXPECT_TRUE(logs.Contains("Zentrova: Rewarded interstitial ad full screen content closed."));

  int loads = admob.LoadRequests(AdKind::RewardedInterstitial);
  Seconds(1.9);
  EXPECT_EQ(admob.LoadRequests(AdKind::RewardedInterstitial), loads);
  Seconds(0.2);
  EXPECT_EQ(admob.LoadRequests(AdKind::RewardedInterstitial), loads + 1);
  // The stored callbacks are not run again.
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(AdmobRVInterTest, AnAdClosedEarlyFailsInTheNextFrame) {
  LoadOne();
  ShowOne();
  admob.CloseEarly();
  EXPECT_EQ(failed, 0);
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(m->adRewarded);
}

TEST_F(AdmobRVInterTest, ARefusedShowFailsInTheNextFrameAndSchedulesAReload) {
  hub->showRVInter(
      "Hint", [this] { ++completed; }, [this] { ++failed; });
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(
      logs.Contains("Zentrova: Admob RV Inter Failed to Show. Either it is "
                    "Null of is not Able to Show. Trying to Load Again."));
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(m->retryAttempt, 1);
  Seconds(2.1);
  EXPECT_TRUE(m->isRewardedIntertitialAvailable());
}

TEST_F(AdmobRVInterTest, AFailureToPresentFailsWithoutTouchingTheOpenAdPause) {
  admob.script()[AdKind::RewardedInterstitial].showFailRate = 1;
  admob.script()[AdKind::RewardedInterstitial].showFailMessage = "Ad expired.";
  LoadOne();
  hub->showRVInter(
      "Hint", [this] { ++completed; }, [this] { ++failed; });
  Frames(3);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(hub->pauseOpenAds);
  EXPECT_FALSE(hub->IsRunning(hub->OpenAdWaitCoroutineTemp));
  EXPECT_TRUE(
      logs.Contains("Zentrova: Rewarded interstitial ad failed to open "
                    "full screen content with error : Ad expired."));
  EXPECT_EQ(m->retryAttempt, 1);
}

TEST_F(AdmobRVInterTest, ReloadsBackOffFromTwoTo64SecondsAndTheCounterNeverResets) {
  admob.script()[AdKind::RewardedInterstitial].fillRate = 0;
  std::vector<double> delays;
  for (int i = 0; i < 7; ++i) {
    m->showAdmobRVInter("Hint", nullptr, nullptr);
    Frames(1);
    delays.push_back(m->retryDelay);
    Seconds(m->retryDelay + 0.3);
  }
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  std::vector<double> t = LoadTimes(lines);
  ASSERT_EQ(t.size(), 7u);
  // A load failure itself schedules nothing: each load follows its refused
  // show.
  EXPECT_EQ(admob.LoadRequests(AdKind::RewardedInterstitial), 7);
  EXPECT_TRUE(
      logs.Contains("Zentrova: rewarded interstitial ad failed to load "
                    "an ad with error : No fill."));
}

TEST_F(AdmobRVInterTest, TheSeventhCloseIsFollowedByAReload64SecondsLater) {
  m->retryAttempt = 6;
  LoadOne();
  ShowOne();
  admob.WatchToEnd();
  Frames(1);
  EXPECT_EQ(m->retryAttempt, 7);
  EXPECT_EQ(m->retryDelay, 64);
  int loads = admob.LoadRequests(AdKind::RewardedInterstitial);
  Seconds(63.8);
  EXPECT_EQ(admob.LoadRequests(AdKind::RewardedInterstitial), loads);
  Seconds(0.4);
  EXPECT_EQ(admob.LoadRequests(AdKind::RewardedInterstitial), loads + 1);
}

TEST_F(AdmobRVInterTest, AdsRemovedAndPacingDoNotAffectRewardedInterstitials) {
  hub->_areAdsRemoved = true;
  hub->adTimerInter = 1000;
  LoadOne();
  ShowOne();
  admob.WatchToEnd();
  Frames(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(AdmobRVInterTest, TheAdIsReportedAndItsRevenueTrackedWithoutADayZeroEvent) {
  FirebaseManager::Instance().SDKsessionNumber = 1;
  LoadOne();
  EXPECT_EQ(Reports(AdStatus::AdRequest), 1);
  EXPECT_TRUE(logs.Contains("Zentrova: Rewarded interstitial ad loaded with response : "));
  ShowOne();
  EXPECT_EQ(Reports(AdStatus::AdImpression), 1);
  EXPECT_EQ(AnalyticsOfPaidEvent("admob"),
            (std::vector<std::string>{"appsflyer/ad_revenue", "bytebrew/ad", "firebase/AdPaid"}));
  auto tracked = Sent("bytebrew", "ad").at(0)["params"];
  EXPECT_EQ(tracked["location"], "Hint");
  EXPECT_EQ(tracked["id"], "admob-rvinter");
  EXPECT_EQ(tracked["provider"], "Admob");
  EXPECT_TRUE(logs.Contains("Zentrova: Rewarded interstitial ad paid 10000 USD."));
  admob.ClickShowing();
  EXPECT_EQ(Reports(AdStatus::AdClick), 1);
  EXPECT_TRUE(logs.Contains("Zentrova: Rewarded interstitial ad was clicked."));
}

TEST_F(AdmobRVInterTest, ACallbackMayShowAgainFromInsideItself) {
  LoadOne();
  int refusedAgain = 0;
  hub->showRVInter(
      "Hint", [this] { ++completed; },
      [this, &refusedAgain] {
        ++failed;
        m->showAdmobRVInter("Hint", nullptr, [&refusedAgain] { ++refusedAgain; });
      });
  Frames(2);
  admob.CloseEarly();
  Frames(1);
  EXPECT_EQ(failed, 1);
  Frames(1);
  EXPECT_EQ(refusedAgain, 1);
}

TEST_F(AdmobRVInterTest, WithoutAdmobTheHubServesARewardedVideoInstead) {
  RVManager* rv = StartManager<RVManager>();
  hub->isRVInterAdmob = false;
  rv->loadRewardedVideoAds();
  Seconds(0.3);
  hub->showRVInter(
      "Hint", [this] { ++completed; }, [this] { ++failed; });
  EXPECT_EQ(hub->Placeholder_RVInter, "Hint");
  EXPECT_EQ(hub->Placeholder_RV, "Hint");
  Frames(2);
  ASSERT_EQ(admob.ShowingKind(), AdKind::Rewarded);
  admob.WatchToEnd();
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(admob.LoadRequests(AdKind::RewardedInterstitial), 0);
  EXPECT_FALSE(m->rvCompletedCallBack);
}

TEST_F(AdmobRVInterTest, OfTwoOverlappingLoadsTheLaterAdIsKeptAndTheOtherDropped) {
  m->loadAdmobRVInter();
  m->loadAdmobRVInter();
  Seconds(0.3);
  int destroyed = 0;
  for (const auto& line : lines)
    destroyed +=
        line["kind"] == "ad" && line["format"] == AdKindName(AdKind::RewardedInterstitial) && line["op"] == "destroy";
  EXPECT_EQ(destroyed, 1);
  ASSERT_TRUE(m->isRewardedIntertitialAvailable());
  ShowOne();
  admob.WatchToEnd();
  Frames(1);
  EXPECT_EQ(completed, 1);
}
