#include "sdk/ads/OpenAdsManager.h"

#include <fmt/format.h>

#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdmobBanners.h"
#include "sdk/ads/AdmobOpenAds.h"
#include "sdk/ads/AdmobRVInter.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/MaxBanners.h"
#include "sdk/ads/MaxOpenAds.h"
#include "sdk/ads/RVManager.h"

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

template <class T>
void OpenAdsManager<T>::log(const std::string& msg) const {
  AdReporting::log(msg);
}

template <class T>
Zentrova* OpenAdsManager<T>::Hub() const {
  return Zentrova::InstanceOrLog("App-open ads: there is no Zentrova hub; app-open ads are off.");
}

template <class T>
bool OpenAdsManager<T>::IsSplashActive() const {
  Zentrova* hub = Zentrova::Instance();
  return hub && hub->currentActiveSceneName == hub->SplashSceneName;
}

template <class T>
void OpenAdsManager<T>::LeaveSplashIfActive() {
  if (IsSplashActive()) flg_stopSceneWaitCoroutines = true;
}

template <class T>
void OpenAdsManager<T>::LoadFormats(bool interstitials, bool rewardedVideos, bool rewardedInterstitials) {
  if (interstitials) {
    if (InterestitialsManager* manager = InterestitialsManager::Instance())
      manager->loadInterestitials();
    else
      AdReporting::log("InterestitialsManager is missing; interstitials are not loaded.");
  }
  if (rewardedVideos) {
    if (RVManager* manager = RVManager::Instance())
      manager->loadRewardedVideoAds();
    else
      AdReporting::log("RVManager is missing; rewarded videos are not loaded.");
  }
  if (rewardedInterstitials) {
    if (AdmobRVInter* manager = AdmobRVInter::Instance())
      manager->loadAdmobRVInter();
    else
      AdReporting::log("AdmobRVInter is missing; rewarded interstitials are not loaded.");
  }
}

// ---- Per-frame update and the splash wait --------------------------------------------------------

template <class T>
void OpenAdsManager<T>::Update() {
  if (OpenAdDismissed) {
    OpenAdDismissed = false;
    if (Zentrova* hub = Zentrova::Instance(); hub && hub->OpenAdBG) hub->OpenAdBG->SetActive(false);
  }
  if (CallFromFirebase_StartOpenAdFuntionality) {
    CallFromFirebase_StartOpenAdFuntionality = false;
    startUpServed_ = true;
    this->StopRoutine(sceneWaitRoutine);
    sceneWaitRoutine = this->StartRoutine(MaxWaitToSwitchScenes());
    InternalOpeanAdOnStartup();
  }
  if (flg_LoadOpenAd) {
    flg_LoadOpenAd = false;
    LoadOpenAds();
  }
  if (flg_showOpenAd) {
    flg_showOpenAd = false;
    showOpenAds();
  }
  if (flg_stopSceneWaitCoroutines) {
    flg_stopSceneWaitCoroutines = false;
    this->StopRoutine(sceneWaitRoutine);
    if (Zentrova* hub = Hub()) SceneManager::LoadSceneAsync(hub->MainMenuSceneName);
  }
}

template <class T>
Routine OpenAdsManager<T>::MaxWaitToSwitchScenes() {
  Zentrova* hub = Hub();
  if (!hub) co_return;
  float seconds = hub->maxWaitToShowOpenAd;
  co_await Wait(seconds);
  sceneWaitRoutine = {};
  hub = Hub();
  if (!hub || !IsSplashActive()) co_return;
  log(fmt::format("Scene Switched after Waiting for Ad. {}S", seconds));
  SceneManager::LoadSceneAsync(hub->MainMenuSceneName);
}

// ---- Start-up decision -----------------------------------------------------------------------------

template <class T>
void OpenAdsManager<T>::StartUpDecision(bool& startUpMarker) {
  Zentrova* hub = Hub();
  if (!hub) return;
  if (!hub->EnableOpenAds) {
    if (IsSplashActive()) {
      flg_stopSceneWaitCoroutines = true;
      log("Open Ads are disabled. Cannot Show.");
    }
    return;
  }
  if (hub->areAdsRemoved() || !FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo()) {
    log("Either Ads Are Removed or Session No not matched for OpenAds.");
    LeaveSplashIfActive();
    return;
  }
  if (!IsOpenAdAvailable()) {
    flg_LoadOpenAd = true;
    startUpMarker = true;
    log("Call sent to load OpenAds.");
  }
}

template <class T>
void OpenAdsManager<T>::OnStartUpAdLoaded() {
  if (!IsSplashActive() || openAdIsShownOnceOnStart) return;
  flg_stopSceneWaitCoroutines = true;
  openAdIsShownOnceOnStart = true;
  flg_showOpenAd = true;
}

// ---- Availability and showing ------------------------------------------------------------------

template <class T>
bool OpenAdsManager<T>::IsOpenAdAvailable() {
  double hours = Clock::Utc().SecondsSince(loadTime) / 3600.0;
  bool held = HasLoadedAd();
  log(fmt::format("IsOpenAdAvailable Values: {}", hours));
  log(held ? "OpenAd is not Null." : "OpenAd is Null.");
  return held && hours < kAdLifetimeHours;
}

template <class T>
void OpenAdsManager<T>::showOpenAds() {
  Zentrova* hub = Hub();
  if (!hub) return;
  if (hub->_areAdsRemoved) {
    log("Ads are removed. Returning.");
    return;
  }
  if (!IsOpenAdAvailable()) {
    flg_LoadOpenAd = true;
    log("Open Ad is not Available at the moment.");
    return;
  }
  log("Open Ad Show call Started.");
  if (isShowingOpenAd) {
    log("Open Ad Not Available, Already Showing. Returning.");
    return;
  }
  this->StopRoutine(showRoutine_);
  showRoutine_ = this->StartRoutine(ShowAfterDelay());
}

template <class T>
Routine OpenAdsManager<T>::ShowAfterDelay() {
  co_await WaitRealtime(kShowDelaySeconds);
  showRoutine_ = {};
  if (const char* inTheWay = FullScreenAdInTheWay()) {
    log(std::string("Open Ad gave way to ") + inTheWay + "; nothing is shown.");
    co_return;
  }
  showOpenAdInternal();
}

template <class T>
const char* OpenAdsManager<T>::FullScreenAdInTheWay() const {
  const AdmobOpenAds* admob = AdmobOpenAds::Instance();
  const MaxOpenAds* max = MaxOpenAds::Instance();
  if (isShowingOpenAd || (admob && admob->isShowingOpenAd) || (max && max->isShowingOpenAd))
    return "an app-open ad on screen";
  const Zentrova* hub = Zentrova::Instance();
  if (!hub) return nullptr;
  if (hub->AdLoadingScreenUp) return "the ad-loading screen of an interstitial";
  if (hub->AdShowingAtTheMoment) return "a full-screen ad on screen";
  if (hub->pauseOpenAds) return "a full-screen ad being shown (app-open ads are paused)";
  return nullptr;
}

// ---- Ad on screen ---------------------------------------------------------------------------------

template <class T>
void OpenAdsManager<T>::OnOpenAdDisplayed() {
  Zentrova* hub = Hub();
  if (!hub) return;
  if (hub->bannerBeingShown) {
    hub->OpenAdCheck_BannerBeingShown = true;
    hub->hideBanner();
  }
  if (hub->BigbannerBeingShown) {
    hub->OpenAdCheck_BigBannerBeingShown = true;
    hub->hideBigBanner();
  }
  isShowingOpenAd = true;
  log("Displayed app open ad");
}

template <class T>
void OpenAdsManager<T>::OnOpenAdClosed() {
  Zentrova* hub = Hub();
  if (!hub) return;
  log("Closed app open ad");
  isShowingOpenAd = false;
  if (flg_temp) {
    flg_temp = false;
    // The start-up ad: the next interstitial may follow at once.
    hub->lastAdShownTime = Clock::Utc().AddSeconds(-hub->adTimerInter);
    OnLastAdShownTimeSet("HandleAdDidDismissFullScreenContent if ");
  } else {
    hub->lastAdShownTime = Clock::Utc();
    OnLastAdShownTimeSet("HandleAdDidDismissFullScreenContent else ");
  }
  RestoreBanners();
  OpenAdDismissed = true;
  if (hub->ShowMultipleOpenAds) this->Invoke("delayLoadCall", kReloadDelaySeconds, [this] { delayLoadCall(); });
}

template <class T>
void OpenAdsManager<T>::OnOpenAdFailedToPresent(const std::string& message) {
  log("Failed to present the ad (reason: {0}) " + message);
  RestoreBanners();
  LeaveSplashIfActive();
  OpenAdDismissed = true;
}

template <class T>
void OpenAdsManager<T>::RestoreBanners() {
  Zentrova* hub = Hub();
  if (!hub) return;
  AdmobBanners* admob = AdmobBanners::Instance();
  MaxBanners* max = MaxBanners::Instance();
  if (hub->OpenAdCheck_BannerBeingShown) {
    hub->OpenAdCheck_BannerBeingShown = false;
    hub->ShowBanner(hub->Placeholder_Banner, admob ? admob->CurrentSimpleBannerSize : AdmobAdSize::Banner(),
                    admob ? admob->CurrentSimpleBannerPosition : AdmobAdPosition::Bottom,
                    max ? max->CurrentSimpleBannerPosition : MaxBannerPosition::BottomCenter, hub->_collapseableBanner,
                    hub->_adaptiveBanner);
  }
  if (hub->OpenAdCheck_BigBannerBeingShown) {
    hub->OpenAdCheck_BigBannerBeingShown = false;
    hub->showBigBanner(hub->Placeholder_BigBanner, admob ? admob->CurrentBigBannerPosition : AdmobAdPosition::Bottom,
                       max ? max->CurrentBigBannerPosition : MaxBannerPosition::BottomCenter);
  }
}

// ---- Return to the app ----------------------------------------------------------------------------

template <class T>
bool OpenAdsManager<T>::shouldShowOpenAdOnAppStateChanged() {
  Zentrova* hub = Hub();
  if (!hub) return false;
  double elapsed = Clock::Utc().SecondsSince(hub->lastAdShownTime);
  log(fmt::format("Pause OpenAds Value is:{} & LastAdShow Time: {}", TrueFalse(hub->pauseOpenAds), elapsed));
  return elapsed > kSecondsAfterLastAd && !hub->pauseOpenAds &&
         FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo();
}

template <class T>
void OpenAdsManager<T>::checkForOpenAdsOnStateChanged(bool focus) {
  Zentrova* hub = Hub();
  if (!hub) return;
  if (focus && hub->ShowMultipleOpenAds && shouldShowOpenAdOnAppStateChanged() && !hub->AdShowingAtTheMoment) {
    flg_showOpenAd = true;
    hub->Placeholder_OpenAd = "OnResume";
    log("Showing OpenAd on State Changed.");
    return;
  }
  bool multiple = hub->ShowMultipleOpenAds;
  bool should = shouldShowOpenAdOnAppStateChanged();
  log(fmt::format("Cannot Show Open Ads on State Changed.{} : {} : {}", TrueFalse(multiple), TrueFalse(should),
                  TrueFalse(!hub->AdShowingAtTheMoment)));
}

template class OpenAdsManager<AdmobOpenAds>;
template class OpenAdsManager<MaxOpenAds>;
