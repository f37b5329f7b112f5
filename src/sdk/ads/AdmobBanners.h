#pragma once
// AdmobBanners: the AdMob banner and medium rectangle, each an AdMob banner
// view that every show request replaces. The hub's facade calls show and hide
// (by `isBannerAdmob`), the app-open managers hide and restore through the hub.
// Writes the hub's banner flags
// (`bannerHideCallSent`, `bannerBeingShown`, `BannerShown`, `isBannerClicked`,
// ...), reports each view's life to FirebaseManager and its revenue to the
// trackers.
//
// A hide destroys the view at once and leaves a hide pending; a loaded event
// that still comes while it is pending hides again, clears it and is not
// reported. A failed load is tried again on the same view with a capped
// back-off for as long as the view is wanted. Once a view has shown an ad, AdMob
// refreshes it on its own timer, each refresh arriving as another loaded and
// paid event; a refresh that fails leaves that ad on screen, so it is not
// retried and the banner stays shown.
#include <memory>
#include <vector>

#include "platform/AdMob.h"
#include "sdk/analytics/AnalyticsEnums.h"
#include "sdk/ads/BannerTypes.h"
#include "sdk/ads/LoadRetry.h"
#include "sdk/ads/SingleManager.h"

class AdmobBanners : public SingleManager<AdmobBanners> {
public:
  static constexpr RunContext::OneOf RunContext::*kSlot = &RunContext::admobBanners;  // see SingleManager
  std::shared_ptr<AdmobBannerView> SimplebannerView;
  std::shared_ptr<AdmobBannerView> BigBannerView;
  AdmobAdRequest SimpleBannerRequest;
  AdmobAdRequest BigBannerRequest;
  AdmobAdSize CurrentSimpleBannerSize = AdmobAdSize::Banner();
  AdmobAdPosition CurrentSimpleBannerPosition = AdmobAdPosition::Top;
  AdmobAdPosition CurrentBigBannerPosition = AdmobAdPosition::BottomLeft;
  bool isCurrentoverRideFirebaseSize = false;

  // `adSize` is used when the banner is not adaptive.
  virtual void ShowBanner(AdmobAdSize adSize, AdmobAdPosition bannerPosition, bool CanBannerBeCollapseAble,
                          bool CanBannerBeAdaptive);
  virtual void showBigBanner(AdmobAdPosition bigBannerPosition);
  virtual void hideBanner();
  virtual void hideBigBanner();

  void SimpleHandleOnAdLoaded();
  void SimpleHandleOnAdFailedToLoad(const AdmobAdError& error);
  void SimpleHandleOnAdOpened();
  void SimpleHandleOnAdClosed();
  void onBannerAdPaid(const AdValue& adValue);
  void BigHandleOnAdLoaded();
  void BigHandleOnAdFailedToLoad(const AdmobAdError& error);
  void BigHandleOnAdOpened();
  void BigHandleOnAdClosed();
  void onBigBannerAdPaid(const AdValue& adValue);

private:
  void log(const std::string& msg);
  void Clicked(AdFormats format);
  void SubscribeSimple(AdmobBannerView& view);
  void SubscribeBig(AdmobBannerView& view);
  void RetrySimple();
  void RetryBig();

  LoadRetry simpleRetry_{*this, "RetryBanner"};
  LoadRetry bigRetry_{*this, "RetryBigBanner"};
  // The current view has shown an ad, which stays on screen until the view goes.
  bool simpleHasAd_ = false;
  bool bigHasAd_ = false;
  std::vector<Connection> simpleEvents_;  // to SimplebannerView's events
  std::vector<Connection> bigEvents_;     // to BigBannerView's events
};
