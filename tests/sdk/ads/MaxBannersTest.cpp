#include <gtest/gtest.h>

#include "support/BannerTestFixture.h"

class MaxBannersTest : public BannerTest {
protected:
  void SetUp() override { Start(false); }
  void ShowLoaded(MaxBannerPosition position = MaxBannerPosition::BottomCenter, bool adaptive = false) {
    maxBanners->ShowBanner(position, adaptive);
    Seconds(0.3);
  }
  const MaxStandIn::BannerState* Banner() const { return max.View(AdKind::Banner, "max-banner"); }
  MaxAdInfo Info() const { return {"Vungle", "max-banner", "BANNER", 0.01}; }
};

TEST_F(MaxBannersTest, ALoadedBannerIsShownReportedAndDrawable) {
  ShowLoaded(MaxBannerPosition::TopRight);
  ASSERT_NE(Banner(), nullptr);
  EXPECT_TRUE(Banner()->visible);
  EXPECT_TRUE(hub->bannerBeingShown);
  EXPECT_TRUE(hub->BannerShown);
  EXPECT_EQ(Reports(AdStatus::AdRequest, AdFormats::Banner), 1);
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::Banner, "Menu"), 1);
  EXPECT_EQ(Reports(AdStatus::AdPaid, AdFormats::Banner, "Menu"), 1);
  EXPECT_TRUE(Sent("bytebrew", "ad").empty());

  auto onScreen = max.OnScreen();
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_EQ(onScreen[0].network, "max");
  EXPECT_EQ(onScreen[0].position, "TopRight");
  EXPECT_EQ(onScreen[0].anchorX, 1.0f);
  EXPECT_EQ(onScreen[0].anchorY, 1.0f);
  EXPECT_EQ(onScreen[0].width, 320);
}

TEST_F(MaxBannersTest, AdaptiveBannersGetTheExtraOthersABlackBackground) {
  hub->isBannerAdaptive = true;
  ShowLoaded(MaxBannerPosition::BottomCenter, true);
  EXPECT_EQ(Banner()->extras.at("adaptive_banner"), "true");
  EXPECT_FALSE(Banner()->background.has_value());
  EXPECT_EQ(max.OnScreen().at(0).width, AdOnScreen::kWholeScreen);
  EXPECT_TRUE(logs.Contains("Zentrova: Showing Adaptive Banner"));

  maxBanners->hideBanner();
  hub->isBannerAdaptive = false;
  ShowLoaded(MaxBannerPosition::BottomCenter, true);
  EXPECT_EQ(Banner()->extras.count("adaptive_banner"), 0u);
  ASSERT_TRUE(Banner()->background.has_value());
  EXPECT_EQ(*Banner()->background, (Color{0, 0, 0, 1}));
  EXPECT_EQ(max.OnScreen().at(0).width, MaxStandIn::kBannerWidth);
  EXPECT_TRUE(logs.Contains("Zentrova: Showing Banner: Size Banner"));
  EXPECT_TRUE(
      logs.Contains("Zentrova: Banner Size is Adaptive:False Unless it "
                    "is Overridden: Override Value is True"));
}

TEST_F(MaxBannersTest, BeforeTheSdkIsInitialisedTheBannerWaitsForTheHub) {
  hub->AdsSDKInitialized = false;
  hub->bannerHideCallSent = true;
  maxBanners->ShowBanner(MaxBannerPosition::TopLeft, false);
  maxBanners->showBigBanner(MaxBannerPosition::Centered);
  Seconds(0.5);
  EXPECT_TRUE(hub->bannerCalledBeforeInit);
  EXPECT_FALSE(hub->bannerHideCallSent);
  EXPECT_EQ(Banner(), nullptr);
  EXPECT_EQ(max.View(AdKind::MedRect, "max-mrec"), nullptr);
  EXPECT_EQ(maxBanners->CurrentSimpleBannerPosition, MaxBannerPosition::TopLeft);
  EXPECT_EQ(maxBanners->CurrentBigBannerPosition, MaxBannerPosition::Centered);
  EXPECT_TRUE(
      logs.Contains("Zentrova:  Calling Show Banner SDK is not Initialized. "
                    "Make sure you have called init funtion."));
  EXPECT_TRUE(
      logs.Contains("Zentrova: SDK is not Initialized. Make sure you "
                    "have called init function."));
}

TEST_F(MaxBannersTest, WithAdsRemovedNothingIsCreated) {
  hub->_areAdsRemoved = true;
  maxBanners->ShowBanner(MaxBannerPosition::TopLeft, false);
  maxBanners->showBigBanner(MaxBannerPosition::Centered);
  Seconds(0.5);
  EXPECT_EQ(Banner(), nullptr);
  EXPECT_EQ(max.View(AdKind::MedRect, "max-mrec"), nullptr);
  EXPECT_TRUE(max.OnScreen().empty());
  EXPECT_EQ(Reports(AdStatus::AdRequest, AdFormats::Banner), 0);
  EXPECT_TRUE(logs.Contains("Zentrova: Ads Are Removed."));
  EXPECT_TRUE(logs.Contains("Zentrova: Ads are removed."));
}

TEST_F(MaxBannersTest, HideDestroysTheUnit) {
  ShowLoaded();
  maxBanners->hideBanner();
  EXPECT_EQ(Banner(), nullptr);
  EXPECT_FALSE(hub->bannerBeingShown);
  EXPECT_TRUE(hub->bannerHideCallSent);
  EXPECT_TRUE(max.OnScreen().empty());
  EXPECT_TRUE(logs.Contains("Zentrova: Hiding BannerAds"));
}

TEST_F(MaxBannersTest, ALoadedEventAfterAHideHidesAgainClearsThePendingHideAndIsStillReported) {
  ShowLoaded();
  maxBanners->hideBanner();
  int destroys = 0;
  for (const auto& line : lines) destroys += line["kind"] == "ad" && line["op"] == "destroy";
  max.Banner.OnAdLoadedEvent.Raise("max-banner", Info());
  EXPECT_FALSE(hub->bannerHideCallSent);
  EXPECT_FALSE(hub->bannerBeingShown);
  EXPECT_TRUE(max.OnScreen().empty());
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::Banner), 2);
  int destroysAfter = 0;
  for (const auto& line : lines) destroysAfter += line["kind"] == "ad" && line["op"] == "destroy";
  EXPECT_EQ(destroysAfter, destroys + 1);

  // The next show is not held back by the earlier hide.
  ShowLoaded();
  EXPECT_TRUE(hub->bannerBeingShown);
  EXPECT_EQ(max.OnScreen().size(), 1u);
}

TEST_F(MaxBannersTest, EveryLoadedEventOfALiveUnitIsReportedAgain) {
  ShowLoaded();
  max.Banner.OnAdLoadedEvent.Raise("max-banner", Info());
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::Banner), 2);
  EXPECT_TRUE(hub->bannerBeingShown);
}

TEST_F(MaxBannersTest, ALoadFailureClearsTheShownFlag) {
  ShowLoaded();
  max.script()[AdKind::Banner].fillRate = 0;
  max.script()[AdKind::Banner].loadFailMessage = "No fill.";
  ShowLoaded();
  EXPECT_FALSE(hub->bannerBeingShown);
  EXPECT_TRUE(max.OnScreen().empty()) << "the unit's new load has failed";
  EXPECT_TRUE(
      logs.Contains("Zentrova: BannerHandleFailedToReceiveAd event "
                    "received with message: No fill."));
}

TEST_F(MaxBannersTest, MediumRectangleRequestIsReportedAndShownAtItsPosition) {
  maxBanners->showBigBanner(MaxBannerPosition::CenterLeft);
  EXPECT_EQ(Reports(AdStatus::AdRequest, AdFormats::MedRect), 1);
  Seconds(0.3);
  const MaxStandIn::BannerState* mrec = max.View(AdKind::MedRect, "max-mrec");
  ASSERT_NE(mrec, nullptr);
  EXPECT_EQ(mrec->position, MaxBannerPosition::CenterLeft);
  EXPECT_TRUE(mrec->visible);
  EXPECT_TRUE(hub->BigbannerBeingShown);
  EXPECT_FALSE(hub->BannerShown);
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::MedRect, "Pause"), 1);
  auto onScreen = max.OnScreen();
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_EQ(onScreen[0].kind, AdKind::MedRect);
  EXPECT_EQ(onScreen[0].width, 300);
  EXPECT_EQ(onScreen[0].height, 250);
  EXPECT_EQ(onScreen[0].anchorX, 0.0f);
  EXPECT_EQ(onScreen[0].anchorY, 0.5f);

  maxBanners->hideBigBanner();
  EXPECT_EQ(max.View(AdKind::MedRect, "max-mrec"), nullptr);
  EXPECT_FALSE(hub->BigbannerBeingShown);
  EXPECT_TRUE(logs.Contains("Zentrova: Hiding BigBannerAds: "));
}

TEST_F(MaxBannersTest, AClickPausesOpenAdsStartsTheReleaseTimerAndIsReported) {
  ShowLoaded();
  ASSERT_TRUE(max.ClickBanner(AdKind::Banner, "max-banner"));
  EXPECT_TRUE(hub->isBannerClicked);
  EXPECT_TRUE(hub->pauseOpenAds);
  EXPECT_TRUE(hub->IsRunning(hub->OpenAdWaitCoroutineTemp));
  EXPECT_EQ(Reports(AdStatus::AdClick, AdFormats::Banner, "Menu"), 1);
  EXPECT_TRUE(logs.Contains("Zentrova: BannerAd Clicked"));
}

TEST_F(MaxBannersTest, HidesFollowTheNetworkSelectedAtTheTimeOfTheCall) {
  ShowLoaded();
  hub->isBannerAdmob = true;
  hub->hideBanner();
  EXPECT_NE(Banner(), nullptr);
  EXPECT_EQ(max.OnScreen().size(), 1u);
}
