#include "sdk/ads/AdmobBanners.h"

#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdReporting.h"

namespace {
constexpr const char* kNoHub = "AdmobBanners: there is no Zentrova hub; the banner request is dropped.";

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The collapsible extra of a banner at `position`: the edge it collapses
// towards, none at the centre.
const char* CollapseEdge(AdmobAdPosition position) {
  switch (position) {
    case AdmobAdPosition::Top:
    case AdmobAdPosition::TopLeft:
    case AdmobAdPosition::TopRight:
      return "top";
    case AdmobAdPosition::Bottom:
    case AdmobAdPosition::BottomLeft:
    case AdmobAdPosition::BottomRight:
      return "bottom";
    case AdmobAdPosition::Center:
      return nullptr;
  }
  return nullptr;
}
}  // namespace

// The manager lives as long as the app; when it goes first (tests, shutdown)
// its views must not call back into it.
void AdmobBanners::log(const std::string& msg) { AdReporting::log(msg); }

// ---- Banner
// -------------------------------------------------------------------------------------

void AdmobBanners::ShowBanner(AdmobAdSize adSize, AdmobAdPosition bannerPosition, bool CanBannerBeCollapseAble,
                              bool CanBannerBeAdaptive) {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  hub->bannerHideCallSent = false;
  CurrentSimpleBannerSize = adSize;
  isCurrentoverRideFirebaseSize = CanBannerBeAdaptive;
  CurrentSimpleBannerPosition = bannerPosition;
  log(std::string("Banner Size is Adaptive:") + TrueFalse(hub->isBannerAdaptive) +
      " Unless it is Overridden: Override Value is " + TrueFalse(CanBannerBeAdaptive));
  if (hub->_areAdsRemoved) {
    log("Ads Are Removed.");
    return;
  }
  AdMob& admob = AdMob::Current();
  if (hub->isBannerAdaptive && CanBannerBeAdaptive) {
    CurrentSimpleBannerSize = admob.GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdMob::kFullWidth);
    log("Showing Adaptive Banner");
  } else {
    log("Showing Custom Size Banner");
  }
  simpleRetry_.Cancel();
  if (SimplebannerView) {
    simpleEvents_.clear();
    SimplebannerView->Destroy();
  }
  SimplebannerView = admob.CreateBannerView(hub->AdmobBannerID, CurrentSimpleBannerSize, CurrentSimpleBannerPosition);
  simpleHasAd_ = false;
  SimpleBannerRequest = AdmobAdRequest{};
  if (CanBannerBeCollapseAble && hub->isBannerCollapseable) {
    log("Banners are Collapseable");
    if (const char* edge = CollapseEdge(CurrentSimpleBannerPosition)) SimpleBannerRequest.AddExtra("collapsible", edge);
  }
  SubscribeSimple(*SimplebannerView);
  SimplebannerView->LoadAd(SimpleBannerRequest);
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::Banner, "", nullptr);
}

void AdmobBanners::SubscribeSimple(AdmobBannerView& view) {
  simpleEvents_.push_back(view.OnBannerAdLoaded.Connect([this] { SimpleHandleOnAdLoaded(); }));
  simpleEvents_.push_back(
      view.OnBannerAdLoadFailed.Connect([this](const AdmobAdError& error) { SimpleHandleOnAdFailedToLoad(error); }));
  simpleEvents_.push_back(view.OnAdFullScreenContentOpened.Connect([this] { SimpleHandleOnAdOpened(); }));
  simpleEvents_.push_back(view.OnAdFullScreenContentClosed.Connect([this] { SimpleHandleOnAdClosed(); }));
  simpleEvents_.push_back(view.OnAdPaid.Connect([this](const AdValue& value) { onBannerAdPaid(value); }));
}

void AdmobBanners::hideBanner() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  hub->bannerHideCallSent = true;
  hub->bannerBeingShown = false;
  simpleRetry_.Cancel();
  simpleHasAd_ = false;
  if (!SimplebannerView) return;
  SimplebannerView->Destroy();
  SimplebannerView.reset();
  log("Hiding BannerAds");
}

void AdmobBanners::SimpleHandleOnAdLoaded() {
  log("BannerHandleAdLoaded event received");
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  if (hub->bannerHideCallSent) {
    hideBanner();
    hub->bannerHideCallSent = false;
    return;
  }
  FirebaseManager::Instance().logAdmobData(AdStatus::AdImpression, AdFormats::Banner, hub->Placeholder_Banner, nullptr);
  Zentrova_ByteBrew::Instance().trackBannerAd(hub->Placeholder_Banner, "DefaultAdmobBannerID", "Admob");
  hub->bannerBeingShown = true;
  simpleHasAd_ = true;
  simpleRetry_.Succeeded();
}

void AdmobBanners::SimpleHandleOnAdFailedToLoad(const AdmobAdError& error) {
  log("BannerHandleFailedToReceiveAd event received with message: " + error.GetMessage());
  if (simpleHasAd_) {
    log("The banner keeps the ad it shows; its next refresh asks again.");
    return;
  }
  simpleRetry_.Schedule([this] { RetrySimple(); });
}

void AdmobBanners::RetrySimple() {
  Zentrova* hub = Zentrova::Instance();
  if (!hub || !SimplebannerView || hub->bannerHideCallSent || hub->_areAdsRemoved) return;
  log("Retrying the banner load.");
  SimplebannerView->LoadAd(SimpleBannerRequest);
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::Banner, "", nullptr);
}

void AdmobBanners::SimpleHandleOnAdOpened() { Clicked(AdFormats::Banner); }

void AdmobBanners::SimpleHandleOnAdClosed() { log("BannerHandleAdClosed event received"); }

void AdmobBanners::onBannerAdPaid(const AdValue& adValue) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  log("onBannerAdPaid " + AdReporting::AdmobValueText(adValue));
  hub->BannerShown = true;
  AdReporting::trackAdmobRevenue(adValue);
  AdReporting::logDayZero("D0_Banner_Imp");
  FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::Banner, hub->Placeholder_Banner, &adValue);
}

// ---- Medium rectangle
// ---------------------------------------------------------------------------

void AdmobBanners::showBigBanner(AdmobAdPosition bigBannerPosition) {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  hub->bigBannerHideCallSent = false;
  CurrentBigBannerPosition = bigBannerPosition;
  if (hub->_areAdsRemoved) {
    log("Ads are removed.");
    return;
  }
  bigRetry_.Cancel();
  if (BigBannerView) {
    bigEvents_.clear();
    BigBannerView->Destroy();
  }
  BigBannerView = AdMob::Current().CreateBannerView(hub->AdmobBigBannerID, AdmobAdSize::MediumRectangle(),
                                                    CurrentBigBannerPosition);
  bigHasAd_ = false;
  BigBannerRequest = AdmobAdRequest{};
  SubscribeBig(*BigBannerView);
  BigBannerView->LoadAd(BigBannerRequest);
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::MedRect, "", nullptr);
}

void AdmobBanners::SubscribeBig(AdmobBannerView& view) {
  bigEvents_.push_back(view.OnBannerAdLoaded.Connect([this] { BigHandleOnAdLoaded(); }));
  bigEvents_.push_back(
      view.OnBannerAdLoadFailed.Connect([this](const AdmobAdError& error) { BigHandleOnAdFailedToLoad(error); }));
  bigEvents_.push_back(view.OnAdFullScreenContentOpened.Connect([this] { BigHandleOnAdOpened(); }));
  bigEvents_.push_back(view.OnAdFullScreenContentClosed.Connect([this] { BigHandleOnAdClosed(); }));
  bigEvents_.push_back(view.OnAdPaid.Connect([this](const AdValue& value) { onBigBannerAdPaid(value); }));
}

void AdmobBanners::hideBigBanner() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  hub->bigBannerHideCallSent = true;
  hub->BigbannerBeingShown = false;
  bigRetry_.Cancel();
  bigHasAd_ = false;
  if (!BigBannerView) return;
  BigBannerView->Destroy();
  BigBannerView.reset();
  log("Hiding BigBannerAds: ");
}

void AdmobBanners::BigHandleOnAdLoaded() {
  log("BigBannerHandleAdLoaded event received");
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  if (hub->bigBannerHideCallSent) {
    hideBigBanner();
    hub->bigBannerHideCallSent = false;
    return;
  }
  hub->BigbannerBeingShown = true;
  bigHasAd_ = true;
  bigRetry_.Succeeded();
  Zentrova_ByteBrew::Instance().trackBannerAd(hub->Placeholder_BigBanner, "DefaultAdmobBannerID", "Admob");
  FirebaseManager::Instance().logAdmobData(AdStatus::AdImpression, AdFormats::MedRect, hub->Placeholder_BigBanner,
                                           nullptr);
}

void AdmobBanners::BigHandleOnAdFailedToLoad(const AdmobAdError& error) {
  log("BigBannerHandleFailedToReceiveAd event received with message: " + error.GetMessage());
  if (bigHasAd_) {
    log("The medium rectangle keeps the ad it shows; its next refresh asks again.");
    return;
  }
  bigRetry_.Schedule([this] { RetryBig(); });
}

void AdmobBanners::RetryBig() {
  Zentrova* hub = Zentrova::Instance();
  if (!hub || !BigBannerView || hub->bigBannerHideCallSent || hub->_areAdsRemoved) return;
  log("Retrying the medium rectangle load.");
  BigBannerView->LoadAd(BigBannerRequest);
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::MedRect, "", nullptr);
}

void AdmobBanners::BigHandleOnAdOpened() {
  log("BigBannerHandleAdOpened event received");
  Clicked(AdFormats::MedRect);
}

void AdmobBanners::BigHandleOnAdClosed() { log("BannerHandleAdClosed event received"); }

void AdmobBanners::onBigBannerAdPaid(const AdValue& adValue) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  AdReporting::trackAdmobRevenue(adValue);
  AdReporting::logDayZero("D0_Banner_Imp");
  log("onBigBannerAdPaid " + AdReporting::AdmobValueText(adValue));
  FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::MedRect, hub->Placeholder_BigBanner, &adValue);
}

// ---- Shared
// -------------------------------------------------------------------------------------

// AdMob reports a click on a banner as full-screen content opened: the user
// goes to the landing page. The release timer starts at once, but game time
// stands still while the app is away, so app-open ads stay paused until shortly
// after the return.
void AdmobBanners::Clicked(AdFormats format) {
  log("BannerAd Clicked");
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  hub->pauseOpenAdsTemporarily();
  hub->enableOpenAdsWhichWereTemporarilyPaused();
  hub->isBannerClicked = true;
  FirebaseManager::Instance().logAdmobData(
      AdStatus::AdClick, format, format == AdFormats::Banner ? hub->Placeholder_Banner : hub->Placeholder_BigBanner,
      nullptr);
}
