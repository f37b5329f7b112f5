#pragma once
// AdmobRVInter: the AdMob rewarded interstitial. Its object is the hub's
// `RVInterObj`, activated to enable the format; its frame update, which hands
// the outcomes to the caller and schedules the reload, runs only while that
// object is active. The hub's facade calls show and readiness, the app-open
// managers start the first load once AdMob has initialised, every show (shown
// or refused) schedules the next load with back-off. Reports each ad's life to
// FirebaseManager, its revenue to the trackers and ByteBrew, and pauses
// app-open ads while an ad is up.
//
// Ad events only set flags; the next Update calls the caller back (completed or
// failed) and schedules the reload, so no callback ever runs inside an ad
// event. An ad held for AdMob's lifetime (AdmobLifetime) is not available: the
// readiness query drops it and loads a new one at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdMob.h"
#include "platform/Clock.h"
#include "sdk/ads/SingleManager.h"

class AdmobRVInter : public SingleManager<AdmobRVInter> {
public:
  static constexpr RunContext::OneOf RunContext::*kSlot = &RunContext::rewardedInterstitials;  // see SingleManager
  std::shared_ptr<AdmobFullScreenAd> _rewardedInterstitialAd;
  std::int32_t retryAttempt = 0;
  double retryDelay = 0;
  bool adCompleted = false;
  bool adFailed = false;
  bool invokeLoadCall = false;
  bool adRewarded = false;
  std::function<void()> rvCompletedCallBack;
  std::function<void()> rvFailedCallBack;

  // `placeHolderName` is not used: the hub has stored it. The callbacks replace
  // the stored ones, also when empty.
  virtual void showAdmobRVInter(const std::string& placeHolderName, std::function<void()> rewardedAdCompleted,
                                std::function<void()> rewardedFailedCallback);
  // Whether the held ad can be shown. Starts a load only in place of an expired ad.
  virtual bool isRewardedIntertitialAvailable();
  // Drops the held ad and loads a new one for the hub's `AdmobRVInterID`.
  void loadAdmobRVInter();
  // Schedules loadAdmobRVInter after the next back-off delay.
  void invokeLoadAd();
  void RegisterEventHandlers(const std::shared_ptr<AdmobFullScreenAd>& ad);

protected:
  void Update() override;

private:
  void log(const std::string& msg);
  void Hold(const std::shared_ptr<AdmobFullScreenAd>& ad);

  void Drop();

  DateTime loadedAt_;  // when the held ad arrived
  std::vector<Connection> admobEvents_;  // to the held ad's events
};
