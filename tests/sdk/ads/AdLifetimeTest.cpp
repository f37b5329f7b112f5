// AdMob keeps a loaded interstitial, rewarded or rewarded-interstitial ad valid for an hour: the
// managers do not take an older ad for ready but load a new one in its place, which shows and
// pays. MAX replaces its own expired ads, so its managers find a fresh one without asking.
#include <gtest/gtest.h>

#include "sdk/ads/AdmobRVInter.h"
#include "support/AdsTestFixture.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/RVManager.h"

class AdLifetimeTest : public AdsTest {
protected:
  // Trace lines of `network` and `format` whose `field` is `value`: "op" for the calls that
  // reached the network, "event" for its events.
  int Count(const char* network, AdKind format, const char* field, const char* value) const {
    int n = 0;
    for (const auto& line : lines)
      n += line.value("network", "") == network && line.value("format", "") == AdKindName(format) &&
           line.value(field, "") == value;
    return n;
  }
  int Loads(const char* network, AdKind format) const { return Count(network, format, "op", "load"); }
  int Events(const char* network, AdKind format, const char* event) const {
    return Count(network, format, "event", event);
  }
};

class AdmobExpiryTest : public AdLifetimeTest, public ::testing::WithParamInterface<AdKind> {
protected:
  void SetUp() override {
    StartHub(true);
    hub->isRVInterAdmob = true;
    hub->AdmobRVInterID = "admob-rvinter";
    FirebaseManager::Instance()._FirebaseOkToUse = true;
    interstitials = StartManager<InterestitialsManager>();
    rewarded = StartManager<RVManager>();
    rewardedInterstitials = StartManager<AdmobRVInter>();
  }
  void Load() {
    if (GetParam() == AdKind::Interstitial) interstitials->loadInterestitials();
    if (GetParam() == AdKind::Rewarded) rewarded->loadRewardedVideoAds();
    if (GetParam() == AdKind::RewardedInterstitial) rewardedInterstitials->loadAdmobRVInter();
  }
  bool Ready() {
    if (GetParam() == AdKind::Interstitial) return interstitials->isInterestitialReadyToShow();
    if (GetParam() == AdKind::Rewarded) return rewarded->isRewardedVideoAdAvailable();
    return rewardedInterstitials->isRewardedIntertitialAvailable();
  }
  void Show() {
    if (GetParam() == AdKind::Interstitial) interstitials->ShowInterestitial_(nullptr);
    if (GetParam() == AdKind::Rewarded) rewarded->showRewardedVideoAds([] {}, nullptr);
    if (GetParam() == AdKind::RewardedInterstitial) rewardedInterstitials->showAdmobRVInter("Hint", {}, {});
  }

  InterestitialsManager* interstitials = nullptr;
  RVManager* rewarded = nullptr;
  AdmobRVInter* rewardedInterstitials = nullptr;
};

TEST_P(AdmobExpiryTest, AnAdHeldAnHourIsNotReadyAndANewOneTakesItsPlace) {
  Load();
  Seconds(0.3);
  ASSERT_TRUE(Ready());
  const int loads = Loads("admob", GetParam());
  engine.Run(3600, 1.0f);
  EXPECT_FALSE(Ready());
  EXPECT_EQ(Loads("admob", GetParam()), loads + 1) << "the readiness query loads a new ad";
  EXPECT_TRUE(logs.Contains("has expired (loaded an hour ago or more); loading a new one."));
  Seconds(0.3);
  ASSERT_TRUE(Ready());
  Show();
  Seconds(0.1);
  EXPECT_EQ(Events("admob", GetParam(), "paid"), 1);
  EXPECT_EQ(Events("admob", GetParam(), "expired"), 0) << "no expired ad reached the screen";
}

INSTANTIATE_TEST_SUITE_P(Formats, AdmobExpiryTest,
                         ::testing::Values(AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial),
                         [](const auto& info) { return std::string(AdKindName(info.param)); });

TEST_F(AdLifetimeTest, MaxReplacesItsExpiredInterstitialAndTheManagerShowsTheNewOne) {
  StartHub(false);
  FirebaseManager::Instance()._FirebaseOkToUse = true;
  InterestitialsManager* m = StartManager<InterestitialsManager>();
  m->loadInterestitials();
  Seconds(0.3);
  const int loads = Loads("max", AdKind::Interstitial);
  engine.Run(3601, 1.0f);
  EXPECT_EQ(Events("max", AdKind::Interstitial, "expired"), 1);
  EXPECT_EQ(Events("max", AdKind::Interstitial, "loaded"), 2);
  EXPECT_EQ(Loads("max", AdKind::Interstitial), loads) << "the manager asked for nothing";
  ASSERT_TRUE(m->ShowInterestitial_(nullptr));
  Seconds(0.1);
  EXPECT_EQ(Events("max", AdKind::Interstitial, "paid"), 1);
  EXPECT_TRUE(hub->AdShowingAtTheMoment);
}
