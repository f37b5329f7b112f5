/*
 * Creates, shows and destroys the MAX banner and medium rectangle, and turns their events into hub
 * flags, analytics and retries. The two formats run along parallel paths with separate flags and
 * back-offs, and share only the click handling. A show creates the unit and the result arrives
 * later as a loaded or failed event. A failure before the first ad schedules a retry, which goes
 * back through the public show method. A show clears the pending hide and a hide sets it, and the
 * loaded handlers and retries read that flag to tell which request came last.
 */
#include "sdk/ads/MaxBanners.h"

#include "platform/Color.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdReporting.h"

namespace {
// Logged when a show or hide finds no hub; the event handlers and retries leave silently in that
// case.
constexpr const char* kNoHub = "MaxBanners: there is no Zentrova hub; the banner request is dropped.";

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

void MaxBanners::log(const std::string& msg) { AdReporting::log(msg); }

// Each format has its own event stream in MAX, so the same four events are connected twice. The
// unit id passed to the handlers is not used to tell the formats apart; the stream does that.
void MaxBanners::Start() {
  AppLovinMax& max = AppLovinMax::Current();
  KeepUntilDestroyed(
      max.Banner.OnAdLoadedEvent.Connect([this](auto& unit, auto& info) { SimpleHandleOnAdLoaded(unit, info); }));
  KeepUntilDestroyed(max.Banner.OnAdLoadFailedEvent.Connect(
      [this](auto& unit, auto& error) { SimpleHandleOnAdFailedToLoad(unit, error); }));
  KeepUntilDestroyed(max.Banner.OnAdRevenuePaidEvent.Connect(
      [this](auto& unit, auto& info) { OnAdRevenuePaidEventBanner(unit, info); }));
  KeepUntilDestroyed(
      max.Banner.OnAdClickedEvent.Connect([this](auto& unit, auto& info) { onBannerClicked(unit, info); }));
  KeepUntilDestroyed(
      max.MRec.OnAdLoadedEvent.Connect([this](auto& unit, auto& info) { BigHandleOnAdLoaded(unit, info); }));
  KeepUntilDestroyed(max.MRec.OnAdLoadFailedEvent.Connect(
      [this](auto& unit, auto& error) { BigHandleOnAdFailedToLoad(unit, error); }));
  KeepUntilDestroyed(max.MRec.OnAdRevenuePaidEvent.Connect(
      [this](auto& unit, auto& info) { OnAdRevenuePaidEventBigBanner(unit, info); }));
  KeepUntilDestroyed(
      max.MRec.OnAdClickedEvent.Connect([this](auto& unit, auto& info) { onBigBannerClicked(unit, info); }));
}

// ---- Banner
// -------------------------------------------------------------------------------------

void MaxBanners::ShowBanner(MaxBannerPosition bannerPosition, bool canBannerBeAdaptive) {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  // Must be cleared before the load, or the loaded handler would take the new banner for one that
  // was hidden and destroy it.
  hub->bannerHideCallSent = false;
  simpleRetry_.Cancel();
  // Position and override are stored before the checks below, so they are kept even when the
  // request stops there. RetrySimple reads them to repeat the request.
  isBannerOverridden = canBannerBeAdaptive;
  CurrentSimpleBannerPosition = bannerPosition;
  log(std::string("Banner Size is Adaptive:") + TrueFalse(hub->isBannerAdaptive) +
      " Unless it is Overridden: Override Value is " + TrueFalse(isBannerOverridden));
  if (!hub->AdsSDKInitialized) {
    hub->bannerCalledBeforeInit = true;
    log(" Calling Show Banner SDK is not Initialized. Make sure you have "
        "called init funtion.");
    return;
  }
  if (hub->_areAdsRemoved) {
    log("Ads Are Removed.");
    return;
  }
  AppLovinMax& max = AppLovinMax::Current();
  const std::string& unit = hub->ApplovinBannerUnitID;
  // Adaptive size needs both the hub setting and the caller's consent. With isBannerAdaptive true
  // and canBannerBeAdaptive false, the plain banner with a black background is created.
  if (hub->isBannerAdaptive && isBannerOverridden) {
    max.CreateBanner(unit, CurrentSimpleBannerPosition);
    max.SetBannerExtraParameter(unit, "adaptive_banner", "true");
    log("Showing Adaptive Banner");
  } else {
    log("Showing Banner: Size Banner");
    max.CreateBanner(unit, CurrentSimpleBannerPosition);
    max.SetBannerBackgroundColor(unit, Color{0, 0, 0, 1});
  }
  bannerCreated_ = true;
  // A new request starts without an ad, so a failure of this load counts as a first failure and is
  // retried rather than taken for a failed refresh.
  bannerHasAd_ = false;
  max.ShowBanner(unit);
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::Banner, "", nullptr);
}

// Works whether or not a banner exists. Clearing bannerCreated_ and cancelling the retry both keep
// a failed load from bringing the banner back, while the hide flag stays set for a loaded event
// that is still on its way.
void MaxBanners::hideBanner() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  hub->bannerHideCallSent = true;
  hub->bannerBeingShown = false;
  simpleRetry_.Cancel();
  log("Hiding BannerAds");
  AppLovinMax::Current().DestroyBanner(hub->ApplovinBannerUnitID);
  bannerCreated_ = false;
  bannerHasAd_ = false;
}

void MaxBanners::SimpleHandleOnAdLoaded(const std::string&, const MaxAdInfo& adInfo) {
  log("BannerHandleAdLoaded event received");
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  if (hub->bannerHideCallSent) {
    // hideBanner sets the hide flag again, so the flag has to be cleared after the call and not
    // before it.
    hideBanner();
    hub->bannerHideCallSent = false;
  } else {
    hub->bannerBeingShown = true;
    bannerHasAd_ = true;
    // Only a banner that stays on screen resets the back-off; after it the next failure waits 2 s
    // again.
    simpleRetry_.Succeeded();
  }
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdImpression, AdFormats::Banner, hub->Placeholder_Banner, &adInfo);
}

void MaxBanners::SimpleHandleOnAdFailedToLoad(const std::string&, const MaxErrorInfo& errorInfo) {
  log("BannerHandleFailedToReceiveAd event received with message: " + errorInfo.Message);
  // With an ad already on screen this is a failed refresh, so the shown flag stays true and no
  // retry is scheduled.
  if (bannerHasAd_) {
    log("The banner keeps the ad it shows; its next refresh asks again.");
    return;
  }
  if (Zentrova* hub = Zentrova::Instance()) hub->bannerBeingShown = false;
  // Failures in a row wait 2, 4, 8 s and so on up to 64 s. The ShowBanner call made by the retry
  // cancels pending timers but leaves the attempt count alone, so the delays keep growing until a
  // load succeeds.
  simpleRetry_.Schedule([this] { RetrySimple(); });
}

void MaxBanners::RetrySimple() {
  Zentrova* hub = Zentrova::Instance();
  // The hide flag must be tested here, because ShowBanner clears it: without the test a late retry
  // would undo a hide.
  if (!hub || !bannerCreated_ || hub->bannerHideCallSent) return;
  log("Retrying the banner load.");
  ShowBanner(CurrentSimpleBannerPosition, isBannerOverridden);
}

void MaxBanners::onBannerClicked(const std::string&, const MaxAdInfo& adInfo) { Clicked(AdFormats::Banner, adInfo); }

void MaxBanners::OnAdRevenuePaidEventBanner(const std::string&, const MaxAdInfo& adInfo) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  FirebaseManager& firebase = FirebaseManager::Instance();
  // Both Firebase reports depend on Firebase being usable; the day-zero event, the BannerShown
  // flag and the revenue tracking do not.
  if (firebase.isFirebaseOkToUse()) {
    AdReporting::logAdImpression(adInfo);
    log("OnAdRevenuePaidEventBanner done");
    firebase.logMaxAdData(AdStatus::AdPaid, AdFormats::Banner, hub->Placeholder_Banner, &adInfo);
  }
  AdReporting::logDayZero("D0_Banner_Imp");
  hub->BannerShown = true;
  AdReporting::trackMaxRevenue(adInfo);
  log("OnAdRevenuePaidEvent done");
}

// ---- Medium rectangle
// ---------------------------------------------------------------------------

void MaxBanners::showBigBanner(MaxBannerPosition bigBannerPosition) {
  // Follows the same steps as ShowBanner, without the adaptive choice. A request made before the
  // SDK is initialised leaves only the stored position and a cleared hide flag behind.
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  hub->bigBannerHideCallSent = false;
  bigRetry_.Cancel();
  CurrentBigBannerPosition = bigBannerPosition;
  if (!hub->AdsSDKInitialized) {
    log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  if (hub->_areAdsRemoved) {
    log("Ads are removed.");
    return;
  }
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::MedRect, "", nullptr);
  AppLovinMax& max = AppLovinMax::Current();
  max.CreateMRec(hub->ApplovinBigBannerUnitID, CurrentBigBannerPosition);
  mrecCreated_ = true;
  // Makes a failure of the new load lead to a retry; BigHandleOnAdFailedToLoad skips the retry
  // while this is true.
  mrecHasAd_ = false;
  max.ShowMRec(hub->ApplovinBigBannerUnitID);
}

// Counterpart of hideBanner for the medium rectangle. The hide flag stays raised after the unit is
// destroyed, so that a load already under way is caught in BigHandleOnAdLoaded.
void MaxBanners::hideBigBanner() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  hub->bigBannerHideCallSent = true;
  hub->BigbannerBeingShown = false;
  bigRetry_.Cancel();
  log("Hiding BigBannerAds: ");
  AppLovinMax::Current().DestroyMRec(hub->ApplovinBigBannerUnitID);
  mrecCreated_ = false;
  mrecHasAd_ = false;
}

void MaxBanners::BigHandleOnAdLoaded(const std::string&, const MaxAdInfo& adInfo) {
  log("BigBannerHandleAdLoaded event received");
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  if (hub->bigBannerHideCallSent) {
    hideBigBanner();
    // Cleared after hideBigBanner, which raises it.
    hub->bigBannerHideCallSent = false;
  } else {
    hub->BigbannerBeingShown = true;
    mrecHasAd_ = true;
    bigRetry_.Succeeded();
  }
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdImpression, AdFormats::MedRect, hub->Placeholder_BigBanner,
                                           &adInfo);
}

void MaxBanners::BigHandleOnAdFailedToLoad(const std::string&, const MaxErrorInfo& errorInfo) {
  log("BigBannerHandleFailedToReceiveAd event received with message: " + errorInfo.Message);
  // A failed refresh leaves the earlier ad in place, so neither the shown flag nor the back-off
  // changes.
  if (mrecHasAd_) {
    log("The medium rectangle keeps the ad it shows; its next refresh asks again.");
    return;
  }
  if (Zentrova* hub = Zentrova::Instance()) hub->BigbannerBeingShown = false;
  bigRetry_.Schedule([this] { RetryBig(); });
}

void MaxBanners::RetryBig() {
  Zentrova* hub = Zentrova::Instance();
  // Drops the retry if the unit was destroyed or a hide came after the failure; showBigBanner
  // would otherwise clear the hide flag and create the unit again.
  if (!hub || !mrecCreated_ || hub->bigBannerHideCallSent) return;
  log("Retrying the medium rectangle load.");
  showBigBanner(CurrentBigBannerPosition);
}

void MaxBanners::onBigBannerClicked(const std::string&, const MaxAdInfo& adInfo) {
  Clicked(AdFormats::MedRect, adInfo);
}

void MaxBanners::OnAdRevenuePaidEventBigBanner(const std::string&, const MaxAdInfo& adInfo) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  FirebaseManager& firebase = FirebaseManager::Instance();
  // The analytics banner event is sent only together with the Firebase reports, while revenue
  // tracking and the day-zero event happen regardless.
  if (firebase.isFirebaseOkToUse()) {
    AdReporting::logAdImpression(adInfo);
    log("OnAdRevenuePaidEventBigBanner done");
    Zentrova_ByteBrew::Instance().trackBannerAd(hub->Placeholder_BigBanner, adInfo.AdUnitIdentifier,
                                                adInfo.NetworkName);
    firebase.logMaxAdData(AdStatus::AdPaid, AdFormats::MedRect, hub->Placeholder_BigBanner, &adInfo);
  }
  AdReporting::trackMaxRevenue(adInfo);
  // The same event name as for the plain banner, so day-zero banner impressions count both formats
  // together.
  AdReporting::logDayZero("D0_Banner_Imp");
  log("OnAdRevenuePaidEvent done");
}

// ---- Shared
// -------------------------------------------------------------------------------------

// A click takes the user to the landing page. The release timer starts at once,
// but game time stands still while the app is away, so app-open ads stay paused
// until shortly after the return.
void MaxBanners::Clicked(AdFormats format, const MaxAdInfo& adInfo) {
  log("BannerAd Clicked");
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  hub->pauseOpenAdsTemporarily();
  hub->enableOpenAdsWhichWereTemporarilyPaused();
  hub->isBannerClicked = true;
  // Both click handlers end here, so the format also picks the placement: Banner gets the
  // banner's, and the other format passed in, MedRect, gets the medium rectangle's.
  FirebaseManager::Instance().logMaxAdData(
      AdStatus::AdClick, format, format == AdFormats::Banner ? hub->Placeholder_Banner : hub->Placeholder_BigBanner,
      &adInfo);
}
