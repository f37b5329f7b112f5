#include "sdk/ads/AdmobOpenAds.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdReporting.h"

// ---- Start-up ------------------------------------------------------------------------------------

void AdmobOpenAds::InternalOpeanAdOnStartup() {
  AdMob::Current().Initialize(Guard([this](const AdmobInitStatus&) { OnAdmobInitialized(); }));
}

void AdmobOpenAds::OnAdmobInitialized() {
  Zentrova* hub = Hub();
  if (!hub) return;
  AdMob::Current().SetRaiseAdEventsOnMainThread(true);
  hub->AdmobSDKInitialized = true;
  StartUpDecision(flg_temp);
  log("Admob SDK Initted.");
  LoadFormats(hub->areIntertitialsAdmob, hub->areRewardedAdmob, hub->isRVInterAdmob);
  if (hub->areIntertitialsAdmob && hub->areRewardedAdmob) {
    log("Inters & RV from Admob.");
    return;
  }
  log("Inters or Rewarded are Max, Initing Max.");
  AppLovinMax& max = AppLovinMax::Current();
  maxInitialized_ = max.OnSdkInitializedEvent.Connect([this](const MaxSdkConfiguration&) { OnMaxInitialized(); });
  max.SetSdkKey(hub->ApplovinSDKKey);
  max.SetUserId("USER_ID");
  max.SetIsAgeRestrictedUser(hub->isChildDirected);
  max.SetDoNotSell(hub->isChildDirected);
  // MAX raises its initialised event once per run; a later start finds it initialised.
  if (max.IsInitialized())
    OnMaxInitialized();
  else
    max.InitializeSdk();
}

void AdmobOpenAds::OnMaxInitialized() {
  // Served once: a later initialisation of MAX by someone else starts no second round of loads.
  maxInitialized_.Disconnect();
  Zentrova* hub = Hub();
  if (!hub) return;
  LoadFormats(!hub->areIntertitialsAdmob, !hub->areRewardedAdmob, false);
  if (hub->isTestModeEnabled) AppLovinMax::Current().ShowMediationDebugger();
  log("Max SDK Initted.");
}

// ---- Loading -------------------------------------------------------------------------------------

void AdmobOpenAds::LoadOpenAds() {
  Zentrova* hub = Hub();
  if (!hub) return;
  if (hub->_areAdsRemoved) {
    log("Ads are removed. Returning.");
    return;
  }
  adRequest = AdmobAdRequest{};
  AdMob::Current().LoadAppOpenAd(
      hub->AdmobOpenAdID, adRequest,
      Guard([this](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error) {
        openAdLoadCallback(std::move(ad), error);
      }));
}

void AdmobOpenAds::openAdLoadCallback(std::shared_ptr<AdmobFullScreenAd> adTemp,
                                      const std::optional<AdmobAdError>& error) {
  if (!adTemp || error) {
    log("Failed to load the open ad. (reason: {0}) " + (error ? error->GetMessage() : std::string()));
    LeaveSplashIfActive();
    return;
  }
  Log::Debug("Admob App open ad loaded with response : " + adTemp->GetResponseInfo());
  // An ad on screen keeps its handlers until it closes; one that was only held is dropped.
  if (appOpenAd && !isShowingOpenAd) ForgetAd();
  for (Connection& event : admobEvents_) shownEvents_.push_back(std::move(event));
  admobEvents_.clear();
  appOpenAd = std::move(adTemp);
  RegisterEventHandlers(appOpenAd);
  loadTime = Clock::Utc();
  OnStartUpAdLoaded();
}

void AdmobOpenAds::ForgetAd() {
  if (!appOpenAd) return;
  admobEvents_.clear();
  appOpenAd->Destroy();
  appOpenAd.reset();
}

void AdmobOpenAds::RegisterEventHandlers(const std::shared_ptr<AdmobFullScreenAd>& ad) {
  admobEvents_.push_back(ad->OnAdPaid.Connect([](const AdValue& value) {
    Zentrova* hub = Zentrova::Instance();
    if (!hub) return;
    AdReporting::log("openAdPaid " + AdReporting::AdmobValueText(value));
    AdReporting::trackAdmobRevenue(value);
    AdReporting::logDayZero("D0_OpenAd_Imp");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::OpenAd, hub->Placeholder_OpenAd, &value);
  }));
  admobEvents_.push_back(ad->OnAdImpressionRecorded.Connect([] { Log::Debug("App open ad recorded an impression."); }));
  admobEvents_.push_back(ad->OnAdClicked.Connect([] {
    Log::Debug("App open ad was clicked.");
    if (Zentrova* hub = Zentrova::Instance())
      FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::OpenAd, hub->Placeholder_OpenAd, nullptr);
  }));
  admobEvents_.push_back(ad->OnAdFullScreenContentOpened.Connect([this] {
    OnOpenAdDisplayed();
    if (Zentrova* hub = Zentrova::Instance())
      FirebaseManager::Instance().logAdmobData(AdStatus::AdImpression, AdFormats::OpenAd, hub->Placeholder_OpenAd,
                                               nullptr);
    Zentrova_ByteBrew::Instance().trackOpenAd("DefaultAdmobOpenAdID", "Admob");
  }));
  std::weak_ptr<AdmobFullScreenAd> weak = ad;
  admobEvents_.push_back(ad->OnAdFullScreenContentClosed.Connect([this, weak] {
    OnOpenAdClosed();
    // An ad shows once. A newer ad loaded while this one was up stays held.
    if (auto closed = weak.lock()) {
      if (closed == appOpenAd) {
        appOpenAd.reset();
        admobEvents_.clear();
      } else {
        shownEvents_.clear();
      }
      closed->Destroy();
    }
  }));
  admobEvents_.push_back(ad->OnAdFullScreenContentFailed.Connect(
      [this](const AdmobAdError& error) { OnOpenAdFailedToPresent(error.GetMessage()); }));
}

// ---- Showing -------------------------------------------------------------------------------------

void AdmobOpenAds::showOpenAdInternal() {
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::OpenAd, "", nullptr);
  if (!appOpenAd || !appOpenAd->CanShowAd()) {
    log("App open ad is not ready yet.");
    return;
  }
  Zentrova* hub = Zentrova::Instance();
  if (hub && hub->OpenAdBG) hub->OpenAdBG->SetActive(true);
  appOpenAd->Show({}, hub ? hub->Placeholder_OpenAd : std::string());
}
