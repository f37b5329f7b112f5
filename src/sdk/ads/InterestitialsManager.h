#pragma once
// InterestitialsManager: keeps one interstitial loaded and shows it on request, from AdMob or
// MAX as the hub's `areIntertitialsAdmob` says at each call. The hub's facade calls the show
// and readiness operations; the app-open managers start the first load; every close starts
// the next. Reports each ad's life to FirebaseManager, its revenue to the trackers, and keeps
// the hub's `lastAdShownTime` / `AdShowingAtTheMoment` and open-ad pause up to date.
//
// The MAX handlers are subscribed once, in Start, and only if MAX serves interstitials then.
// An AdMob close is served by the next Update; a MAX close calls the caller back at once. An
// AdMob interstitial held for AdMob's lifetime (AdmobLifetime) is not ready: the readiness query
// and the show load a new one in its place. MAX replaces its expired ads itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdMob.h"
#include "platform/AppLovinMax.h"
#include "platform/Clock.h"
#include "sdk/ads/SingleManager.h"

class InterestitialsManager : public SingleManager<InterestitialsManager> {
public:
  static constexpr RunContext::OneOf RunContext::*kSlot = &RunContext::interstitials;  // see SingleManager
  std::function<void()> InterAdClosedCallBack;
  std::int32_t retryAttempt = 0;
  double retryDelay = 0;
  std::shared_ptr<AdmobFullScreenAd> AdmobInterestitialAd;
  bool interAdClosed = false;

  void loadInterestitials();
  // Whether an interstitial can be shown now; starts a load when not.
  virtual bool isInterestitialReadyToShow();
  // Shows a ready interstitial after the ads-removed and pacing tests; a non-empty
  // `InterestitialAdClosedEvent` replaces the stored close callback. True when a show started.
  virtual bool ShowInterestitial(std::function<void()> InterestitialAdClosedEvent);
  // As ShowInterestitial without the ads-removed and pacing tests.
  virtual bool ShowInterestitial_(std::function<void()> InterestitialAdClosedEvent);
  void loadAdmobInterAd();

  void MaxOnInterstitialLoadedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void MaxOnInterstitialLoadFailedEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
  void MaxOnInterstitialDisplayedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void MaxOnInterstitialClickedEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void MaxOnInterstitialHiddenEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void MaxOnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const MaxErrorInfo& errorInfo,
                                               const MaxAdInfo& adInfo);
  void MaxOnAdRevenuePaidEvent(const std::string& adUnitId, const MaxAdInfo& adInfo);

protected:
  void Start() override;
  void Update() override;

private:
  void log(const std::string& msg);
  bool Show(std::function<void()> InterestitialAdClosedEvent);
  void OnAdmobLoaded(const std::shared_ptr<AdmobFullScreenAd>& ad);
  // An AdMob interstitial is held, can be shown and is within its lifetime.
  bool AdmobAdReady();

  DateTime admobLoadedAt_;  // when the held AdMob interstitial arrived
  std::vector<Connection> admobEvents_;  // to the held AdMob interstitial's events
};
