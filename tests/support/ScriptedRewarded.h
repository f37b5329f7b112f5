#pragma once
// ScriptedRewarded: a rewarded-video manager for the hub. A show request opens the "video" and
// keeps its callbacks; Close(earned) ends it and runs the completion only if the reward was
// earned, the way a network reports a video watched to the end or closed early.
#include <functional>
#include <utility>

#include "sdk/ads/RVManager.h"

class ScriptedRewarded : public RVManager {
public:
  int shows = 0;
  bool failureCallbackGiven = false;

  void showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                            std::function<void()> rewardedFailedCallback) override {
    ++shows;
    completed_ = std::move(rewardedAdCompleted);
    failureCallbackGiven = static_cast<bool>(rewardedFailedCallback);
  }
  bool isRewardedVideoAdAvailable() override { return true; }

  void Close(bool earned) {
    auto completed = std::exchange(completed_, nullptr);
    if (earned && completed) completed();
  }

private:
  std::function<void()> completed_;
};
