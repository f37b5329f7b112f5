#pragma once
// AppLovin MAX as the ad managers use it: keys and privacy flags, initialisation with the
// SDK-initialised event, the full-screen formats (interstitial, rewarded, app open) loaded,
// asked and shown by ad unit, banners and medium rectangles with positions, and one event
// stream set per format. The managers in sdk/ads call it; services/MaxStandIn implements it.
//
// Events are raised on the main thread in a later frame than the call that caused them.
#include <string>

#include "platform/Analytics.h"
#include "platform/Color.h"
#include "platform/Signal.h"

enum class MaxBannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

struct MaxErrorInfo {
  int Code = 0;
  std::string Message;
};

struct MaxReward {
  std::string Label;
  int Amount = 0;
};

struct MaxSdkConfiguration {
  bool IsSuccessfullyInitialized = true;
};

// A multicast event: a Signal whose handlers take the arguments by const reference.
template <class... Args>
using MaxEvent = Signal<const Args&...>;

// The event streams of one format. Every event names the ad unit it belongs to.
struct MaxAdEvents {
  MaxEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
  MaxEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
  MaxEvent<std::string, MaxAdInfo> OnAdDisplayedEvent;
  MaxEvent<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
  MaxEvent<std::string, MaxAdInfo> OnAdClickedEvent;
  MaxEvent<std::string, MaxAdInfo> OnAdHiddenEvent;
  MaxEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
  // Rewarded ads only.
  MaxEvent<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
};

class AppLovinMax {
public:
  virtual ~AppLovinMax() = default;

  // The service of the current run (RunContext::max); while that slot is empty, the run's
  // default MaxStandIn (services/MaxStandIn.h).
  static AppLovinMax& Current();

  MaxEvent<MaxSdkConfiguration> OnSdkInitializedEvent;
  MaxAdEvents Interstitial;
  MaxAdEvents Rewarded;
  MaxAdEvents AppOpen;
  MaxAdEvents Banner;
  MaxAdEvents MRec;

  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetIsAgeRestrictedUser(bool ageRestricted) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetHasUserConsent(bool hasUserConsent) = 0;
  // Raises OnSdkInitializedEvent when done.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ShowMediationDebugger() = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                const std::string& customData = "") = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                              const std::string& customData = "") = 0;

  virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
  virtual bool IsAppOpenAdReady(const std::string& adUnitId) = 0;
  virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "",
                             const std::string& customData = "") = 0;
  // Drops the app-open ad held for the unit, so the next load fetches a fresh one.
  virtual void DestroyAppOpenAd(const std::string& adUnitId) = 0;

  // Creating a banner starts its load; Show makes it visible once loaded.
  virtual void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;

  virtual void CreateMRec(const std::string& adUnitId, MaxBannerPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;
  virtual void DestroyMRec(const std::string& adUnitId) = 0;
};
