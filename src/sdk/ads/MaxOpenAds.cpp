/*
 * Starts the MAX and AdMob SDKs and handles the loading, showing and reporting of MAX app-open
 * ads. MAX is configured and initialised first; when it is ready, the formats it serves are
 * loaded, and AdMob is started if a hub flag asks for it, with its formats following in its own
 * callback. The app-open ad itself is held by MAX, so readiness is asked of MAX each time. The
 * first load result, good or bad, settles a one-time start-up flag.
 */
#include "sdk/ads/MaxOpenAds.h"

#include "platform/AdMob.h"
#include "platform/Object.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdReporting.h"

void MaxOpenAds::Start() {
  // Brings the cached flag up to date when the component starts; LoadOpenAds later tests the
  // cached value, not the function.
  if (Zentrova* hub = Hub()) hub->_areAdsRemoved = hub->areAdsRemoved();
  AppLovinMax& max = AppLovinMax::Current();
  MaxAdEvents& events = max.AppOpen;
  KeepUntilDestroyed(events.OnAdDisplayedEvent.Connect(
      [this](auto& unit, auto& info) { HandleAdDidPresentFullScreenContent(unit, info); }));
  KeepUntilDestroyed(events.OnAdDisplayFailedEvent.Connect(
      [this](auto& unit, auto& error, auto& info) { HandleAdFailedToPresentFullScreenContent(unit, error, info); }));
  KeepUntilDestroyed(events.OnAdHiddenEvent.Connect(
      [this](auto& unit, auto& info) { HandleAdDidDismissFullScreenContent(unit, info); }));
  KeepUntilDestroyed(
      events.OnAdLoadFailedEvent.Connect([this](auto& unit, auto& error) { onOpenAdFailed(unit, error); }));
  KeepUntilDestroyed(events.OnAdLoadedEvent.Connect([this](auto& unit, auto& info) { onOpenAdLoaded(unit, info); }));
  KeepUntilDestroyed(
      events.OnAdRevenuePaidEvent.Connect([this](auto& unit, auto& info) { OnAdRevenuePaidEvent(unit, info); }));
  KeepUntilDestroyed(events.OnAdClickedEvent.Connect([this](auto& unit, auto& info) { onClick(unit, info); }));
}

void MaxOpenAds::OnLastAdShownTimeSet(const std::string& where) { log("Setting LAST at " + where); }

// ---- Start-up ------------------------------------------------------------------------------------

void MaxOpenAds::InternalOpeanAdOnStartup() {
  Zentrova* hub = Hub();
  if (!hub) return;
  AppLovinMax& max = AppLovinMax::Current();
  // Connected before InitializeSdk is called, so the event cannot be missed. The key, consent,
  // user id and age setting are likewise passed before initialisation, so they are in place when
  // MAX starts up.
  maxInitialized_ = max.OnSdkInitializedEvent.Connect([this](const MaxSdkConfiguration&) { OnMaxInitialized(); });
  max.SetSdkKey(hub->ApplovinSDKKey);
  // The player's consent: given, or not needed where the player lives (MAX applies the flag
  // only where consent is required). The networks start only once consent allows ads.
  max.SetHasUserConsent(hub->canRequestAds());
  max.SetUserId("USER_ID");
  max.SetIsAgeRestrictedUser(hub->isChildDirected);
  // MAX raises its initialised event once per run; a later start finds it initialised.
  if (max.IsInitialized())
    OnMaxInitialized();
  else
    max.InitializeSdk();
}

void MaxOpenAds::OnMaxInitialized() {
  // Served once: a later initialisation of MAX by someone else starts no second round of loads.
  maxInitialized_.Disconnect();
  Zentrova* hub = Hub();
  if (!hub) return;
  log("Max SDK Initted.");
  StartUpDecision(flg_loadOpenAdonStartUpForInterLoading);
  // Loads only what MAX serves; OnAdmobInitialized loads the rest. With AdMob interstitials and
  // MAX rewarded ads, this call is LoadFormats(false, true, false) and the later one starts with
  // true, false.
  LoadFormats(!hub->areIntertitialsAdmob, !hub->areRewardedAdmob, false);
  if (hub->isTestModeEnabled) AppLovinMax::Current().ShowMediationDebugger();
  // One of the four flags is enough to start AdMob. If none is set, AdMob is not initialised here
  // and OnAdmobInitialized does not follow.
  if (hub->isBannerAdmob || hub->areRewardedAdmob || hub->areIntertitialsAdmob || hub->isRVInterAdmob) {
    // Set before Initialize, so that the ad events which follow are raised on the main thread,
    // where the handlers touch the hub and the components.
    AdMob::Current().SetRaiseAdEventsOnMainThread(true);
    AdMob::Current().Initialize(Guard([this](const AdmobInitStatus&) { OnAdmobInitialized(); }));
  } else {
    log("Admob Not Inited for Banners.");
  }
}

void MaxOpenAds::OnAdmobInitialized() {
  Zentrova* hub = Hub();
  if (!hub) return;
  log(hub->areIntertitialsAdmob || hub->areRewardedAdmob ? "Admob Inited for Inters or Rewarded."
                                                         : "Admob Inited for Banners.");
  // Set before the loads below, so code they reach already sees AdMob as initialised.
  hub->AdmobSDKInitialized = true;
  LoadFormats(hub->areIntertitialsAdmob, hub->areRewardedAdmob, hub->isRVInterAdmob);
}

// ---- Loading -------------------------------------------------------------------------------------

void MaxOpenAds::LoadOpenAds() {
  // No age is tested here: an ad that MAX reports as ready is destroyed whatever its age. Callers
  // must therefore decide beforehand that the held ad is no longer wanted.
  Zentrova* hub = Hub();
  if (!hub) return;
  if (hub->_areAdsRemoved) {
    log("Ads are removed. Returning.");
    return;
  }
  log("Loading Open Ads. ");
  AppLovinMax& max = AppLovinMax::Current();
  // MAX keeps one ad per unit and ignores a load while it holds one: an ad that has aged past
  // the availability limit is dropped first, so a fresh one replaces it.
  if (max.IsAppOpenAdReady(hub->ApplovinOpenAdID)) {
    log("Open ad held by MAX is stale; destroying it before the load.");
    max.DestroyAppOpenAd(hub->ApplovinOpenAdID);
  }
  max.LoadAppOpenAd(hub->ApplovinOpenAdID);
}

// Returns false without a hub. It reports only what MAX says about readiness; the ad's age,
// counted from loadTime, is not considered.
bool MaxOpenAds::HasLoadedAd() {
  Zentrova* hub = Zentrova::Instance();
  return hub && AppLovinMax::Current().IsAppOpenAdReady(hub->ApplovinOpenAdID);
}

// Runs for each loaded app-open ad and restarts its age. The start-up flag is lowered on the first
// pass, so flg_temp is set by the first load only, and not at all if that load failed.
void MaxOpenAds::onOpenAdLoaded(const std::string& /*adUnitId*/, const MaxAdInfo& /*adInfo*/) {
  loadTime = Clock::Utc();
  OnStartUpAdLoaded();
  if (flg_loadOpenAdonStartUpForInterLoading) {
    flg_loadOpenAdonStartUpForInterLoading = false;
    flg_temp = true;
  }
}

void MaxOpenAds::onOpenAdFailed(const std::string& /*adUnitId*/, const MaxErrorInfo& errorInfo) {
  log("Failed to load the open ad. (reason: {0}) " + errorInfo.Message);
  // Comes before the flag test, so each failed load, not just the first, releases the splash if it
  // is still up.
  LeaveSplashIfActive();
  if (!flg_loadOpenAdonStartUpForInterLoading) return;
  flg_loadOpenAdonStartUpForInterLoading = false;
  // Backdates the last ad by the full interval: with adTimerInter at 30 and the time at 12:00:30,
  // lastAdShownTime becomes 12:00:00, and the 30 s have already passed.
  if (Zentrova* hub = Hub()) {
    // No start-up ad: the first interstitial may come at once.
    hub->lastAdShownTime = Clock::Utc().AddSeconds(-hub->adTimerInter);
    OnLastAdShownTimeSet("onOpenAdFailed");
  }
}

// ---- Showing -------------------------------------------------------------------------------------

void MaxOpenAds::showOpenAdInternal() {
  // Reported before the readiness test, so for this format a request means an attempt to show,
  // including those that end below for want of an ad.
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::OpenAd, "", nullptr);
  Zentrova* hub = Hub();
  if (!hub || !AppLovinMax::Current().IsAppOpenAdReady(hub->ApplovinOpenAdID)) {
    log("Cannot Show OpenAd, Either its Null of Its Not Loaded.");
    return;
  }
  // The background is switched on only after the readiness test, so a refused show does not leave
  // it covering the screen. OpenAdBG may be unset, in which case the ad is shown without it.
  if (hub->OpenAdBG) hub->OpenAdBG->SetActive(true);
  AppLovinMax::Current().ShowAppOpenAd(hub->ApplovinOpenAdID, hub->Placeholder_OpenAd);
}

void MaxOpenAds::HandleAdDidPresentFullScreenContent(const std::string& /*adUnitId*/, const MaxAdInfo& adInfo) {
  OnOpenAdDisplayed();
  if (Zentrova* hub = Zentrova::Instance())
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdImpression, AdFormats::OpenAd, hub->Placeholder_OpenAd,
                                             &adInfo);
  // Stands outside the hub test because it needs only the ad info; the Firebase report needs the
  // hub's placement name.
  Zentrova_ByteBrew::Instance().trackOpenAd(adInfo.AdUnitIdentifier, adInfo.NetworkName);
}

void MaxOpenAds::HandleAdFailedToPresentFullScreenContent(const std::string& /*adUnitId*/,
                                                          const MaxErrorInfo& errorInfo, const MaxAdInfo& /*adInfo*/) {
  OnOpenAdFailedToPresent(errorInfo.Message);
}

void MaxOpenAds::HandleAdDidDismissFullScreenContent(const std::string& /*adUnitId*/, const MaxAdInfo& /*adInfo*/) {
  OnOpenAdClosed();
}

// Only logAdImpression depends on Firebase being usable; the day-zero event, revenue tracking and
// paid report are sent either way. Without a hub nothing is reported.
void MaxOpenAds::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/, const MaxAdInfo& adInfo) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  if (FirebaseManager::Instance().isFirebaseOkToUse()) AdReporting::logAdImpression(adInfo);
  AdReporting::logDayZero("D0_OpenAd_Imp");
  AdReporting::trackMaxRevenue(adInfo);
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdPaid, AdFormats::OpenAd, hub->Placeholder_OpenAd, &adInfo);
  log("OnAdRevenuePaidEvent done");
}

// Reports the click and leaves the app-open pause alone, unlike a banner click.
void MaxOpenAds::onClick(const std::string& /*adUnitId*/, const MaxAdInfo& adInfo) {
  if (Zentrova* hub = Zentrova::Instance())
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, AdFormats::OpenAd, hub->Placeholder_OpenAd, &adInfo);
}
