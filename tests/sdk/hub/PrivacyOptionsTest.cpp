// The hub's privacy options: the form opens through the consent service, and the answer given
// there reaches MAX and analytics and decides whether the facade requests ads from then on.
#include <gtest/gtest.h>

#include "support/AdsTestFixture.h"

class PrivacyOptionsTest : public AdsTest {
protected:
  PrivacyOptionsTest() {
    consent.script().region = ConsentStandIn::Region::Eea;
    consent.script().choice = ConsentStandIn::Choice::Accept;
    banners = MakeManager<FakeMaxBanners>();
    inters = MakeManager<FakeInterstitials>();
    hub = StartSdk();
    Frames(10);
  }

  // Opens the privacy options form, where the player answers `answer`, and waits for it to close.
  void AnswerPrivacyOptions(ConsentStandIn::Choice answer) {
    consent.script().privacyChoice = answer;
    hub->showPrivacyOptionsForm();
    Frames(5);
  }

  FakeMaxBanners* banners = nullptr;
  FakeInterstitials* inters = nullptr;
};

TEST_F(PrivacyOptionsTest, AWithdrawnConsentStopsAdRequestsAndAGivenOneResumesThem) {
  ASSERT_TRUE(hub->isPrivacyOptionsRequired());
  ASSERT_TRUE(hub->canRequestAds());
  EXPECT_TRUE(hub->ShowInterestitial_("Win", nullptr));

  AnswerPrivacyOptions(ConsentStandIn::Choice::Decline);
  EXPECT_TRUE(logs.Contains("Zentrova: Consent withdrawn in the privacy options: no new ad requests."));
  EXPECT_FALSE(max.settings().hasUserConsent);
  EXPECT_EQ(firebase.Consent(), (AnalyticsConsent{false, false, false, false}));
  EXPECT_EQ(banners->hides, 1);
  EXPECT_EQ(banners->bigHides, 1);
  EXPECT_FALSE(hub->ShowInterestitial_("Win", nullptr));
  EXPECT_FALSE(hub->isInterestitialAvailable());
  hub->ShowBanner("Menu", AdmobAdSize::Banner(), AdmobAdPosition::Bottom, MaxBannerPosition::BottomCenter, false, true);
  EXPECT_EQ(inters->shows, 1);
  EXPECT_EQ(banners->shows, 0);
  EXPECT_TRUE(logs.Contains("Zentrova: Consent does not allow ads to be requested: the interstitial is not shown."));

  AnswerPrivacyOptions(ConsentStandIn::Choice::Accept);
  EXPECT_TRUE(logs.Contains("Zentrova: Consent given in the privacy options: ads may be requested."));
  EXPECT_TRUE(max.settings().hasUserConsent);
  EXPECT_EQ(firebase.Consent(), AnalyticsConsent{});
  EXPECT_TRUE(hub->ShowInterestitial_("Win", nullptr));
  EXPECT_EQ(inters->shows, 2);
  // Analytics had started with the first consent; it is not started again.
  EXPECT_EQ(FirebaseManager::Instance().SDKsessionNumber, 1);
}

TEST_F(PrivacyOptionsTest, WhereNoEntryPointIsRequiredTheFormDoesNotOpen) {
  consent.script().region = ConsentStandIn::Region::Other;
  consent.RequestConsentInfoUpdate({}, nullptr);
  Frames(2);
  EXPECT_FALSE(hub->isPrivacyOptionsRequired());
  AnswerPrivacyOptions(ConsentStandIn::Choice::Decline);
  EXPECT_TRUE(logs.Contains("Zentrova: Privacy options form not shown: The privacy options form is not required."));
  EXPECT_TRUE(hub->canRequestAds());
  EXPECT_EQ(banners->hides, 0);
}
