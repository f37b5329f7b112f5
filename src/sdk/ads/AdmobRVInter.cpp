#include "sdk/ads/AdmobRVInter.h"

#include <fmt/format.h>

#include <exception>

#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdmobLifetime.h"

namespace {
constexpr const char* kNoHub = "AdmobRVInter: there is no Zentrova hub; rewarded interstitials are off.";

}  // namespace

void AdmobRVInter::log(const std::string& msg) { AdReporting::log(msg); }

// ---- Loading
// ------------------------------------------------------------------------------------

void AdmobRVInter::loadAdmobRVInter() {
  Zentrova* hub = Zentrova::InstanceOrLog(kNoHub);
  if (!hub) return;
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::RewardedInterestitial, "", nullptr);
  Drop();
  AdMob::Current().LoadRewardedInterstitialAd(
      hub->AdmobRVInterID, AdmobAdRequest{},
      Guard([this](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error) {
        if (!ad || error) {
          log("rewarded interstitial ad failed to load an ad with error : " + (error ? error->GetMessage() : ""));
          return;
        }
        log("Rewarded interstitial ad loaded with response : " + ad->GetResponseInfo());
        Hold(ad);
      }));
}

// Two loads can overlap (a start-up load and a scheduled reload); the ad that
// completes last is kept and the one it replaces is dropped with its handlers.
void AdmobRVInter::Hold(const std::shared_ptr<AdmobFullScreenAd>& ad) {
  if (_rewardedInterstitialAd != ad) Drop();
  _rewardedInterstitialAd = ad;
  loadedAt_ = Clock::Utc();
  RegisterEventHandlers(ad);
}

// The held ad goes with its handlers; the manager's own going drops them too, so the ad never
// calls back into a manager that is gone.
void AdmobRVInter::Drop() {
  if (!_rewardedInterstitialAd) return;
  admobEvents_.clear();
  _rewardedInterstitialAd->Destroy();
  _rewardedInterstitialAd.reset();
}

void AdmobRVInter::invokeLoadAd() {
  ++retryAttempt;
  retryDelay = AdReporting::RetryDelay(retryAttempt);
  Invoke("loadAdmobRVInter", retryDelay, [this] { loadAdmobRVInter(); });
}

// ---- Showing
// ------------------------------------------------------------------------------------

bool AdmobRVInter::isRewardedIntertitialAvailable() {
  if (!_rewardedInterstitialAd) return false;
  if (AdmobLifetime::Expired(loadedAt_)) {
    log("Rewarded interstitial ad has expired (loaded an hour ago or more); loading a new one.");
    loadAdmobRVInter();
    return false;
  }
  try {
    return _rewardedInterstitialAd->CanShowAd();
  } catch (const std::exception& e) {
    log(std::string("Rewarded interstitial readiness check failed: ") + e.what());
    return false;
  }
}

void AdmobRVInter::showAdmobRVInter(const std::string& placeHolderName, std::function<void()> rewardedAdCompleted,
                                    std::function<void()> rewardedFailedCallback) {
  rvCompletedCallBack = std::move(rewardedAdCompleted);
  rvFailedCallBack = std::move(rewardedFailedCallback);
  if (isRewardedIntertitialAvailable()) {
    _rewardedInterstitialAd->Show(Guard([this](const AdmobReward&) { adRewarded = true; }), placeHolderName);
    return;
  }
  log("Admob RV Inter Failed to Show. Either it is Null of is not Able to "
      "Show. Trying to Load Again.");
  adFailed = true;
  invokeLoadCall = true;
}

void AdmobRVInter::RegisterEventHandlers(const std::shared_ptr<AdmobFullScreenAd>& ad) {
  admobEvents_.clear();
  admobEvents_.push_back(ad->OnAdPaid.Connect([this](const AdValue& value) {
    Zentrova* hub = Zentrova::Instance();
    if (!hub) return;
    log(fmt::format("Rewarded interstitial ad paid {} {}.", value.Value, value.CurrencyCode));
    AdReporting::trackAdmobRevenue(value);
    Zentrova_ByteBrew::Instance().trackRVAd(hub->Placeholder_RVInter, hub->AdmobRVInterID, "Admob");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::RewardedInterestitial,
                                             hub->Placeholder_RVInter, &value);
  }));
  admobEvents_.push_back(ad->OnAdImpressionRecorded.Connect([this] {
    log("Rewarded interstitial ad recorded an impression.");
    if (Zentrova* hub = Zentrova::Instance())
      FirebaseManager::Instance().logAdmobData(AdStatus::AdImpression, AdFormats::RewardedInterestitial,
                                               hub->Placeholder_RVInter, nullptr);
  }));
  admobEvents_.push_back(ad->OnAdClicked.Connect([this] {
    log("Rewarded interstitial ad was clicked.");
    if (Zentrova* hub = Zentrova::Instance())
      FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::RewardedInterestitial,
                                               hub->Placeholder_RVInter, nullptr);
  }));
  admobEvents_.push_back(ad->OnAdFullScreenContentOpened.Connect([] {
    if (Zentrova* hub = Zentrova::Instance()) hub->pauseOpenAdsTemporarily();
  }));
  admobEvents_.push_back(ad->OnAdFullScreenContentClosed.Connect([this] {
    if (Zentrova* hub = Zentrova::Instance()) hub->enableOpenAdsWhichWereTemporarilyPaused();
    log("Rewarded interstitial ad full screen content closed.");
    if (adRewarded) {
      adRewarded = false;
      adCompleted = true;
    } else {
      adFailed = true;
    }
    invokeLoadCall = true;
  }));
  admobEvents_.push_back(ad->OnAdFullScreenContentFailed.Connect([this](const AdmobAdError& error) {
    adFailed = true;
    log("Rewarded interstitial ad failed to open full screen content with "
        "error : " +
        error.GetMessage());
    invokeLoadCall = true;
  }));
}

// ---- Frame update
// -------------------------------------------------------------------------------

// The callbacks run from copies: a caller may show again from inside its
// callback, which replaces the stored ones.
void AdmobRVInter::Update() {
  if (adCompleted) {
    adCompleted = false;
    if (auto completed = rvCompletedCallBack) completed();
  }
  if (adFailed) {
    adFailed = false;
    if (auto failed = rvFailedCallBack) failed();
  }
  if (invokeLoadCall) {
    invokeLoadCall = false;
    invokeLoadAd();
  }
}
