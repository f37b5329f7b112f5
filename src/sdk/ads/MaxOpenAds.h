#pragma once
// MaxOpenAds: the MAX app-open ad, shown at start-up and on return to the app, and the start-up
// of both ad networks when the hub's `isOpenAdsAdmob` chooses this manager: MAX first, AdMob
// when any format is served by it. The hub sets the start flag (through FirebaseManager) and
// calls checkForOpenAdsOnStateChanged on focus.
//
// When it first runs it copies the stored ads-removed flag into the hub and subscribes to the
// MAX app-open events, whichever manager the hub drives; MAX holds the ad under the hub's
// `ApplovinOpenAdID`.
#include <string>

#include "platform/AppLovinMax.h"
#include "sdk/ads/OpenAdsManager.h"

class MaxOpenAds : public OpenAdsManager<MaxOpenAds> {
public:
  static constexpr RunContext::OneOf RunContext::*kSlot = &RunContext::maxOpenAds;  // see SingleManager
  // The start-up load is in flight; becomes `flg_temp` when it loads.
  bool flg_loadOpenAdonStartUpForInterLoading = false;

  void LoadOpenAds() override;
  void showOpenAdInternal() override;
  void InternalOpeanAdOnStartup() override;

  void onOpenAdLoaded(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void onOpenAdFailed(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
  void HandleAdDidPresentFullScreenContent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void HandleAdFailedToPresentFullScreenContent(const std::string& adUnitId, const MaxErrorInfo& errorInfo,
                                                const MaxAdInfo& adInfo);
  void HandleAdDidDismissFullScreenContent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void onClick(const std::string& adUnitId, const MaxAdInfo& adInfo);

protected:
  void Start() override;
  bool HasLoadedAd() override;
  void OnLastAdShownTimeSet(const std::string& where) override;

private:
  void OnMaxInitialized();
  void OnAdmobInitialized();

  Connection maxInitialized_;  // held from the start-up until MAX's SDK-initialised event is served
};
