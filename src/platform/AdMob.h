#pragma once
// AdMob as the ad managers use it: initialisation, ad requests with extras, the full-screen
// formats (interstitial, rewarded, rewarded interstitial, app open) loaded per ad unit, and
// banner views with a size and a position. The managers in sdk/ads call it;
// services/AdMobStandIn implements it.
//
// Completions and ad events are delivered on the main thread in a later frame than the call
// that caused them, never inside the call.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Analytics.h"
#include "platform/Signal.h"

// A banner size in density-independent pixels.
struct AdmobAdSize {
  int width = 320;
  int height = 50;
  static AdmobAdSize Banner() { return {320, 50}; }
  static AdmobAdSize MediumRectangle() { return {300, 250}; }
  bool operator==(const AdmobAdSize&) const = default;
};

enum class AdmobAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// An ad request; extras are passed to the network as they stand (e.g. "collapsible").
struct AdmobAdRequest {
  std::map<std::string, std::string> extras;
  AdmobAdRequest& AddExtra(const std::string& key, const std::string& value) {
    extras[key] = value;
    return *this;
  }
};

struct AdmobAdError {
  std::string message;
  int code = 0;  // the service's error code; 3 for a unit of another format
  const std::string& GetMessage() const { return message; }
  int GetCode() const { return code; }
};

struct AdmobReward {
  std::string Type;
  double Amount = 0;
};

// A loaded interstitial, rewarded, rewarded-interstitial or app-open ad. An ad shows once; the
// holder connects to its events, keeps the connections while it holds the ad, and destroys the
// ad when done with it.
class AdmobFullScreenAd {
public:
  virtual ~AdmobFullScreenAd() = default;

  virtual bool CanShowAd() const = 0;
  // `onReward` is used by the rewarded kinds only; it runs when the viewer has earned the reward.
  // `placement` names the place in the app that shows the ad, for the network's reporting.
  virtual void Show(std::function<void(const AdmobReward&)> onReward = {}, const std::string& placement = "") = 0;
  // Drops the ad: no event of it is raised any more.
  virtual void Destroy() = 0;
  virtual std::string GetResponseInfo() const = 0;

  Signal<> OnAdFullScreenContentOpened;
  Signal<> OnAdFullScreenContentClosed;
  Signal<const AdmobAdError&> OnAdFullScreenContentFailed;
  Signal<> OnAdImpressionRecorded;
  Signal<> OnAdClicked;
  Signal<const AdValue&> OnAdPaid;
};

// A banner view. The holder connects to its events and keeps the connections while it holds the
// view. A click opens the ad's landing page, which AdMob reports as full-screen content opened.
class AdmobBannerView {
public:
  virtual ~AdmobBannerView() = default;

  virtual void LoadAd(const AdmobAdRequest& request) = 0;
  virtual void Destroy() = 0;

  Signal<> OnBannerAdLoaded;
  Signal<const AdmobAdError&> OnBannerAdLoadFailed;
  Signal<> OnAdFullScreenContentOpened;
  Signal<> OnAdFullScreenContentClosed;
  Signal<const AdValue&> OnAdPaid;
};

struct AdmobInitStatus {
  bool ready = true;
};

class AdMob {
public:
  // A width that stands for the full width of the screen in adaptive banner sizes.
  static constexpr int kFullWidth = -1;

  using LoadCallback =
      std::function<void(std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error)>;

  virtual ~AdMob() = default;

  // The service of the current run (RunContext::adMob); while that slot is empty, the run's
  // default AdMobStandIn (services/AdMobStandIn.h).
  static AdMob& Current();

  virtual void Initialize(std::function<void(const AdmobInitStatus&)> done) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;

  // Exactly one of `ad` and `error` is set in the completion.
  virtual void LoadInterstitialAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) = 0;
  virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdmobAdRequest& request,
                                          LoadCallback done) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) = 0;

  virtual std::shared_ptr<AdmobBannerView> CreateBannerView(const std::string& adUnitId, AdmobAdSize size,
                                                            AdmobAdPosition position) = 0;
  // The anchored adaptive banner size for the current orientation; `width` in dp or kFullWidth.
  virtual AdmobAdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) = 0;
};
