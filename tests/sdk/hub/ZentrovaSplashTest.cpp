/*
 * Loads the real splash scene, lets it build the hub and its ad managers, and follows it until it
 * gives way to the Loader scene. The splash is left when the app-open ad shows, when its load
 * fails, or when a time limit runs out, which is longer if the ad networks were not started. Tests
 * set the ad and consent scripts before LoadSplash, since the scene begins its work on loading,
 * and then move time on with Seconds.
 */
#include "content/SplashScene.h"
#include "platform/SceneManager.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/review/GooglePlayReviewManager.h"
#include "sdk/ads/AdmobBanners.h"
#include "sdk/ads/AdmobOpenAds.h"
#include "sdk/ads/AdmobRVInter.h"
#include "support/AdsTestFixture.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/MaxBanners.h"
#include "sdk/ads/MaxOpenAds.h"
#include "sdk/ads/RVManager.h"

// The real splash scene with the whole SDK it builds; the remote fetch fails, so the registered
// defaults apply (app-open ads from MAX, a splash wait of 7 s).
class SplashTest : public AdsTest {
protected:
  // Both scenes must be registered before the load. Loader is empty, so leaving the splash can be
  // seen without running what comes next. The hub exists once LoadScene returns, which is the
  // earliest its logging can be switched on.
  void LoadSplash() {
    SplashScene::Register();
    SceneManager::Register("Loader", [] {});
    SceneManager::LoadScene("Splash");
    Zentrova::Instance()->EnableLogs = true;  // as an integration would set it in the editor
  }
  std::string Active() const { return SceneManager::ActiveSceneName(); }
};

TEST_F(SplashTest, SplashCreatesTheSdkAndItsAdManagersOnce) {
  LoadSplash();
  Zentrova* hub = Zentrova::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->GetObject()->IsPersistent());
  EXPECT_EQ(hub->SplashSceneName, "Splash");
  EXPECT_EQ(hub->MainMenuSceneName, "Loader");
  ASSERT_NE(hub->NoInternetDialog, nullptr);
  EXPECT_FALSE(hub->NoInternetDialog->ActiveSelf());
  ASSERT_NE(hub->OpenAdBG, nullptr);
  EXPECT_FALSE(hub->OpenAdBG->ActiveSelf());
  EXPECT_NE(GooglePlayReviewManager::Instance(), nullptr);
  EXPECT_NE(ByteBrewRemoteConfig::instance(), nullptr);
  // The shared base type lets one loop check that these six managers sit on the hub's own object.
  // AdmobRVInter is checked separately because it lives on another object.
  for (Component* manager : std::initializer_list<Component*>{
           AdmobOpenAds::Instance(), MaxOpenAds::Instance(), InterestitialsManager::Instance(), RVManager::Instance(),
           AdmobBanners::Instance(), MaxBanners::Instance()}) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetObject(), hub->GetObject());
  }
  ASSERT_NE(AdmobRVInter::Instance(), nullptr);
  EXPECT_EQ(AdmobRVInter::Instance()->GetObject(), hub->RVInterObj);

  Seconds(1);
  EXPECT_EQ(Active(), "Loader");
  EXPECT_EQ(hub->currentActiveSceneName, "Loader");
  EXPECT_EQ(Zentrova::Instance(), hub);
  SceneManager::LoadScene("Splash");  // a second visit builds no second SDK
  EXPECT_EQ(Zentrova::Instance(), hub);
  // The message would appear if the second visit had created a hub that then stayed inert, so its
  // absence shows that none was built.
  EXPECT_FALSE(logs.Contains("A second Zentrova hub"));
}

namespace {
struct LeaveCase {
  const char* name;
  double fillRate;
  double loadDelay;
  double stillInSplashAt;  // seconds; 0: not checked
  double leftBy;
  bool adUp;
  const char* line;
};
// In the last row the ad needs 30 s to load, far beyond the 7 s limit: the splash must still be
// active at 6.5 s and gone by 8 s, with no ad up.
const LeaveCase kLeaveCases[] = {
    {"OnShow", 1, 0.1, 0, 1, true, "Zentrova: Displayed app open ad"},
    {"OnLoadFailure", 0, 0.1, 0, 1, false, "Zentrova: Failed to load the open ad. (reason: {0}) No fill."},
    {"OnTheTimeLimit", 1, 30, 6.5, 8, false, "Zentrova: Scene Switched after Waiting for Ad. 7S"},
};
}  // namespace

class SplashLeaveTest : public SplashTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SplashLeaveTest, TheStartUpAppOpenAdLeavesTheSplash) {
  const LeaveCase& c = GetParam();
  // A fill rate of 1 gives an ad and 0 gives none, after the load delay. Both are set before the
  // splash loads because it requests the ad at start-up.
  max.script()[AdKind::AppOpen].fillRate = c.fillRate;
  max.script()[AdKind::AppOpen].loadDelay = c.loadDelay;
  LoadSplash();
  if (c.stillInSplashAt > 0) {
    Seconds(c.stillInSplashAt);
    EXPECT_EQ(Active(), "Splash");
    // Steps just the remainder, here 8 - 6.5 = 1.5 s, so leftBy counts from the load.
    Seconds(c.leftBy - c.stillInSplashAt);
  } else {
    Seconds(c.leftBy);
  }
  EXPECT_EQ(Active(), "Loader");
  EXPECT_EQ(max.IsShowing(), c.adUp);
  // The background must be visible exactly when the ad is, so leaving without an ad may not leave
  // it covering the next scene.
  EXPECT_EQ(Zentrova::Instance()->OpenAdBG->ActiveSelf(), c.adUp);
  EXPECT_TRUE(logs.Contains(c.line));
  EXPECT_FALSE(logs.Contains("the ad networks were not started"));
}

INSTANTIATE_TEST_SUITE_P(Ways, SplashLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, WithoutConsentForAdsTheSplashIsLeftAfterTheTimeLimit) {
  consent.script().region = ConsentStandIn::Region::Eea;
  consent.script().choice = ConsentStandIn::Choice::Decline;
  LoadSplash();
  // Nine seconds is already past the 7 s ad wait, so still being in the splash shows that the
  // longer limit applies; by 11 s it must have been left.
  Seconds(9);
  EXPECT_EQ(Active(), "Splash");
  Seconds(2);  // the first run's limit is 10 s
  EXPECT_EQ(Active(), "Loader");
  EXPECT_TRUE(logs.Contains("Splash: the ad networks were not started; leaving the splash scene after 10 s."));
  // Declined consent must keep the network from being started at all, not just keep ads from
  // showing.
  EXPECT_FALSE(max.IsInitialized());
}

// The game's own defaults and callback sit beside the hub, and the product's review setting
// prepares Google Play's review, so a good rating can lead on to it.
TEST_F(SplashTest, TheSplashRegistersTheGamesRemoteDefaultsAndPreparesTheReview) {
  LoadSplash();
  Seconds(1);
  // The count covers the whole set of registered defaults, so adding or removing one means
  // changing this number.
  EXPECT_TRUE(logs.Contains("firebase: 25 remote config defaults set"));
  EXPECT_TRUE(logs.Contains("Zentrova: customRemote End"));
  EXPECT_TRUE(logs.Contains("Zentrova: fetchRemoteValues"));
  ASSERT_NE(GooglePlayReviewManager::Instance(), nullptr);
  EXPECT_TRUE(GooglePlayReviewManager::Instance()->EnableInAppReview);
  // The one request comes from preparing the review at start-up; no rating has been given at this
  // point.
  EXPECT_EQ(googlePlay.ReviewRequests(), 1);
}
