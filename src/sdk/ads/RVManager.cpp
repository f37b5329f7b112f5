#include "sdk/ads/RVManager.h"

#include "platform/Clock.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdmobLifetime.h"

namespace {
constexpr const char* kNoHub = "RVManager: there is no Zentrova hub; rewarded videos are off.";
}  // namespace

void RVManager::log(const std::string& msg) { AdReporting::log(msg); }

void RVManager::Start() {
  Zentrova* hub = Zentrova::Instance();
  if (hub && hub->areRewardedAdmob) return;
  AppLovinMax& max = AppLovinMax::Current();
  MaxAdEvents& events = max.Rewarded;
  KeepUntilDestroyed(
      events.OnAdLoadedEvent.Connect([this](auto& unit, auto& info) { OnRewardedAdLoadedEvent(unit, info); }));
  KeepUntilDestroyed(events.OnAdLoadFailedEvent.Connect(
      [this](auto& unit, auto& error) { OnRewardedAdLoadFailedEvent(unit, error); }));
  KeepUntilDestroyed(
      events.OnAdDisplayedEvent.Connect([this](auto& unit, auto& info) { OnRewardedAdDisplayedEvent(unit, info); }));
  KeepUntilDestroyed(
      events.OnAdHiddenEvent.Connect([this](auto& unit, auto& info) { OnRewardedAdHiddenEvent(unit, info); }));
  KeepUntilDestroyed(events.OnAdDisplayFailedEvent.Connect(
      [this](auto& unit, auto& error, auto& info) { OnRewardedAdFailedToDisplayEvent(unit, error, info); }));
  KeepUntilDestroyed(events.OnAdReceivedRewardEvent.Connect(
      [this](auto& unit, auto& reward, auto& info) { OnRewardedAdReceivedRewardEvent(unit, reward, info); }));
  KeepUntilDestroyed(
      events.OnAdRevenuePaidEvent.Connect([this](auto& unit, auto& info) { OnAdRevenuePaidEvent(unit, info); }));
  KeepUntilDestroyed(events.OnAdClickedEvent.Connect([this](auto& unit, auto& info) { onAdClickedEvent(unit, info); }));
}

void RVManager::Update() {
  if (!rewardedVideoAdClosed) return;
  if (!rewardedVideoAdCallbackAction || !rewardedVideoAdisCompleted) {
    rewardedVideoAdClosed = false;
    log("Rewarded Video Ad is not completed or callback is Null.");
    return;
  }
  rewardedVideoAdClosed = false;
  rewardedVideoAdisCompleted = false;
  auto callback = std::move(rewardedVideoAdCallbackAction);
  rewardedVideoAdCallbackAction = nullptr;
  callback();
}

// ---- Loading ------------------------------------------------------------------------------------

void RVManager::loadRewardedVideoAds() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  if (hub->areRewardedAdmob) {
    FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::RewardedVideo, "", nullptr);
    loadAdmobRewardedAds();
  } else {
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::RewardedVideo, "", nullptr);
    AppLovinMax::Current().LoadRewardedAd(hub->ApplovoinRewardedVideoUnitID);
  }
}

void RVManager::loadAdmobRewardedAds() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  if (rewardedVideoAd) {
    rewardedVideoAd->Destroy();
    rewardedVideoAd.reset();
    admobEvents_.clear();
  }
  AdmobAdRequest request;
  AdMob::Current().LoadRewardedAd(
      hub->AdmobRVideoID, request,
      Guard([this](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error) {
        log("Loading RewardedVideoAd");
        if (!ad || error) {
          log("HandleRewardedAdFailedToLoad event received with message: " + (error ? error->GetMessage() : ""));
          return;
        }
        OnAdmobLoaded(ad);
      }));
}

void RVManager::OnAdmobLoaded(const std::shared_ptr<AdmobFullScreenAd>& ad) {
  rewardedVideoAd = ad;
  admobLoadedAt_ = Clock::Utc();
  log("HandleRewardedVideoAdLoaded event received");
  admobEvents_.push_back(ad->OnAdFullScreenContentOpened.Connect([this] {
    log("HandleRewardedAdOpening event received for RV");
    Zentrova* hub = Zentrova::Instance();
    if (!hub) return;
    FirebaseManager::Instance().logAdmobData(AdStatus::AdImpression, AdFormats::RewardedVideo, hub->Placeholder_RV,
                                             nullptr);
    Zentrova_ByteBrew::Instance().trackRVAd(hub->Placeholder_RV, "DefaultAdmobRVID", "Admob");
  }));
  admobEvents_.push_back(ad->OnAdFullScreenContentClosed.Connect([this] {
    log("HandleRewardedVideoAdClosed event received");
    Zentrova* hub = Zentrova::Instance();
    if (!hub) return;
    hub->lastAdShownTime = Clock::Utc();
    loadRewardedVideoAds();
    hub->AdShowingAtTheMoment = false;
    rewardedVideoAdClosed = true;
    hub->enableOpenAdsWhichWereTemporarilyPaused();
  }));
  admobEvents_.push_back(
      ad->OnAdImpressionRecorded.Connect([this] { log("HandleRewardedVideoAdImpressionRecorded event received"); }));
  admobEvents_.push_back(ad->OnAdClicked.Connect([this] {
    log("HandleRewardedVideoAdClicked event received");
    if (Zentrova* hub = Zentrova::Instance())
      FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::RewardedVideo, hub->Placeholder_RV,
                                               nullptr);
  }));
  admobEvents_.push_back(ad->OnAdFullScreenContentFailed.Connect([this](const AdmobAdError& error) {
    log("HandleRewardedAdFailedToShow event received with message: " + error.GetMessage());
    if (Zentrova* hub = Zentrova::Instance()) hub->enableOpenAdsWhichWereTemporarilyPaused();
  }));
  admobEvents_.push_back(ad->OnAdPaid.Connect([this](const AdValue& value) {
    log("Admob Ad Paid.");
    Zentrova* hub = Zentrova::Instance();
    if (!hub) return;
    hub->lastAdShownTime = Clock::Utc();
    hub->AdShowingAtTheMoment = true;
    AdReporting::logDayZero("D0_RV_Imp");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::RewardedVideo, hub->Placeholder_RV, &value);
    AdReporting::trackAdmobRevenue(value);
  }));
}

// ---- Showing ------------------------------------------------------------------------------------

bool RVManager::AdmobAdReady() {
  if (!rewardedVideoAd || !rewardedVideoAd->CanShowAd()) return false;
  if (!AdmobLifetime::Expired(admobLoadedAt_)) return true;
  log("Admob rewarded video has expired (loaded an hour ago or more); loading a new one.");
  return false;
}

bool RVManager::isRewardedVideoAdAvailable() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return false;
  if (hub->areRewardedAdmob) {
    if (AdmobAdReady()) return true;
    loadRewardedVideoAds();
    log("Admob RewardedAd is Null");
    return false;
  }
  if (AppLovinMax::Current().IsRewardedAdReady(hub->ApplovoinRewardedVideoUnitID)) return true;
  loadRewardedVideoAds();
  return false;
}

void RVManager::showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                                     std::function<void()> rewardedFailedCallback) {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  if (!hub->AdsSDKInitialized) {
    log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  if (hub->areRewardedAdmob) {
    if (AdmobAdReady()) {
      hub->pauseOpenAdsTemporarily();
      rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
      // A reward left over from a show whose completion was empty must not pay for this one.
      rewardedVideoAdisCompleted = false;
      rewardedVideoAd->Show(Guard([this](const AdmobReward&) { rewardedVideoAdisCompleted = true; }),
                            hub->Placeholder_RV);
      return;
    }
  } else if (AppLovinMax::Current().IsRewardedAdReady(hub->ApplovoinRewardedVideoUnitID)) {
    hub->pauseOpenAdsTemporarily();
    rewardedVideoAdisCompleted = false;
    AppLovinMax::Current().ShowRewardedAd(hub->ApplovoinRewardedVideoUnitID, hub->Placeholder_RV);
    rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
    return;
  }
  if (rewardedFailedCallback) rewardedFailedCallback();
  loadRewardedVideoAds();
}

// ---- MAX events ---------------------------------------------------------------------------------

void RVManager::OnRewardedAdLoadedEvent(const std::string&, const MaxAdInfo&) {
  log("HandleRewardedVideoAdLoaded event received");
}

void RVManager::OnRewardedAdLoadFailedEvent(const std::string&, const MaxErrorInfo&) {
  log("HandleRewardedAdFailedToLoad event received");
  ++retryAttempt;
  retryDelay = AdReporting::RetryDelay(retryAttempt);
  Invoke("loadRewardedVideoAds", retryDelay, [this] { loadRewardedVideoAds(); });
}

void RVManager::OnRewardedAdDisplayedEvent(const std::string&, const MaxAdInfo& adInfo) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdImpression, AdFormats::RewardedVideo, hub->Placeholder_RV,
                                           &adInfo);
  Zentrova_ByteBrew::Instance().trackRVAd(hub->Placeholder_RV, adInfo.AdUnitIdentifier, adInfo.NetworkName);
}

void RVManager::OnRewardedAdHiddenEvent(const std::string&, const MaxAdInfo&) {
  log("HandleRewardedVideoAdClosed event received");
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  hub->lastAdShownTime = Clock::Utc();
  loadRewardedVideoAds();
  hub->AdShowingAtTheMoment = false;
  if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    rewardedVideoAdisCompleted = false;
    auto callback = std::move(rewardedVideoAdCallbackAction);
    rewardedVideoAdCallbackAction = nullptr;
    callback();
  }
  hub->enableOpenAdsWhichWereTemporarilyPaused();
}

void RVManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {
  if (Zentrova* hub = Zentrova::Instance()) hub->enableOpenAdsWhichWereTemporarilyPaused();
  log("OnRewardedAdFailedToDisplayEvent");
}

void RVManager::OnRewardedAdReceivedRewardEvent(const std::string&, const MaxReward&, const MaxAdInfo&) {
  rewardedVideoAdisCompleted = true;
}

void RVManager::OnAdRevenuePaidEvent(const std::string&, const MaxAdInfo& adInfo) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  FirebaseManager& firebase = FirebaseManager::Instance();
  if (firebase.isFirebaseOkToUse()) AdReporting::logAdImpression(adInfo);
  hub->lastAdShownTime = Clock::Utc();
  hub->AdShowingAtTheMoment = true;
  AdReporting::trackMaxRevenue(adInfo);
  AdReporting::logDayZero("D0_RV_Imp");
  firebase.logMaxAdData(AdStatus::AdPaid, AdFormats::RewardedVideo, hub->Placeholder_RV, &adInfo);
  log("OnAdRevenuePaidEvent done");
}

void RVManager::onAdClickedEvent(const std::string&, const MaxAdInfo& adInfo) {
  if (Zentrova* hub = Zentrova::Instance())
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, AdFormats::RewardedVideo, hub->Placeholder_RV,
                                             &adInfo);
}
