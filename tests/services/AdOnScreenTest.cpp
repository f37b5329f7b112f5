// What the two ad network stand-ins say they have on screen: full-screen ads from the show call
// until they close, counting down on the clock that closes them, and the banners that are up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "services/AdMobStandIn.h"
#include "services/MaxStandIn.h"

namespace {
constexpr float kStep = 1.0f / 30;
constexpr double kLength = 3;

class AdOnScreenTest : public ::testing::Test {
protected:
  AdOnScreenTest() {
    for (AdsScenario::Network* script : {&admob.script(), &max.script()}) {
      script->initDelay = 0;
      for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
        (*script)[kind].loadDelay = 0.1;
        (*script)[kind].autoClose = kLength;
      }
    }
    max.InitializeSdk();
    engine.Run(0.1, kStep);
  }

  // Loads an ad of `kind` on `network` and makes the show call for `placement`.
  void Show(const std::string& network, AdKind kind, const std::string& placement) {
    if (network == "max") {
      if (kind == AdKind::Interstitial) max.LoadInterstitial("unit");
      if (kind == AdKind::Rewarded) max.LoadRewardedAd("unit");
      if (kind == AdKind::AppOpen) max.LoadAppOpenAd("unit");
      engine.Run(0.2, kStep);
      if (kind == AdKind::Interstitial) max.ShowInterstitial("unit", placement);
      if (kind == AdKind::Rewarded) max.ShowRewardedAd("unit", placement);
      if (kind == AdKind::AppOpen) max.ShowAppOpenAd("unit", placement);
      return;
    }
    std::shared_ptr<AdmobFullScreenAd> loaded;
    auto done = [&loaded](std::shared_ptr<AdmobFullScreenAd> ad, const auto&) { loaded = std::move(ad); };
    if (kind == AdKind::Interstitial) admob.LoadInterstitialAd("unit", {}, done);
    if (kind == AdKind::Rewarded) admob.LoadRewardedAd("unit", {}, done);
    if (kind == AdKind::AppOpen) admob.LoadAppOpenAd("unit", {}, done);
    engine.Run(0.2, kStep);
    ASSERT_TRUE(loaded);
    ad = loaded;
    ad->Show({}, placement);
  }

  std::vector<AdOnScreen> OnScreen(const std::string& network) const {
    return network == "max" ? max.OnScreen() : admob.OnScreen();
  }

  AdMobStandIn admob;
  MaxStandIn max;
  Engine engine;
  std::shared_ptr<AdmobFullScreenAd> ad;
};

struct FullScreenCase {
  const char* network;
  AdKind kind;
};
const FullScreenCase kFullScreenCases[] = {
    {"admob", AdKind::Interstitial}, {"admob", AdKind::Rewarded}, {"admob", AdKind::AppOpen},
    {"max", AdKind::Interstitial},   {"max", AdKind::Rewarded},   {"max", AdKind::AppOpen},
};

std::string Name(const FullScreenCase& c) { return std::string(c.network) + " " + AdKindName(c.kind); }

TEST_F(AdOnScreenTest, AFullScreenAdIsOnScreenFromItsShowCallWithItsPlacementAndCountsDownUntilItClosesItself) {
  for (const FullScreenCase& c : kFullScreenCases) {
    const bool rewarded = c.kind == AdKind::Rewarded;
    Show(c.network, c.kind, "Win");
    std::vector<AdOnScreen> shown = OnScreen(c.network);
    ASSERT_EQ(shown.size(), 1u) << Name(c);
    EXPECT_TRUE(shown[0].FullScreen()) << Name(c);
    EXPECT_EQ(shown[0].network, c.network);
    EXPECT_EQ(shown[0].kind, c.kind) << Name(c);
    EXPECT_EQ(shown[0].placement, "Win") << Name(c);
    EXPECT_EQ(shown[0].width, AdOnScreen::kWholeScreen) << Name(c);
    EXPECT_EQ(shown[0].height, AdOnScreen::kWholeScreen) << Name(c);
    EXPECT_EQ(shown[0].secondsLeft, kLength) << Name(c) << ": the countdown starts when the ad opens";
    EXPECT_EQ(shown[0].closable, rewarded) << Name(c);

    engine.Step(kStep);  // the ad opens
    EXPECT_EQ(OnScreen(c.network).at(0).secondsLeft, kLength) << Name(c);
    double before = kLength;
    double elapsed = 0;
    for (;;) {
      engine.Step(kStep);
      elapsed += kStep;
      shown = OnScreen(c.network);
      if (shown.empty()) break;
      ASSERT_LT(elapsed, kLength + 1) << Name(c) << " never closes";
      EXPECT_LT(shown[0].secondsLeft, before) << Name(c);
      EXPECT_GT(shown[0].secondsLeft, 0) << Name(c) << " is still up after its countdown ran out";
      // (The frame that falls on the skip delay itself could go either way by rounding.)
      if (std::abs(elapsed - AdOnScreen::kSkipSeconds) > 1e-3) {
        EXPECT_EQ(shown[0].closable, rewarded || elapsed > AdOnScreen::kSkipSeconds) << Name(c) << " at " << elapsed;
      }
      before = shown[0].secondsLeft;
    }
    EXPECT_LE(before, kStep + 1e-6) << Name(c) << " closed while its countdown still showed time left";
  }
}

TEST_F(AdOnScreenTest, AFullScreenAdLeavesTheScreenWhenClosedAndAFailedShowPutsNothingThere) {
  for (const FullScreenCase& c : kFullScreenCases) {
    Show(c.network, c.kind, "Fail");
    engine.Run(0.5, kStep);
    ASSERT_EQ(OnScreen(c.network).size(), 1u) << Name(c);
    if (c.network == std::string("max"))
      max.CloseEarly();
    else
      admob.CloseEarly();
    EXPECT_TRUE(OnScreen(c.network).empty()) << Name(c);
  }
  max.ShowInterstitial("never-loaded", "Win");
  admob.script()[AdKind::Interstitial].showFailRate = 1;
  Show("admob", AdKind::Interstitial, "Win");
  engine.Run(0.5, kStep);
  EXPECT_TRUE(max.OnScreen().empty());
  EXPECT_TRUE(admob.OnScreen().empty());
}

TEST_F(AdOnScreenTest, AdMobBannerViewsAreOnScreenFromTheirLoadUntilDestroyedBannersFirst) {
  std::shared_ptr<AdmobBannerView> medRect =
      admob.CreateBannerView("mrec", AdmobAdSize::MediumRectangle(), AdmobAdPosition::TopRight);
  std::shared_ptr<AdmobBannerView> banner =
      admob.CreateBannerView("banner", AdmobAdSize::Banner(), AdmobAdPosition::Bottom);
  medRect->LoadAd({});
  banner->LoadAd({});
  EXPECT_TRUE(admob.OnScreen().empty()) << "before they load";
  engine.Run(1.1, kStep);
  std::vector<AdOnScreen> shown = admob.OnScreen();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, AdKind::Banner);
  EXPECT_EQ(shown[0].position, "Bottom");
  EXPECT_EQ(shown[0].anchorX, 0.5f);
  EXPECT_EQ(shown[0].anchorY, 0.0f);
  EXPECT_EQ(shown[1].kind, AdKind::MedRect);
  EXPECT_EQ(shown[1].position, "TopRight");
  EXPECT_EQ(shown[1].anchorX, 1.0f);
  EXPECT_EQ(shown[1].anchorY, 1.0f);
  EXPECT_EQ(shown[1].width, 300);
  EXPECT_EQ(shown[1].height, 250);
  EXPECT_FALSE(shown[1].FullScreen());

  banner->Destroy();
  ASSERT_EQ(admob.OnScreen().size(), 1u);
  medRect.reset();
  EXPECT_TRUE(admob.OnScreen().empty()) << "a view nobody holds any more";
}

TEST_F(AdOnScreenTest, MaxBannersAreOnScreenWhileLoadedAndShown) {
  max.CreateBanner("banner", MaxBannerPosition::TopCenter);
  max.SetBannerExtraParameter("banner", "adaptive_banner", "true");
  max.CreateMRec("mrec", MaxBannerPosition::CenterLeft);
  max.ShowMRec("mrec");
  engine.Run(1.1, kStep);
  std::vector<AdOnScreen> shown = max.OnScreen();
  ASSERT_EQ(shown.size(), 1u) << "a banner that was never shown is not on screen";
  EXPECT_EQ(shown[0].kind, AdKind::MedRect);
  EXPECT_EQ(shown[0].position, "CenterLeft");
  EXPECT_EQ(shown[0].anchorX, 0.0f);
  EXPECT_EQ(shown[0].anchorY, 0.5f);

  max.ShowBanner("banner");
  shown = max.OnScreen();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, AdKind::Banner);
  EXPECT_EQ(shown[0].width, AdOnScreen::kWholeScreen) << "an adaptive banner spans the screen";
  EXPECT_EQ(shown[0].height, MaxStandIn::kBannerHeight);
  EXPECT_EQ(shown[0].anchorY, 1.0f);

  max.HideMRec("mrec");
  ASSERT_EQ(max.OnScreen().size(), 1u);
  max.DestroyBanner("banner");
  EXPECT_TRUE(max.OnScreen().empty());
}
}  // namespace
