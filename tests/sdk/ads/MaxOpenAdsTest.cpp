#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Prefs.h"
#include "support/OpenAdsTestFixture.h"

namespace {
struct MaxStartCase {
  const char* name;
  bool bannerAdmob, intersAdmob, rewardedAdmob;
  bool admobStarted;
  const char* admobLine;
};
const MaxStartCase kMaxStartCases[] = {
    {"EverythingFromMax", false, false, false, false, "Zentrova: Admob Not Inited for Banners."},
    {"InterstitialsFromAdmob", false, true, false, true, "Zentrova: Admob Inited for Inters or Rewarded."},
    {"OnlyBannersFromAdmob", true, false, false, true, "Zentrova: Admob Inited for Banners."},
};
}  // namespace

class MaxOpenAdsStartTest : public OpenAdsTest, public ::testing::WithParamInterface<MaxStartCase> {};

TEST_P(MaxOpenAdsStartTest, MaxStartsFirstAndAdmobOnlyWhenAFormatNeedsIt) {
  const MaxStartCase& c = GetParam();
  Boot();
  hub->isChildDirected = true;
  hub->isBannerAdmob = c.bannerAdmob;
  hub->areIntertitialsAdmob = c.intersAdmob;
  hub->areRewardedAdmob = c.rewardedAdmob;
  StartUp(maxOpenAds);

  EXPECT_TRUE(logs.Contains("Zentrova: Max SDK Initted."));
  EXPECT_EQ(max.settings().sdkKey, "max-key");
  EXPECT_EQ(max.settings().userId, "USER_ID");
  EXPECT_TRUE(max.settings().hasUserConsent);
  EXPECT_TRUE(max.settings().ageRestricted);
  EXPECT_FALSE(max.settings().doNotSell);
  EXPECT_TRUE(logs.Contains(c.admobLine));
  EXPECT_EQ(admob.IsInitialized(), c.admobStarted);
  EXPECT_EQ(hub->AdmobSDKInitialized, c.admobStarted);
  // Each full-screen format loads on its own network.
  EXPECT_EQ(max.LoadRequests(AdKind::Interstitial), c.intersAdmob ? 0 : 1);
  EXPECT_EQ(admob.LoadRequests(AdKind::Interstitial), c.intersAdmob ? 1 : 0);
  EXPECT_EQ(max.LoadRequests(AdKind::Rewarded), 1);
  EXPECT_EQ(max.LoadRequests(AdKind::AppOpen), 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, MaxOpenAdsStartTest, ::testing::ValuesIn(kMaxStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// MAX hears the player's consent: given, or not needed where the player lives; not a consent
// declared granted whatever the player chose.
TEST_F(OpenAdsTest, MaxIsToldThePlayersConsent) {
  struct Case {
    const char* name;
    ConsentStandIn::Region region;
    ConsentStandIn::Choice choice;
    bool hasUserConsent;
  };
  const Case cases[] = {
      {"consent given", ConsentStandIn::Region::Eea, ConsentStandIn::Choice::Accept, true},
      {"consent declined", ConsentStandIn::Region::Eea, ConsentStandIn::Choice::Decline, false},
      {"no consent needed", ConsentStandIn::Region::Other, ConsentStandIn::Choice::Decline, true},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsentStandIn::Script script;
    script.region = c.region;
    script.choice = c.choice;
    ConsentStandIn answered(script);
    engine.Context().consent = &answered;
    answered.RequestConsentInfoUpdate({}, [&](const std::optional<std::string>&) {
      answered.LoadAndShowConsentFormIfRequired(nullptr);
    });
    Frames(5);
    max.SetHasUserConsent(!c.hasUserConsent);
    maxOpenAds->InternalOpeanAdOnStartup();
    EXPECT_EQ(max.settings().hasUserConsent, c.hasUserConsent);
    engine.Context().consent = &consent;
  }
}

TEST_F(OpenAdsTest, MaxStartUpLoadFailureBackDatesThePacingTimeAtOnce) {
  Boot();
  max.script()[AdKind::AppOpen].fillRate = 0;
  StartUp(maxOpenAds);
  EXPECT_EQ(Active(), "Loader");
  EXPECT_TRUE(logs.Contains("Zentrova: Failed to load the open ad. (reason: {0}) No fill."));
  EXPECT_TRUE(logs.Contains("Zentrova: Setting LAST at onOpenAdFailed"));
  EXPECT_NEAR(Clock::Utc().SecondsSince(hub->lastAdShownTime), 20, 0.5);
  EXPECT_FALSE(maxOpenAds->flg_loadOpenAdonStartUpForInterLoading);
  EXPECT_FALSE(maxOpenAds->flg_temp);  // a later close sets the pacing time to now
}

TEST_F(OpenAdsTest, MaxAdIsReportedOnDisplayAndPaidInItsOrder) {
  Boot();
  hub->Placeholder_OpenAd = "Start";
  StartUp(maxOpenAds, 1);
  ASSERT_TRUE(max.IsShowing());

  auto displayed = AnalyticsOfOpenAdEvent("max", "opened");
  EXPECT_EQ(Names(displayed), (std::vector<std::string>{"firebase/AdImpression", "bytebrew/ad"}));
  ASSERT_EQ(displayed.size(), 2u);
  EXPECT_EQ(displayed[1]["params"]["id"], "max-open");
  EXPECT_EQ(displayed[1]["params"]["provider"], "Vungle");
  EXPECT_EQ(Names(AnalyticsOfOpenAdEvent("max", "paid")),
            (std::vector<std::string>{"firebase/ad_impression", "bytebrew/D0_OpenAd_Imp", "firebase/D0_OpenAd_Imp",
                                      "appsflyer/ad_revenue", "firebase/AdPaid"}));
  EXPECT_TRUE(logs.Contains("Zentrova: OnAdRevenuePaidEvent done"));

  max.CloseEarly();
  Frames(1);
  EXPECT_TRUE(logs.Contains("Zentrova: Setting LAST at HandleAdDidDismissFullScreenContent if "));
}

TEST_F(OpenAdsTest, MaxCopiesTheStoredAdsRemovedFlagWhenItFirstRuns) {
  Boot();
  Prefs::Current().SetInt(Zentrova::kRemoveAdsKey, 1);
  Beside<MaxOpenAds>();  // not the registered one; its first run still copies the flag
  Frames(1);
  EXPECT_TRUE(hub->_areAdsRemoved);
}
