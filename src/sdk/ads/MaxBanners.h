#pragma once
// MaxBanners: the MAX banner and medium rectangle, addressed by the hub's
// `ApplovinBannerUnitID` / `ApplovinBigBannerUnitID`; MAX holds the views. The
// hub's facade calls show and hide (by `isBannerAdmob`), the app-open managers
// hide and restore through the hub. Writes the hub's banner flags, reports
// every loaded event, click and revenue to FirebaseManager and the revenue to
// the trackers.
//
// Subscribes to the MAX banner and medium-rectangle event streams once, in
// Start. A hide destroys the unit at once and leaves a hide pending; a loaded
// event that still comes while it is pending hides again and clears it, and is
// reported like any other. A failed load is asked for again with a capped
// back-off for as long as the unit is wanted. Once a unit has shown an ad, MAX
// refreshes it on its own timer, each refresh arriving as another loaded and
// revenue event; a refresh that fails leaves that ad on screen, so the banner
// stays shown and is not asked for again.
#include <string>

#include "platform/AppLovinMax.h"
#include "sdk/analytics/AnalyticsEnums.h"
#include "sdk/ads/BannerTypes.h"
#include "sdk/ads/LoadRetry.h"
#include "sdk/ads/SingleManager.h"

class MaxBanners : public SingleManager<MaxBanners> {
public:
  static constexpr RunContext::OneOf RunContext::*kSlot = &RunContext::maxBanners;  // see SingleManager
  MaxBannerPosition CurrentSimpleBannerPosition = MaxBannerPosition::TopCenter;
  MaxBannerPosition CurrentBigBannerPosition = MaxBannerPosition::BottomLeft;
  bool isBannerOverridden = false;

  virtual void ShowBanner(MaxBannerPosition bannerPosition, bool canBannerBeAdaptive);
  virtual void showBigBanner(MaxBannerPosition bigBannerPosition);
  virtual void hideBanner();
  virtual void hideBigBanner();

  void SimpleHandleOnAdLoaded(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void SimpleHandleOnAdFailedToLoad(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
  void OnAdRevenuePaidEventBanner(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void onBannerClicked(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void BigHandleOnAdLoaded(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void BigHandleOnAdFailedToLoad(const std::string& adUnitId, const MaxErrorInfo& errorInfo);
  void OnAdRevenuePaidEventBigBanner(const std::string& adUnitId, const MaxAdInfo& adInfo);
  void onBigBannerClicked(const std::string& adUnitId, const MaxAdInfo& adInfo);

protected:
  void Start() override;

private:
  void log(const std::string& msg);
  void Clicked(AdFormats format, const MaxAdInfo& adInfo);
  void RetrySimple();
  void RetryBig();

  // The unit has been created with MAX and not destroyed since; a retry asks
  // again only for a unit that is still wanted.
  bool bannerCreated_ = false;
  bool mrecCreated_ = false;
  // The unit has shown an ad since it was created, which stays on screen until it goes.
  bool bannerHasAd_ = false;
  bool mrecHasAd_ = false;
  LoadRetry simpleRetry_{*this, "RetryBanner"};
  LoadRetry bigRetry_{*this, "RetryBigBanner"};
};
