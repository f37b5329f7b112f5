#pragma once
// RVManager: the rewarded-video format on the network the hub's `areRewardedAdmob` chooses.
// This is the part the hub calls.
#include <functional>

#include "sdk/ads/SingleManager.h"

class RVManager : public SingleManager<RVManager> {
public:
  // `rewardedAdCompleted` runs once after the video closes if the reward was earned;
  // `rewardedFailedCallback` (may be empty) when no video could be shown.
  virtual void showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                                    std::function<void()> rewardedFailedCallback) = 0;
  virtual bool isRewardedVideoAdAvailable() = 0;
};
