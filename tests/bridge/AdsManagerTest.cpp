#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bridge/AdsManager.h"
#include "core/Static_Events.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/UiQuery.h"
#include "support/ZentrovaTestFixture.h"
#include "support/ScriptedInterstitials.h"
#include "support/ScriptedRewarded.h"

namespace {
constexpr float kDt = 0.1f;
}

// An initialised hub with a scripted interstitial manager, the bridge built from its prefab, and
// every reported placement and `screen` trace line collected.
class AdsManagerTest : public ZentrovaTest {
protected:
  AdsManagerTest() {
    hub = MakeHub();
    Frames(2);  // the first run, then the consent update's answer
    hub->adTimerInter = 30;
    interstitials = MakeManager<ScriptedInterstitials>();
    Object::DontDestroyOnLoad(interstitials->GetObject());
    bridge = Instantiate(AdsManager::Prefab())->GetComponent<AdsManager>();
    Static_Events::Get().AnalyticsEvents.InstertialPlacement.Subscribe(this, &AdsManagerTest::Reported);
    engine.Tracer().SetListener([this](const Trace::Fields& line) {
      if (line["kind"] == "screen") screens.push_back(line["name"]);
    });
  }
  ~AdsManagerTest() override {
    Static_Events::Get().AnalyticsEvents.InstertialPlacement.Unsubscribe(this, &AdsManagerTest::Reported);
  }

  void Reported(const std::string& placement) { reports.push_back(placement); }
  void IntervalPassed() { hub->lastAdShownTime = Clock::Utc().AddSeconds(-31); }
  void Request(const std::string& placement) { Static_Events::Get().AdsEvents.ShowInstertitial.Raise(placement); }
  bool OverlayUp() const { return bridge->_AdLoadingScreen->ActiveSelf(); }
  float Fill() const { return bridge->_FillBar->FillAmount(); }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5), kDt); }

  Zentrova* hub = nullptr;
  ScriptedInterstitials* interstitials = nullptr;
  AdsManager* bridge = nullptr;
  std::vector<std::string> reports;
  std::vector<std::string> screens;
};

struct GateCase {
  const char* name;
  bool intervalPassed, online, ready;
  // What the gate reached, and whether the request went through.
  bool internetTested;
  int readyQueries;
  bool passes;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class AdsManagerGateTest : public AdsManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdsManagerGateTest, StopsAtTheFirstFailingTestInIntervalInternetReadyOrder) {
  const GateCase& c = GetParam();
  hub->EnableNoInternetCheck = true;
  hub->NoInternetDialog = Object::Create("NoInternetDialog");
  hub->NoInternetDialog->SetActive(false);
  if (c.intervalPassed) IntervalPassed();
  app.SetReachable(c.online);
  interstitials->ready = c.ready;
  logs.lines.clear();

  Request("Next");
  EXPECT_EQ(logs.Contains("Zentrova: Checking Network Aavailability."), c.internetTested);
  EXPECT_EQ(hub->NoInternetDialog->ActiveSelf(), c.internetTested && !c.online);
  EXPECT_EQ(interstitials->readyQueries, c.readyQueries);
  EXPECT_EQ(OverlayUp(), c.passes);

  Seconds(3);
  EXPECT_EQ(interstitials->shows, c.passes ? 1 : 0);
  EXPECT_EQ(reports, c.passes ? std::vector<std::string>{"Next"} : std::vector<std::string>{});
  EXPECT_EQ(screens, c.passes ? std::vector<std::string>{"AdLoading"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Gate, AdsManagerGateTest,
    ::testing::Values(GateCase{"IntervalNotPassed", false, true, true, false, 0, false},
                      GateCase{"Offline", true, false, true, true, 0, false},
                      GateCase{"NoAdReady", true, true, false, true, 1, false},
                      GateCase{"AllPass", true, true, true, true, 1, true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, OverlayFillsForOneSecondThenShowsAndHidesHalfASecondLater) {
  IntervalPassed();
  Request("Win");
  EXPECT_TRUE(OverlayUp());
  EXPECT_EQ(Fill(), 0.0f);

  Seconds(0.55);
  EXPECT_NEAR(Fill(), 0.5f, 0.15f);
  EXPECT_EQ(interstitials->shows, 0);

  Seconds(0.5);  // 1.05 s
  EXPECT_EQ(interstitials->shows, 1);
  EXPECT_EQ(hub->Placeholder_Inter, "Win");
  EXPECT_EQ(Fill(), 1.0f);
  EXPECT_TRUE(OverlayUp());
  EXPECT_TRUE(reports.empty());

  Seconds(0.3);  // 1.35 s
  EXPECT_TRUE(OverlayUp());
  Seconds(0.2);  // 1.55 s
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(reports, std::vector<std::string>{"Win"});
}

TEST_F(AdsManagerTest, OverlayBlocksThePressesOfTheScreenBehindIt) {
  Object* screen = Object::Create("Screen");
  screen->AddComponent<Canvas>()->sortingOrder = 20;
  Object* play = Object::Create("Play", screen);
  play->AddComponent<RectTransform>()->sizeDelta = {400, 200};
  play->AddComponent<Image>();
  play->AddComponent<Button>();
  ASSERT_EQ(UiQuery::ClickableButtons().size(), 1u);

  IntervalPassed();
  Request("Win");
  EXPECT_TRUE(UiQuery::ClickableButtons().empty());
  Seconds(2);
  EXPECT_EQ(UiQuery::ClickableButtons().size(), 1u);
}

TEST_F(AdsManagerTest, TwoRequestsHalfASecondApartShowAndReportOnlyTheLaterOne) {
  IntervalPassed();
  Request("Win");
  Seconds(0.4);
  EXPECT_GT(Fill(), 0.2f);
  Request("Next");
  EXPECT_EQ(Fill(), 0.0f);  // the bar starts again

  Seconds(0.7);  // 1.1 s after the first request
  EXPECT_EQ(interstitials->shows, 0);
  Seconds(0.4);  // 1.1 s after the second
  EXPECT_EQ(interstitials->shows, 1);
  EXPECT_EQ(hub->Placeholder_Inter, "Next");

  Seconds(3);
  EXPECT_EQ(interstitials->shows, 1);
  EXPECT_EQ(reports, std::vector<std::string>{"Next"});
  EXPECT_EQ(screens, std::vector<std::string>{"AdLoading"});
  EXPECT_FALSE(OverlayUp());
}

TEST_F(AdsManagerTest, ReportsThePlacementEvenWhenTheSdkShowsNothing) {
  IntervalPassed();
  Request("FailRetry");
  interstitials->ready = false;  // gone by the time the hub is asked
  Seconds(2);
  EXPECT_EQ(interstitials->shows, 0);
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(reports, std::vector<std::string>{"FailRetry"});
}

TEST_F(AdsManagerTest, ShowStartedBeforeASceneLoadCompletesOverTheNewSceneAndStaysSubscribed) {
  SceneManager::Register("A", [] {});
  SceneManager::Register("B", [] {});
  SceneManager::LoadScene("A");
  IntervalPassed();
  Request("Next");
  Seconds(0.5);
  SceneManager::LoadScene("B");
  Seconds(1.1);
  EXPECT_EQ(interstitials->shows, 1);
  EXPECT_EQ(reports, std::vector<std::string>{"Next"});
  EXPECT_FALSE(OverlayUp());

  IntervalPassed();
  Request("Win");
  EXPECT_TRUE(OverlayUp());
  EXPECT_EQ(Static_Events::Get().AdsEvents.ShowInstertitial.SubscriberCount(), 1u);
}

struct RewardCase {
  const char* name;
  bool managerPresent;
  bool earned;
  int rewards;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class AdsManagerRewardTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdsManagerRewardTest, RewardActionRunsOnlyWhenTheRewardWasEarned) {
  const RewardCase& c = GetParam();
  ScriptedRewarded* rewarded = c.managerPresent ? MakeManager<ScriptedRewarded>() : nullptr;
  int rewards = 0;
  Static_Events::Get().AdsEvents.ShowRewardedVideo.Raise("Revive", [&rewards] { ++rewards; });
  EXPECT_EQ(hub->Placeholder_RV, "Revive");
  EXPECT_FALSE(OverlayUp());  // no gate and no overlay for rewarded videos
  if (rewarded) {
    EXPECT_EQ(rewarded->shows, 1);
    EXPECT_FALSE(rewarded->failureCallbackGiven);
    EXPECT_EQ(rewards, 0);  // not before the video closes
    rewarded->Close(c.earned);
  } else {
    EXPECT_TRUE(logs.Contains("Zentrova: RVManager is missing; the rewarded video is not shown."));
  }
  Seconds(1);
  EXPECT_EQ(rewards, c.rewards);
  EXPECT_EQ(app.QuitRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rewarded, AdsManagerRewardTest,
                         ::testing::Values(RewardCase{"Earned", true, true, 1},
                                           RewardCase{"ClosedEarly", true, false, 0},
                                           RewardCase{"NoManager", false, false, 0}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, BannerAllowsCollapsibleAndAdaptiveUntilOneHasBeenShown) {
  auto* banners = MakeManager<FakeMaxBanners>();
  ASSERT_FALSE(hub->_collapseableBanner);
  ASSERT_FALSE(hub->_adaptiveBanner);
  Static_Events::Get().AdsEvents.ShowBanner.Raise();
  EXPECT_EQ(banners->shows, 1);
  EXPECT_EQ(hub->Placeholder_Banner, "StartingBanner");
  // The remote switches decide from here on.
  EXPECT_TRUE(hub->_collapseableBanner);
  EXPECT_TRUE(hub->_adaptiveBanner);

  hub->BannerShown = true;
  Static_Events::Get().AdsEvents.ShowBanner.Raise();
  EXPECT_EQ(banners->shows, 1);
}

TEST(AdsManagerWithoutHubTest, RequestsAreRefusedWithALogLine) {
  LogCapture logs;
  Engine engine;
  Instantiate(AdsManager::Prefab());
  int rewards = 0;
  auto& ads = Static_Events::Get().AdsEvents;
  ads.ShowInstertitial.Raise("Next");
  ads.ShowRewardedVideo.Raise("Hint", [&rewards] { ++rewards; });
  ads.ShowBanner.Raise();
  engine.Run(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(logs.Errors().size(), 3u);
  EXPECT_TRUE(logs.Contains("AdsManager: no Zentrova hub; the interstitial \"Next\" is not requested."));
}
