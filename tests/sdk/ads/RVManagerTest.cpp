#include <gtest/gtest.h>

#include "support/AdsTestFixture.h"
#include "sdk/ads/RVManager.h"

class RewardedTest : public AdsTest {
protected:
  RVManager* Start(bool admobNetwork) {
    StartHub(admobNetwork);
    RVManager* m = StartManager<RVManager>();
    m->loadRewardedVideoAds();
    Seconds(0.3);
    return m;
  }
  // Shows a video whose completion counts into `rewards`, and waits until it is up.
  void ShowOne(RVManager* m, int& rewards) {
    ASSERT_TRUE(m->isRewardedVideoAdAvailable());
    m->showRewardedVideoAds([&rewards] { ++rewards; }, [] { FAIL() << "no video to show"; });
    Seconds(0.1);
    ASSERT_TRUE(Showing());
  }
};

TEST_F(RewardedTest, AdmobRewardIsDeliveredInTheFirstFrameAfterTheClose) {
  RVManager* m = Start(true);
  int rewards = 0;
  ShowOne(m, rewards);
  admob.WatchToEnd();
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(m->rewardedVideoAdisCompleted);
  EXPECT_TRUE(m->rewardedVideoAdClosed);
  Frames(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(m->rewardedVideoAdisCompleted);
  Frames(5);
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedTest, MaxRewardIsDeliveredInsideTheHiddenEvent) {
  RVManager* m = Start(false);
  int rewards = 0;
  ShowOne(m, rewards);
  max.WatchToEnd();
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedTest, AVideoThatClosesByItselfAfterBeingWatchedRewards) {
  RVManager* m = Start(false);
  int rewards = 0;
  ShowOne(m, rewards);
  Seconds(3.5);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedTest, AnAdmobVideoClosedEarlyGivesNoCallbackAtAll) {
  RVManager* m = Start(true);
  int rewards = 0;
  ShowOne(m, rewards);
  admob.CloseEarly();
  Frames(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(logs.Contains("Zentrova: Rewarded Video Ad is not completed or callback is Null."));
}

TEST_F(RewardedTest, AMaxVideoClosedEarlyGivesNoCallbackAtAll) {
  RVManager* m = Start(false);
  int rewards = 0;
  ShowOne(m, rewards);
  max.CloseEarly();
  Frames(2);
  EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedTest, ARewardLeftByAShowWithoutCompletionDoesNotPayTheNextVideo) {
  RVManager* m = Start(true);
  ASSERT_TRUE(m->isRewardedVideoAdAvailable());
  m->showRewardedVideoAds(nullptr, nullptr);
  Seconds(0.1);
  admob.WatchToEnd();
  Seconds(0.3);
  int rewards = 0;
  ShowOne(m, rewards);
  admob.CloseEarly();
  Frames(2);
  EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedTest, WithAdsRemovedMaxVideosStillLoadShowAndReward) {
  StartHub(false);
  hub->_areAdsRemoved = true;
  RVManager* m = StartManager<RVManager>();
  m->loadRewardedVideoAds();
  Seconds(0.3);
  int rewards = 0;
  ShowOne(m, rewards);
  max.WatchToEnd();
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedTest, WithAdsRemovedAdmobVideosStillLoadShowAndReward) {
  StartHub(true);
  hub->_areAdsRemoved = true;
  RVManager* m = StartManager<RVManager>();
  m->loadRewardedVideoAds();
  Seconds(0.3);
  int rewards = 0;
  ShowOne(m, rewards);
  admob.WatchToEnd();
  Frames(1);
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedTest, NoVideoCallsTheFailureCallbackBeforeTheNewLoad) {
  StartHub(true);
  RVManager* m = StartManager<RVManager>();
  int loadsSeenByFailure = -1;
  m->showRewardedVideoAds([] { FAIL() << "no reward without a video"; },
                          [&] { loadsSeenByFailure = admob.LoadRequests(AdKind::Rewarded); });
  EXPECT_EQ(loadsSeenByFailure, 0);
  EXPECT_EQ(admob.LoadRequests(AdKind::Rewarded), 1);
}

TEST_F(RewardedTest, BeforeTheSdkIsInitialisedAShowOnlyLogs) {
  RVManager* m = Start(false);
  hub->AdsSDKInitialized = false;
  bool called = false;
  m->showRewardedVideoAds([&] { called = true; }, [&] { called = true; });
  Seconds(4);
  EXPECT_FALSE(called);
  EXPECT_FALSE(max.IsShowing());
  EXPECT_TRUE(logs.Contains("Zentrova: SDK is not Initialized. Make sure you have called init function."));
}

TEST_F(RewardedTest, MaxLoadFailureRetriesWithBackOff) {
  RVManager* m = Start(false);
  max.script()[AdKind::Rewarded].fillRate = 0;
  int loads = max.LoadRequests(AdKind::Rewarded);
  ASSERT_TRUE(m->isRewardedVideoAdAvailable());
  int rewards = 0;
  ShowOne(m, rewards);
  max.WatchToEnd();  // the close's load fails
  Seconds(0.3);
  EXPECT_EQ(m->retryDelay, 2);
  EXPECT_EQ(max.LoadRequests(AdKind::Rewarded), loads + 1);
  Seconds(2);
  EXPECT_EQ(max.LoadRequests(AdKind::Rewarded), loads + 2);
  EXPECT_EQ(m->retryDelay, 4);
}

TEST_F(RewardedTest, AdmobChosenAtTheFirstRunIgnoresMaxEventsForGood) {
  StartHub(true);
  RVManager* m = StartManager<RVManager>();
  hub->areRewardedAdmob = false;
  m->loadRewardedVideoAds();
  Seconds(0.3);
  int rewards = 0;
  ShowOne(m, rewards);
  max.WatchToEnd();
  Frames(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(AnalyticsOfPaidEvent("max").empty());
}
