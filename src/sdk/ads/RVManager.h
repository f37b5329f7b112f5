#pragma once
// RVManager: keeps one rewarded video loaded and shows it on request, from AdMob or MAX as the
// hub's `areRewardedAdmob` says at each call. The hub's facade calls the show and readiness
// operations (also for rewarded interstitials not served by AdMob); the app-open managers start
// the first load; every close starts the next. The completion callback runs once, after the
// video has closed, if the reward was earned. Ads removal does not apply to rewarded videos.
//
// The MAX handlers are subscribed once, in Start, and only if MAX serves rewarded videos then.
// An AdMob reward is delivered by the first Update after the close; a MAX reward inside the
// hidden event. An AdMob rewarded video held for AdMob's lifetime (AdmobLifetime) is not ready:
// the readiness query and the show load a new one in its place. MAX replaces its expired ads
// itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdMob.h"
#include "platform/AppLovinMax.h"
#include "platform/Clock.h"
#include "sdk/ads/SingleManager.h"

class RVManager : public SingleManager<RVManager> {
public:
  static constexpr RunContext::OneOf RunContext::*kSlot = &RunContext::rewardedVideos;  // see SingleManager
  std::function<void()> rewardedVideoAdCallbackAction;
  bool rewardedVideoAdisCompleted = false;
  bool rewardedVideoAdClosed = false;
  std::int32_t retryAttempt = 0;
  double retryDelay = 0;
  std::shared_ptr<AdmobFullScreenAd> rewardedVideoAd;

  void loadRewardedVideoAds();
  // Whether a rewarded video can be shown now; starts a load when not.
  virtual bool isRewardedVideoAdAvailable();
  // `rewardedAdCompleted` runs once after the video closes if the reward was earned;
  // `rewardedFailedCallback` (may be empty) at once when no video can be shown.
  virtual void showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                                    std::function<void()> rewardedFailedCallback);
  void loadAdmobRewardedAds();

  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo,
                                        const MaxAdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MaxReward& reward, const MaxAdInfo& adInfo);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void onAdClickedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);

protected:
  void Start() override;
  void Update() override;

private:
  void log(const std::string& msg);
  void OnAdmobLoaded(const std::shared_ptr<AdmobFullScreenAd>& ad);
  // An AdMob rewarded video is held, can be shown and is within its lifetime.
  bool AdmobAdReady();

  DateTime admobLoadedAt_;  // when the held AdMob rewarded video arrived
  std::vector<Connection> admobEvents_;  // to the held AdMob rewarded video's events
};
