/*
 * Requests interstitials, shows them and passes their events on to analytics and the hub, through
 * AdMob or MAX according to a hub flag read at each call. A show pauses app-open ads and hands
 * over to the network, whose close or show-failure event lifts the pause. A close also stamps the
 * time, asks for the next ad and releases the stored callback, through Update for AdMob and
 * directly for MAX. One callback is stored at a time, so a later show that brings its own replaces
 * it. The load and show operations do nothing without a hub.
 */
#include "sdk/ads/InterestitialsManager.h"

#include "platform/Clock.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdmobLifetime.h"

namespace {
// Logged by the load, readiness and show operations through InstanceOrLog; the event handlers use
// Instance instead and leave quietly when there is no hub.
constexpr const char* kNoHub = "InterestitialsManager: there is no Zentrova hub; interstitials are off.";

}  // namespace

void InterestitialsManager::log(const std::string& msg) { AdReporting::log(msg); }

// The network choice is tested once here, while the other methods read it at each call. With no
// hub yet, the MAX handlers are connected all the same. AdMob needs nothing at this point, because
// its events belong to each ad object and are connected in OnAdmobLoaded.
void InterestitialsManager::Start() {
  Zentrova* hub = Zentrova::Instance();
  if (hub && hub->areIntertitialsAdmob) return;
  AppLovinMax& max = AppLovinMax::Current();
  MaxAdEvents& events = max.Interstitial;
  KeepUntilDestroyed(
      events.OnAdLoadedEvent.Connect([this](auto& unit, auto& info) { MaxOnInterstitialLoadedEvent(unit, info); }));
  KeepUntilDestroyed(events.OnAdLoadFailedEvent.Connect(
      [this](auto& unit, auto& error) { MaxOnInterstitialLoadFailedEvent(unit, error); }));
  KeepUntilDestroyed(events.OnAdDisplayedEvent.Connect(
      [this](auto& unit, auto& info) { MaxOnInterstitialDisplayedEvent(unit, info); }));
  KeepUntilDestroyed(
      events.OnAdClickedEvent.Connect([this](auto& unit, auto& info) { MaxOnInterstitialClickedEvent(unit, info); }));
  KeepUntilDestroyed(
      events.OnAdHiddenEvent.Connect([this](auto& unit, auto& info) { MaxOnInterstitialHiddenEvent(unit, info); }));
  KeepUntilDestroyed(events.OnAdDisplayFailedEvent.Connect(
      [this](auto& unit, auto& error, auto& info) { MaxOnInterstitialAdFailedToDisplayEvent(unit, error, info); }));
  KeepUntilDestroyed(
      events.OnAdRevenuePaidEvent.Connect([this](auto& unit, auto& info) { MaxOnAdRevenuePaidEvent(unit, info); }));
}

void InterestitialsManager::Update() {
  if (!interAdClosed) return;
  // The flag and the stored callback are both cleared before the call, so a callback that shows
  // another interstitial can store a new callback without losing it here. The explicit nullptr is
  // needed because a moved-from std::function is left in an unspecified state.
  interAdClosed = false;
  auto callback = std::move(InterAdClosedCallBack);
  InterAdClosedCallBack = nullptr;
  if (callback) callback();
}

// ---- Loading ------------------------------------------------------------------------------------

void InterestitialsManager::loadInterestitials() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  if (hub->_areAdsRemoved) {
    log("Ads Are Removed.");
    return;
  }
  // The request is reported with an empty placement and no ad details, since no ad exists yet.
  // Failed loads that are asked for again pass through here too, so each attempt counts as a
  // request.
  if (hub->areIntertitialsAdmob) {
    FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::Interestitial, "", nullptr);
    loadAdmobInterAd();
  } else {
    AppLovinMax::Current().LoadInterstitial(hub->ApplovoinInterestitialUnitID);
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, "", nullptr);
  }
}

void InterestitialsManager::loadAdmobInterAd() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  // The ad held so far is destroyed and its connections dropped before the new request, so
  // admobEvents_ only ever refers to one ad. Until the new load completes nothing is held and
  // AdmobAdReady returns false.
  if (AdmobInterestitialAd) {
    AdmobInterestitialAd->Destroy();
    AdmobInterestitialAd.reset();
    admobEvents_.clear();
  }
  AdmobAdRequest request;
  AdMob::Current().LoadInterstitialAd(
      hub->AdmobInterID, request,
      Guard([this](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error) {
        // Either a missing ad or an error counts as failure, and the message stays empty when only
        // the ad is missing. No timer is started here; the next readiness query or show that finds
        // no ad makes a new request.
        if (!ad || error) {
          log("AdmobInterHandleFailedToReceiveAd event received with message: " + (error ? error->GetMessage() : ""));
          return;
        }
        OnAdmobLoaded(ad);
      }));
}

void InterestitialsManager::OnAdmobLoaded(const std::shared_ptr<AdmobFullScreenAd>& ad) {
  AdmobInterestitialAd = ad;
  // AdmobAdReady measures the ad's age from this moment, so it must be set together with the ad.
  admobLoadedAt_ = Clock::Utc();
  log("AdmobInterHandleAdLoaded event received");
  admobEvents_.push_back(
      ad->OnAdFullScreenContentOpened.Connect([this] { log("AdmobInterHandleAdOpening event received"); }));
  admobEvents_.push_back(ad->OnAdFullScreenContentClosed.Connect([this] {
    log("AdmobInterHandleAdClosed event received");
    Zentrova* hub = Zentrova::Instance();
    if (!hub) return;
    // Replaces the time stamped when the ad was paid, so after a close lastAdShownTime holds the
    // close time.
    hub->lastAdShownTime = Clock::Utc();
    loadInterestitials();
    hub->AdShowingAtTheMoment = false;
    // Only raises a flag; the stored callback runs in the next Update, not inside the AdMob event.
    interAdClosed = true;
    hub->enableOpenAdsWhichWereTemporarilyPaused();
  }));
  admobEvents_.push_back(ad->OnAdImpressionRecorded.Connect([this] {
    log("AdmobInterHandleAdRecorded event received");
    if (Zentrova* hub = Zentrova::Instance())
      FirebaseManager::Instance().logAdmobData(AdStatus::AdImpression, AdFormats::Interestitial,
                                               hub->Placeholder_Inter, nullptr);
  }));
  admobEvents_.push_back(ad->OnAdClicked.Connect([this] {
    log("AdmobInterHandleAdClicked event received");
    if (Zentrova* hub = Zentrova::Instance())
      FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::Interestitial, hub->Placeholder_Inter,
                                               nullptr);
  }));
  admobEvents_.push_back(ad->OnAdFullScreenContentFailed.Connect([this](const AdmobAdError& error) {
    log("AdmobInterHandleAdFailedToShowAd event received with error: " + error.GetMessage());
    // Show paused the app-open ads before handing over to AdMob. An ad that fails to open sends no
    // close to lift that pause, so it is lifted here.
    if (Zentrova* hub = Zentrova::Instance()) hub->enableOpenAdsWhichWereTemporarilyPaused();
  }));
  admobEvents_.push_back(ad->OnAdPaid.Connect([](const AdValue& value) {
    Zentrova* hub = Zentrova::Instance();
    if (!hub) return;
    // The payment event, not the opened event, marks an interstitial as showing; the close handler
    // lowers the mark again. The analytics call gets a fixed unit name and network name here,
    // where the MAX counterpart takes both from the ad info.
    hub->lastAdShownTime = Clock::Utc();
    hub->AdShowingAtTheMoment = true;
    Zentrova_ByteBrew::Instance().trackInterAd(hub->Placeholder_Inter, "DefaultAdmobInterID", "Admob");
    AdReporting::logDayZero("D0_Inter_Imp");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::Interestitial, hub->Placeholder_Inter,
                                             &value);
    AdReporting::trackAdmobRevenue(value);
  }));
}

// ---- Showing ------------------------------------------------------------------------------------

bool InterestitialsManager::AdmobAdReady() {
  // The null test comes first, so CanShowAd is never called without an ad. An expired ad is only
  // reported as not ready and stays held; both callers then call loadInterestitials, which
  // destroys and replaces it.
  if (!AdmobInterestitialAd || !AdmobInterestitialAd->CanShowAd()) return false;
  if (!AdmobLifetime::Expired(admobLoadedAt_)) return true;
  log("Admob interstitial has expired (loaded an hour ago or more); loading a new one.");
  return false;
}

// A query with a side effect: each call that finds no ready ad also reports and starts a load.
// Frequent polling while a load is under way therefore sends repeated requests.
bool InterestitialsManager::isInterestitialReadyToShow() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return false;
  bool ready = hub->areIntertitialsAdmob
                   ? AdmobAdReady()
                   : AppLovinMax::Current().IsInterstitialReady(hub->ApplovoinInterestitialUnitID);
  if (ready) return true;
  loadInterestitials();
  return false;
}

bool InterestitialsManager::ShowInterestitial(std::function<void()> InterestitialAdClosedEvent) {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return false;
  // The ads-removed test comes before the callback is stored, so a call refused here leaves an
  // earlier callback untouched.
  if (hub->_areAdsRemoved) {
    log("No Ads to Display, they are removed.");
    return false;
  }
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);
  if (!hub->canShowInterBecauseOfTimeCheck()) {
    log("Cannot Show Ads because of time.");
    return false;
  }
  // The callback was already stored above; passing nullptr makes Show keep it.
  return Show(nullptr);
}

bool InterestitialsManager::ShowInterestitial_(std::function<void()> InterestitialAdClosedEvent) {
  // Show uses the hub pointer without testing it, so both public show operations must make sure of
  // a hub first.
  if (!Zentrova::InstanceOrLog(kNoHub)) return false;
  return Show(std::move(InterestitialAdClosedEvent));
}

// Shared end of both show operations. Returns true once the network has been asked to show, which
// is before the ad is known to have opened; a later failure arrives as an event. When no ad is
// ready it returns false and starts a load for the next attempt.
bool InterestitialsManager::Show(std::function<void()> InterestitialAdClosedEvent) {
  Zentrova* hub = Zentrova::Instance();
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);
  if (hub->areIntertitialsAdmob) {
    if (AdmobAdReady()) {
      // The pause must come before the show, so that app-open ads are already held back when the
      // full-screen ad takes over.
      hub->pauseOpenAdsTemporarily();
      AdmobInterestitialAd->Show({}, hub->Placeholder_Inter);
      return true;
    }
  } else if (AppLovinMax::Current().IsInterstitialReady(hub->ApplovoinInterestitialUnitID)) {
    hub->pauseOpenAdsTemporarily();
    AppLovinMax::Current().ShowInterstitial(hub->ApplovoinInterestitialUnitID, hub->Placeholder_Inter);
    return true;
  }
  log("Inter Ad Failed to Show.");
  loadInterestitials();
  return false;
}

// ---- MAX events ---------------------------------------------------------------------------------

void InterestitialsManager::MaxOnInterstitialLoadedEvent(const std::string&, const MaxAdInfo&) {
  log("Inter Ad Loaded.");
}

void InterestitialsManager::MaxOnInterstitialLoadFailedEvent(const std::string&, const MaxErrorInfo& errorInfo) {
  log("InterHandleFailedToReceiveAd event received with message: " + errorInfo.Message);
  // The count is raised before the delay is worked out: the first failure passes 1 and waits 2 s,
  // the second passes 2 and waits 4 s, up to the cap of 64 s.
  ++retryAttempt;
  retryDelay = AdReporting::RetryDelay(retryAttempt);
  Invoke("loadInterestitials", retryDelay, [this] { loadInterestitials(); });
}

void InterestitialsManager::MaxOnInterstitialDisplayedEvent(const std::string&, const MaxAdInfo& adInfo) {
  log("InterHandleAdOpening event received");
  if (Zentrova* hub = Zentrova::Instance())
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdImpression, AdFormats::Interestitial, hub->Placeholder_Inter,
                                             &adInfo);
}

void InterestitialsManager::MaxOnInterstitialClickedEvent(const std::string&, const MaxAdInfo& adInfo) {
  if (Zentrova* hub = Zentrova::Instance())
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, AdFormats::Interestitial, hub->Placeholder_Inter,
                                             &adInfo);
}

// Unlike the AdMob close, the callback runs inside this event. It is called after the close time
// is stamped and the showing mark lowered, so it sees the state of a finished ad, and before the
// app-open pause is lifted. It is moved out first, so a callback stored during the call survives.
void InterestitialsManager::MaxOnInterstitialHiddenEvent(const std::string&, const MaxAdInfo&) {
  log("InterHandleAdClosed event received");
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  hub->lastAdShownTime = Clock::Utc();
  loadInterestitials();
  hub->AdShowingAtTheMoment = false;
  auto callback = std::move(InterAdClosedCallBack);
  InterAdClosedCallBack = nullptr;
  if (callback) callback();
  hub->enableOpenAdsWhichWereTemporarilyPaused();
}

void InterestitialsManager::MaxOnInterstitialAdFailedToDisplayEvent(const std::string&, const MaxErrorInfo&,
                                                                    const MaxAdInfo&) {
  if (Zentrova* hub = Zentrova::Instance()) hub->enableOpenAdsWhichWereTemporarilyPaused();
}

// Only logAdImpression waits for Firebase to be usable; the hub state, the other reports and the
// revenue tracking go ahead without it. Without a hub nothing is reported, as the placement name
// comes from there.
void InterestitialsManager::MaxOnAdRevenuePaidEvent(const std::string&, const MaxAdInfo& adInfo) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  FirebaseManager& firebase = FirebaseManager::Instance();
  if (firebase.isFirebaseOkToUse()) {
    AdReporting::logAdImpression(adInfo);
    log("OnAdRevenuePaidEvent done");
  }
  hub->lastAdShownTime = Clock::Utc();
  hub->AdShowingAtTheMoment = true;
  firebase.logMaxAdData(AdStatus::AdPaid, AdFormats::Interestitial, hub->Placeholder_Inter, &adInfo);
  Zentrova_ByteBrew::Instance().trackInterAd(hub->Placeholder_Inter, adInfo.AdUnitIdentifier, adInfo.NetworkName);
  AdReporting::logDayZero("D0_Inter_Imp");
  AdReporting::trackMaxRevenue(adInfo);
  log("OnAdRevenuePaidEvent done");
}
