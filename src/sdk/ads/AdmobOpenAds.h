#pragma once
// AdmobOpenAds: the AdMob app-open ad, shown at start-up and on return to the app, and the
// start-up of both ad networks when the hub's `isOpenAdsAdmob` chooses this manager: AdMob
// first, MAX only when interstitials or rewarded videos come from it. The hub sets the start
// flag (through FirebaseManager) and calls checkForOpenAdsOnStateChanged on focus.
//
// The loaded ad is held in `appOpenAd`, its handlers attached when it loads, and it is
// forgotten when it closes.
#include <memory>
#include <optional>
#include <vector>

#include "platform/AdMob.h"
#include "platform/AppLovinMax.h"
#include "sdk/ads/OpenAdsManager.h"

class AdmobOpenAds : public OpenAdsManager<AdmobOpenAds> {
public:
  static constexpr RunContext::OneOf RunContext::*kSlot = &RunContext::admobOpenAds;  // see SingleManager
  std::shared_ptr<AdmobFullScreenAd> appOpenAd;
  AdmobAdRequest adRequest;

  void LoadOpenAds() override;
  void showOpenAdInternal() override;
  void InternalOpeanAdOnStartup() override;

  void openAdLoadCallback(std::shared_ptr<AdmobFullScreenAd> adTemp, const std::optional<AdmobAdError>& error);
  void RegisterEventHandlers(const std::shared_ptr<AdmobFullScreenAd>& ad);

protected:
  bool HasLoadedAd() override { return appOpenAd != nullptr; }

private:
  void OnAdmobInitialized();
  void OnMaxInitialized();
  void ForgetAd();

  Connection maxInitialized_;  // held from the start-up until MAX's SDK-initialised event is served
  std::vector<Connection> admobEvents_;  // to appOpenAd's events
  // To the events of the ad on screen when a newer one arrived to be held: kept until it closes.
  std::vector<Connection> shownEvents_;
};
