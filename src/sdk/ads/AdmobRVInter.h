#pragma once
// AdmobRVInter: the AdMob rewarded interstitial. Its object is the hub's `RVInterObj`, activated
// to enable the format. This is the part the hub calls.
#include <functional>
#include <string>

#include "sdk/ads/SingleManager.h"

class AdmobRVInter : public SingleManager<AdmobRVInter> {
public:
  virtual void showAdmobRVInter(const std::string& placeHolderName, std::function<void()> rewardedAdCompleted,
                                std::function<void()> rewardedFailedCallback) = 0;
  virtual bool isRewardedIntertitialAvailable() = 0;
};
