#include <gtest/gtest.h>

#include "support/OpenAdsTestFixture.h"

namespace {
struct AdmobStartCase {
  const char* name;
  bool intersAdmob, rewardedAdmob;
  bool maxStarted;
  const char* line;
};
const AdmobStartCase kAdmobStartCases[] = {
    {"BothFromAdmob", true, true, false, "Zentrova: Inters & RV from Admob."},
    {"RewardedFromMax", true, false, true, "Zentrova: Inters or Rewarded are Max, Initing Max."},
};
}  // namespace

class AdmobOpenAdsStartTest : public OpenAdsTest, public ::testing::WithParamInterface<AdmobStartCase> {};

TEST_P(AdmobOpenAdsStartTest, AdmobStartsFirstAndMaxOnlyWhenInterstitialsOrRewardedNeedIt) {
  const AdmobStartCase& c = GetParam();
  Boot();
  hub->isChildDirected = true;
  hub->areIntertitialsAdmob = c.intersAdmob;
  hub->areRewardedAdmob = c.rewardedAdmob;
  StartUp(admobOpenAds);

  EXPECT_TRUE(admob.IsInitialized());
  EXPECT_TRUE(admob.RaisesEventsOnMainThread());
  EXPECT_TRUE(hub->AdmobSDKInitialized);
  EXPECT_TRUE(logs.Contains("Zentrova: Admob SDK Initted."));
  EXPECT_TRUE(logs.Contains(c.line));
  EXPECT_EQ(max.IsInitialized(), c.maxStarted);
  EXPECT_EQ(logs.Contains("Zentrova: Max SDK Initted."), c.maxStarted);
  EXPECT_EQ(admob.LoadRequests(AdKind::Interstitial), 1);
  EXPECT_EQ(admob.LoadRequests(AdKind::Rewarded), c.rewardedAdmob ? 1 : 0);
  EXPECT_EQ(max.LoadRequests(AdKind::Rewarded), c.rewardedAdmob ? 0 : 1);
  EXPECT_EQ(admob.LoadRequests(AdKind::AppOpen), 1);
  if (c.maxStarted) {
    EXPECT_EQ(max.settings().userId, "USER_ID");
    EXPECT_TRUE(max.settings().doNotSell);
    EXPECT_TRUE(max.settings().ageRestricted);
    EXPECT_FALSE(max.settings().hasUserConsent);
  }
}

INSTANTIATE_TEST_SUITE_P(Networks, AdmobOpenAdsStartTest, ::testing::ValuesIn(kAdmobStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenAdsTest, AdmobStartUpMarkerSurvivesAFailedLoadAndBackDatesTheNextClose) {
  Boot();
  hub->isOpenAdsAdmob = true;
  admob.script()[AdKind::AppOpen].fillRate = 0;
  admob.script()[AdKind::AppOpen].loadFailMessage = "Request Error: No ad to show.";
  StartUp(admobOpenAds);
  EXPECT_EQ(Active(), "Loader");
  EXPECT_TRUE(logs.Contains("Zentrova: Failed to load the open ad. (reason: {0}) Request Error: No ad to show."));
  EXPECT_TRUE(admobOpenAds->flg_temp);
  EXPECT_EQ(admob.LoadRequests(AdKind::AppOpen), 1);  // not retried

  admob.script()[AdKind::AppOpen].fillRate = 1;
  LoadOne(admobOpenAds);
  admobOpenAds->flg_showOpenAd = true;
  Seconds(0.5);
  ASSERT_TRUE(admob.IsShowing());
  admob.CloseEarly();
  EXPECT_NEAR(Clock::Utc().SecondsSince(hub->lastAdShownTime), 20, 0.1);
  EXPECT_FALSE(admobOpenAds->flg_temp);
  EXPECT_EQ(admobOpenAds->appOpenAd, nullptr);
  EXPECT_TRUE(logs.Contains("Zentrova: openAdPaid 0.01 USD"));  // an ad shows once
}

TEST_F(OpenAdsTest, AdmobAdIsReportedOnOpenClickAndPaid) {
  Boot();
  hub->isOpenAdsAdmob = true;
  hub->EnableLogs = false;  // the ad's own debug lines are written regardless
  hub->Placeholder_OpenAd = "Start";
  StartUp(admobOpenAds, 1);
  ASSERT_TRUE(admob.IsShowing());
  admob.ClickShowing();

  EXPECT_EQ(Names(AnalyticsOfOpenAdEvent("admob", "opened")),
            (std::vector<std::string>{"firebase/AdImpression", "bytebrew/ad"}));
  EXPECT_EQ(Names(AnalyticsOfOpenAdEvent("admob", "paid")),
            (std::vector<std::string>{"appsflyer/ad_revenue", "bytebrew/D0_OpenAd_Imp", "firebase/D0_OpenAd_Imp",
                                      "firebase/AdPaid"}));
  EXPECT_EQ(Names(AnalyticsOfOpenAdEvent("admob", "clicked")), (std::vector<std::string>{"firebase/AdClick"}));
  auto opened = AnalyticsOfOpenAdEvent("admob", "opened");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1]["params"]["id"], "DefaultAdmobOpenAdID");
  EXPECT_EQ(opened[1]["params"]["provider"], "Admob");
  EXPECT_TRUE(logs.Contains("Admob App open ad loaded with response : "));
  EXPECT_TRUE(logs.Contains("App open ad recorded an impression."));
  EXPECT_TRUE(logs.Contains("App open ad was clicked."));
}

namespace {
struct TestUnitCase {
  const char* name;
  const char* unit;
  bool loads;
};
const TestUnitCase kTestUnitCases[] = {
    {"AppOpenTestUnit", "ca-app-pub-3940256099942544/9257395921", true},
    {"RetiredAppOpenTestUnit", "ca-app-pub-3940256099942544/3419835294", false},
    {"InterstitialTestUnit", "ca-app-pub-3940256099942544/1033173712", false},
    {"BannerTestUnit", "ca-app-pub-3940256099942544/6300978111", false},
};
}  // namespace

class AdmobOpenAdTestUnitTest : public OpenAdsTest, public ::testing::WithParamInterface<TestUnitCase> {};

// The service serves its public test units in their own format only.
TEST_P(AdmobOpenAdTestUnitTest, AppOpenLoadsOnlyWithAnAppOpenTestUnit) {
  Boot();
  hub->isOpenAdsAdmob = true;
  hub->AdmobOpenAdID = GetParam().unit;
  StartUp(admobOpenAds);
  EXPECT_EQ(admobOpenAds->IsOpenAdAvailable() || admob.IsShowing(), GetParam().loads);
  EXPECT_EQ(logs.Contains("Zentrova: Failed to load the open ad. (reason: {0}) Ad unit doesn't match format"),
            !GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(Units, AdmobOpenAdTestUnitTest, ::testing::ValuesIn(kTestUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });
