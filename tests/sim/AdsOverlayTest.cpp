// The full-screen ad as the player and the bot see it: what the overlay says, when its Close
// button can be pressed, and what pressing it does to the reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/AdOverlay.h"
#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/RunContext.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiQuery.h"
#include "services/AdMobStandIn.h"
#include "services/MaxStandIn.h"
#include "sim/Bot.h"

namespace {
constexpr float kStep = 1.0f / 30;

class AdsOverlayTest : public ::testing::Test {
protected:
  AdsOverlayTest() {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
      admob.script()[kind].loadDelay = 0.1;
      admob.script()[kind].autoClose = 4;
    }
    max.script().initDelay = 0;
    max.script()[AdKind::Rewarded].loadDelay = 0.1;
    max.script()[AdKind::Rewarded].autoClose = 6;
    overlay = AdOverlay::Create(admob, max);
  }

  // Loads and shows an AdMob ad of `kind`; `rewards` counts the rewards it grants.
  void ShowAdmob(AdKind kind, const std::string& placement = "") {
    ad.reset();
    auto done = [this](std::shared_ptr<AdmobFullScreenAd> loaded, const auto&) { ad = std::move(loaded); };
    if (kind == AdKind::Interstitial)
      admob.LoadInterstitialAd("inter", {}, done);
    else
      admob.LoadRewardedAd("rv", {}, done);
    engine.Run(0.2, kStep);
    ASSERT_TRUE(ad);
    ad->Show([this](const AdmobReward&) { ++rewards; }, placement);
    engine.Step(kStep);
    engine.Step(kStep);
  }

  // Lets `bot` act every frame for `seconds`.
  void Play(Bot& bot, double seconds) {
    for (double t = 0; t < seconds; t += kStep) {
      engine.Step(kStep);
      bot.Act(Time::RealtimeSinceStartup());  // game time stands still under the ad
    }
  }

  bool Shown() const { return overlay->GetObject()->GetComponent<Canvas>()->IsShown(); }
  std::string TextOf(const char* path) const { return UiQuery::FindText(path)->GetText(); }
  bool RewardNoteShown() const {
    Object* note = UiQuery::Find("AdOverlay/RewardNote");
    return note && note->ActiveInHierarchy();
  }
  Button* Close() const { return UiQuery::FindButton("AdOverlay/Close"); }
  bool CloseClickable() const {
    for (const UiQuery::ButtonInfo& info : UiQuery::ClickableButtons())
      if (info.button == Close()) return true;
    return false;
  }

  AdMobStandIn admob;
  MaxStandIn max;
  Engine engine;
  AdOverlay* overlay = nullptr;
  std::shared_ptr<AdmobFullScreenAd> ad;
  int rewards = 0;
};

TEST_F(AdsOverlayTest, HiddenWhileNoFullScreenAdIsUp) {
  engine.Run(1, kStep);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(overlay->Showing());
}

TEST_F(AdsOverlayTest, InterstitialSaysWhatItIsCountsDownAndClosesOnlyAfterTheSkipDelay) {
  ShowAdmob(AdKind::Interstitial);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TextOf("AdOverlay/Title"), "AdMob interstitial");
  EXPECT_EQ(TextOf("AdOverlay/Countdown"), "4");
  EXPECT_FALSE(RewardNoteShown());
  EXPECT_FALSE(CloseClickable());

  engine.Run(AdOnScreen::kSkipSeconds, kStep);
  EXPECT_EQ(TextOf("AdOverlay/Countdown"), "2");
  ASSERT_TRUE(CloseClickable());
  EXPECT_TRUE(UiQuery::Press(UiQuery::ClickableButtons().front().screenRect.Center()));
  EXPECT_FALSE(admob.IsShowing());
  EXPECT_FALSE(Shown());
}

TEST_F(AdsOverlayTest, RewardedClosedEarlyGrantsNothingAndWatchedToTheEndGrantsTheReward) {
  ShowAdmob(AdKind::Rewarded);
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(RewardNoteShown());
  ASSERT_TRUE(CloseClickable()) << "a rewarded ad can be left at any time";
  Close()->Click();
  engine.Run(0.5, kStep);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(Shown());

  ShowAdmob(AdKind::Rewarded);
  engine.Run(3.5, kStep);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(rewards, 0);
  engine.Run(1, kStep);
  EXPECT_FALSE(Shown()) << "the ad closes by itself when the countdown ends";
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsOverlayTest, ShowsThePlacementOfTheShowCallAndIsTheRunsOverlayWhileItLives) {
  ShowAdmob(AdKind::Interstitial, "Win");
  EXPECT_EQ(TextOf("AdOverlay/Placement"), "Placement: Win");
  EXPECT_EQ(RunContext::Current().adOverlay, overlay);
  Object::Destroy(overlay->GetObject());
  engine.Step(kStep);
  EXPECT_EQ(RunContext::Current().adOverlay, nullptr);
}

TEST_F(AdsOverlayTest, AnAdShownAsTheLastOneClosesCountsDownFromItsOwnStart) {
  std::shared_ptr<AdmobFullScreenAd> next;
  admob.LoadInterstitialAd("inter", {}, [&](auto loaded, const auto&) { next = std::move(loaded); });
  ShowAdmob(AdKind::Interstitial);
  ASSERT_TRUE(next);
  bool nextShown = false;
  Connection heardAdFullScreenContentClosed = ad->OnAdFullScreenContentClosed.Connect([&] {
    next->Show();
    nextShown = true;
  });
  for (int frame = 0; frame < 300 && !nextShown; ++frame) engine.Step(kStep);
  ASSERT_TRUE(nextShown) << "the first ad never closed by itself";
  engine.Step(kStep);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TextOf("AdOverlay/Countdown"), "4");
  EXPECT_FALSE(CloseClickable()) << "the skip delay of the new ad has not passed";
  engine.Run(AdOnScreen::kSkipSeconds + kStep, kStep);
  EXPECT_TRUE(CloseClickable());
}

TEST_F(AdsOverlayTest, MaxAdsShowTheirNetworkAndTheirOwnLength) {
  max.InitializeSdk();
  engine.Run(0.1, kStep);
  max.LoadRewardedAd("max-rv");
  engine.Run(0.2, kStep);
  max.ShowRewardedAd("max-rv");
  engine.Step(kStep);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TextOf("AdOverlay/Title"), "MAX rewarded");
  EXPECT_EQ(TextOf("AdOverlay/Countdown"), "6");
  EXPECT_EQ(overlay->SecondsLeft(), 6);
}
TEST_F(AdsOverlayTest, BotClosesInterstitialsAndWatchesOrLeavesRewardedVideosByItsStrategy) {
  struct Case {
    const char* strategy;
    int rewards;
  };
  for (const Case& c : {Case{"perfect", 1}, Case{"mistakes:0", 1}, Case{"mistakes:1", 0}}) {
    std::string error;
    Bot bot(*BotStrategy::Parse(c.strategy, error), false, 3);
    ShowAdmob(AdKind::Interstitial);
    Play(bot, AdOnScreen::kSkipSeconds + 2 * Bot::kReactionSeconds);
    EXPECT_FALSE(admob.IsShowing()) << c.strategy << " closes the interstitial once it may";

    rewards = 0;
    ShowAdmob(AdKind::Rewarded);
    Play(bot, 5);
    EXPECT_FALSE(admob.IsShowing());
    EXPECT_EQ(rewards, c.rewards) << c.strategy;
  }
}
}  // namespace
