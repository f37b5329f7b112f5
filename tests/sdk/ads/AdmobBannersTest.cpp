#include <gtest/gtest.h>

#include <algorithm>

#include "support/BannerTestFixture.h"

class AdmobBannersTest : public BannerTest {
protected:
  void SetUp() override { Start(true); }
  // A banner shown through the manager and loaded.
  void ShowLoaded(AdmobAdSize size = AdmobAdSize::Banner(), AdmobAdPosition position = AdmobAdPosition::Bottom,
                  bool adaptive = false) {
    admobBanners->ShowBanner(size, position, false, adaptive);
    Seconds(0.3);
  }
};

TEST_F(AdmobBannersTest, ALoadedBannerIsShownReportedAndDrawable) {
  ShowLoaded(AdmobAdSize::Banner(), AdmobAdPosition::Bottom);
  EXPECT_TRUE(hub->bannerBeingShown);
  EXPECT_TRUE(hub->BannerShown);
  EXPECT_EQ(Reports(AdStatus::AdRequest, AdFormats::Banner), 1);
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::Banner, "Menu"), 1);
  EXPECT_EQ(Reports(AdStatus::AdPaid, AdFormats::Banner, "Menu"), 1);
  auto tracked = Sent("bytebrew", "ad").at(0)["params"];
  EXPECT_EQ(tracked["location"], "Menu");
  EXPECT_EQ(tracked["id"], "DefaultAdmobBannerID");
  EXPECT_EQ(tracked["provider"], "Admob");
  EXPECT_TRUE(logs.Contains("Zentrova: BannerHandleAdLoaded event received"));
  EXPECT_TRUE(logs.Contains("Zentrova: onBannerAdPaid 0.01 USD"));

  auto onScreen = admob.OnScreen();
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_EQ(onScreen[0].network, "admob");
  EXPECT_EQ(onScreen[0].kind, AdKind::Banner);
  EXPECT_EQ(onScreen[0].position, "Bottom");
  EXPECT_EQ(onScreen[0].anchorY, 0.0f);
  EXPECT_EQ(onScreen[0].width, 320);
  EXPECT_EQ(onScreen[0].height, 50);
}

TEST_F(AdmobBannersTest, ARequestedBannerIsNotOnScreenUntilItLoads) {
  admobBanners->ShowBanner(AdmobAdSize::Banner(), AdmobAdPosition::Top, false, false);
  EXPECT_TRUE(admob.OnScreen().empty());
  Seconds(0.3);
  auto onScreen = admob.OnScreen();
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_EQ(onScreen[0].anchorY, 1.0f);
}

namespace {
struct CollapseCase {
  AdmobAdPosition position;
  bool requested;
  bool remoteSwitch;
  const char* extra;  // the "collapsible" extra, or nullptr for none
};
}  // namespace

TEST_F(AdmobBannersTest, CollapsibleExtraFollowsTheEdgeOfThePosition) {
  const CollapseCase cases[] = {
      {AdmobAdPosition::Top, true, true, "top"},           {AdmobAdPosition::TopLeft, true, true, "top"},
      {AdmobAdPosition::TopRight, true, true, "top"},      {AdmobAdPosition::Bottom, true, true, "bottom"},
      {AdmobAdPosition::BottomLeft, true, true, "bottom"}, {AdmobAdPosition::BottomRight, true, true, "bottom"},
      {AdmobAdPosition::Center, true, true, nullptr},      {AdmobAdPosition::Top, false, true, nullptr},
      {AdmobAdPosition::Bottom, true, false, nullptr},
  };
  for (const CollapseCase& c : cases) {
    hub->isBannerCollapseable = c.remoteSwitch;
    admobBanners->ShowBanner(AdmobAdSize::Banner(), c.position, c.requested, false);
    const auto& request = admob.LastRequest(AdKind::Banner);
    ASSERT_TRUE(request.has_value());
    auto it = request->extras.find("collapsible");
    if (c.extra) {
      ASSERT_NE(it, request->extras.end()) << static_cast<int>(c.position);
      EXPECT_EQ(it->second, c.extra);
    } else {
      EXPECT_EQ(it, request->extras.end()) << static_cast<int>(c.position);
    }
  }
}

TEST_F(AdmobBannersTest, AdaptiveSizeOnlyWhenTheRemoteSwitchAndTheCallerAllowIt) {
  hub->isBannerAdaptive = true;
  ShowLoaded(AdmobAdSize::Banner(), AdmobAdPosition::Bottom, true);
  EXPECT_EQ(admobBanners->CurrentSimpleBannerSize, (AdmobAdSize{640, 54}));
  EXPECT_EQ(admob.OnScreen().at(0).width, 640);
  EXPECT_TRUE(
      logs.Contains("Zentrova: Banner Size is Adaptive:True Unless it "
                    "is Overridden: Override Value is True"));
  EXPECT_TRUE(logs.Contains("Zentrova: Showing Adaptive Banner"));

  hub->isBannerAdaptive = false;
  ShowLoaded(AdmobAdSize{468, 60}, AdmobAdPosition::Bottom, true);
  EXPECT_EQ(admobBanners->CurrentSimpleBannerSize, (AdmobAdSize{468, 60}));
  EXPECT_EQ(admob.OnScreen().at(0).height, 60);
  EXPECT_TRUE(logs.Contains("Zentrova: Showing Custom Size Banner"));
  EXPECT_TRUE(admobBanners->isCurrentoverRideFirebaseSize);
}

TEST_F(AdmobBannersTest, EveryShowReplacesTheViewAndTheOldOneNoLongerReports) {
  admobBanners->ShowBanner(AdmobAdSize::Banner(), AdmobAdPosition::Top, false, false);
  admobBanners->ShowBanner(AdmobAdSize::Banner(), AdmobAdPosition::Bottom, false, false);
  Seconds(0.3);
  EXPECT_EQ(admob.LoadRequests(AdKind::Banner), 2);
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::Banner), 1);
  auto onScreen = admob.OnScreen();
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_EQ(onScreen[0].position, "Bottom");
}

TEST_F(AdmobBannersTest, HideDestroysTheViewAtOnce) {
  ShowLoaded();
  admobBanners->hideBanner();
  EXPECT_FALSE(hub->bannerBeingShown);
  EXPECT_TRUE(hub->bannerHideCallSent);
  EXPECT_TRUE(admob.OnScreen().empty());
  EXPECT_EQ(admobBanners->SimplebannerView, nullptr);
  EXPECT_TRUE(logs.Contains("Zentrova: Hiding BannerAds"));
}

TEST_F(AdmobBannersTest, HideWhileLoadingKeepsTheBannerOffUntilTheNextShow) {
  admobBanners->ShowBanner(AdmobAdSize::Banner(), AdmobAdPosition::Bottom, false, false);
  admobBanners->hideBanner();
  Seconds(0.5);
  EXPECT_FALSE(hub->bannerBeingShown);
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::Banner), 0);

  ShowLoaded();
  EXPECT_FALSE(hub->bannerHideCallSent);
  EXPECT_TRUE(hub->bannerBeingShown);
}

TEST_F(AdmobBannersTest, ALoadedEventAfterAHideHidesAgainClearsThePendingHideAndIsNotReported) {
  ShowLoaded();
  int impressions = Reports(AdStatus::AdImpression, AdFormats::Banner);
  admobBanners->hideBanner();
  // The view's loaded event was already on its way when the hide destroyed it.
  admobBanners->SimpleHandleOnAdLoaded();
  EXPECT_FALSE(hub->bannerHideCallSent);
  EXPECT_FALSE(hub->bannerBeingShown);
  EXPECT_TRUE(admob.OnScreen().empty());
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::Banner), impressions);

  hub->bigBannerHideCallSent = false;
  admobBanners->showBigBanner(AdmobAdPosition::Center);
  Seconds(0.3);
  admobBanners->hideBigBanner();
  admobBanners->BigHandleOnAdLoaded();
  EXPECT_FALSE(hub->bigBannerHideCallSent);
  EXPECT_FALSE(hub->BigbannerBeingShown);
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::MedRect), 1);
}

TEST_F(AdmobBannersTest, WithAdsRemovedNothingIsRequestedButThePositionIsKept) {
  hub->_areAdsRemoved = true;
  hub->bannerHideCallSent = true;
  admobBanners->ShowBanner(AdmobAdSize::Banner(), AdmobAdPosition::TopLeft, false, false);
  admobBanners->showBigBanner(AdmobAdPosition::Center);
  Seconds(0.5);
  EXPECT_EQ(admob.LoadRequests(AdKind::Banner), 0);
  EXPECT_EQ(admob.LoadRequests(AdKind::MedRect), 0);
  EXPECT_TRUE(admob.OnScreen().empty());
  EXPECT_FALSE(hub->bannerHideCallSent);
  EXPECT_EQ(admobBanners->CurrentSimpleBannerPosition, AdmobAdPosition::TopLeft);
  EXPECT_EQ(admobBanners->CurrentBigBannerPosition, AdmobAdPosition::Center);
  EXPECT_TRUE(logs.Contains("Zentrova: Ads Are Removed."));
  EXPECT_TRUE(logs.Contains("Zentrova: Ads are removed."));
}

TEST_F(AdmobBannersTest, MediumRectangleIsIndependentOfTheBanner) {
  ShowLoaded();
  admobBanners->showBigBanner(AdmobAdPosition::Center);
  Seconds(0.3);
  EXPECT_TRUE(hub->BigbannerBeingShown);
  auto onScreen = admob.OnScreen();
  ASSERT_EQ(onScreen.size(), 2u);
  EXPECT_EQ(onScreen[1].kind, AdKind::MedRect);
  EXPECT_EQ(onScreen[1].width, 300);
  EXPECT_EQ(onScreen[1].height, 250);
  EXPECT_EQ(onScreen[1].anchorX, 0.5f);
  EXPECT_EQ(onScreen[1].anchorY, 0.5f);
  EXPECT_EQ(Reports(AdStatus::AdImpression, AdFormats::MedRect, "Pause"), 1);
  EXPECT_TRUE(admob.LastRequest(AdKind::MedRect)->extras.empty());

  admobBanners->hideBigBanner();
  EXPECT_TRUE(hub->bannerBeingShown);
  ASSERT_EQ(admob.OnScreen().size(), 1u);
  EXPECT_TRUE(logs.Contains("Zentrova: Hiding BigBannerAds: "));
}

TEST_F(AdmobBannersTest, AClickPausesOpenAdsStartsTheReleaseTimerAndIsReported) {
  ShowLoaded();
  ASSERT_TRUE(admob.ClickBanner(AdKind::Banner));
  EXPECT_TRUE(hub->isBannerClicked);
  EXPECT_TRUE(hub->pauseOpenAds);
  EXPECT_TRUE(hub->IsRunning(hub->OpenAdWaitCoroutineTemp));
  EXPECT_EQ(Reports(AdStatus::AdClick, AdFormats::Banner, "Menu"), 1);
  EXPECT_TRUE(logs.Contains("Zentrova: BannerAd Clicked"));
}

TEST_F(AdmobBannersTest, AMediumRectangleClickLogsItsOwnLineFirst) {
  admobBanners->showBigBanner(AdmobAdPosition::Bottom);
  Seconds(0.3);
  ASSERT_TRUE(admob.ClickBanner(AdKind::MedRect));
  std::vector<std::string> texts;
  for (const auto& line : logs.lines) texts.push_back(line.text);
  auto opened = std::find(texts.begin(), texts.end(), "Zentrova: BigBannerHandleAdOpened event received");
  ASSERT_NE(opened, texts.end());
  EXPECT_NE(std::find(opened, texts.end(), "Zentrova: BannerAd Clicked"), texts.end());
  EXPECT_EQ(Reports(AdStatus::AdClick, AdFormats::MedRect, "Pause"), 1);
}

TEST_F(AdmobBannersTest, ALoadFailureIsLoggedAndLeavesTheShownFlagAsItWas) {
  ShowLoaded();
  admob.script()[AdKind::Banner].fillRate = 0;
  admob.script()[AdKind::Banner].loadFailMessage = "No fill.";
  ShowLoaded();
  EXPECT_TRUE(
      logs.Contains("Zentrova: BannerHandleFailedToReceiveAd event "
                    "received with message: No fill."));
  EXPECT_TRUE(hub->bannerBeingShown);
  EXPECT_TRUE(admob.OnScreen().empty()) << "the new view has not loaded";
}
