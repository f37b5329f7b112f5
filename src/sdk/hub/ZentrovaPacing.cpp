// The hub's pacing and app state: the interstitial interval since the last full-screen ad, the
// app-open pause and its release timer, the return to the app, the active scene and the
// connectivity gate of requests.
#include <fmt/format.h>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/ads/AdmobOpenAds.h"
#include "sdk/ads/MaxOpenAds.h"

bool Zentrova::canShowInterBecauseOfTimeCheck() {
  double elapsed = Clock::Utc().SecondsSince(lastAdShownTime);
  log(fmt::format("LastAdShow Time: {}/{}", elapsed, adTimerInter));
  return elapsed > static_cast<double>(adTimerInter);
}

void Zentrova::pauseOpenAdsTemporarily() {
  pauseOpenAds = true;
  log("Temporary OpenAds Paused Enabled");
}

void Zentrova::enableOpenAdsWhichWereTemporarilyPaused() {
  log("Call sent to Enable Temporary OpenAds Paused");
  StopRoutine(OpenAdWaitCoroutineTemp);
  OpenAdWaitCoroutineTemp = StartRoutine(pauseOpenAdTemp());
}

Routine Zentrova::pauseOpenAdTemp() {
  co_await Wait(kOpenAdPauseSeconds);
  pauseOpenAds = false;
  OpenAdWaitCoroutineTemp = {};
  log("Temporary OpenAds Paused Disabled");
}

void Zentrova::OnApplicationFocus(bool hasFocus) {
  if (!IsRegistered()) return;
  if (isBannerClicked) {
    isBannerClicked = false;
    enableOpenAdsWhichWereTemporarilyPaused();
  }
  if (!hasFocus) {
    log("The App is in Bckground");
    return;
  }
  log("The App is No Longer in Bckground");
  if (AdsSDKInitialized && !EnableOpenAds) {
    // The remote switch turns app-open ads off on return as well as at start-up.
    log("Open Ads are disabled. Cannot Show.");
    return;
  }
  if (AdsSDKInitialized && !pauseOpenAds) {
    log("Show OpenAds on State Changed.");
    if (!ConsentAllowsAds("no app-open ad on return")) return;
    if (isOpenAdsAdmob) {
      if (AdmobOpenAds* manager = AdmobOpenAds::Instance())
        manager->checkForOpenAdsOnStateChanged(true);
      else
        log("AdmobOpenAds is missing; no app-open ad on return.");
    } else if (MaxOpenAds* manager = MaxOpenAds::Instance()) {
      manager->checkForOpenAdsOnStateChanged(true);
    } else {
      log("MaxOpenAds is missing; no app-open ad on return.");
    }
  } else if (pauseOpenAds) {
    log("Cannot Show Open Ads because they are Temporarily Disabled.");
  }
}

void Zentrova::OnSceneLoaded(const std::string& /*sceneName*/) {
  // The platform's active scene, which after an additive load need not be the one just loaded.
  currentActiveSceneName = SceneManager::ActiveSceneName();
}

bool Zentrova::isInternetAvailable() {
  log("Checking Network Aavailability.");
  if (Application::Current().InternetReachability() != NetworkReachability::NotReachable) {
    log("Network Aavailable.");
    return true;
  }
  logEvent("NoInternetConnection");
  log("There is No Network Connection.");
  if (EnableNoInternetCheck && Prefs::Current().GetInt(kInAppPurchasedKey, 0) == 0) {
    if (NoInternetDialog)
      NoInternetDialog->SetActive(true);
    else
      log("NoInternetDialog is not set; the request is refused without a dialog.");
    return false;
  }
  log("Internet Dilaog is Disabled, or  user has done an inapp purchase.");
  return true;
}
