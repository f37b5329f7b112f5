#pragma once
// The app-open managers under test: the SDK started (consent, Firebase, trackers) in a "Splash"
// scene with a "Loader" scene to leave for, both app-open managers and the interstitial and
// rewarded-video managers beside the hub, both ad network stand-ins in use with quick scripts.
// The remote values the tests care about are set by hand after the start.
#include <string>
#include <vector>

#include "platform/SceneManager.h"
#include "sdk/ads/AdmobOpenAds.h"
#include "support/AdsTestFixture.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/MaxOpenAds.h"
#include "sdk/ads/RVManager.h"

class OpenAdsTest : public AdsTest {
protected:
  void Boot() {
    SceneManager::Register("Splash", [] {});
    SceneManager::Register("Loader", [] {});
    SceneManager::LoadScene("Splash");
    hub = MakeHub();
    hub->AdmobOpenAdID = "admob-open";
    hub->ApplovinOpenAdID = "max-open";
    hub->AdmobInterID = "admob-inter";
    hub->AdmobRVideoID = "admob-rv";
    hub->ApplovoinInterestitialUnitID = "max-inter";
    hub->ApplovoinRewardedVideoUnitID = "max-rv";
    hub->ApplovinSDKKey = "max-key";
    hub->OpenAdBG = Object::Create("OpenAdBG", hub->GetObject());
    hub->OpenAdBG->SetActive(false);
    appsFlyerTracker = Beside<Zentrova_AppsFlyer>();
    appsFlyerTracker->AppsFlyerDevKey = "dev-key";
    inters = Beside<InterestitialsManager>();
    rewarded = Beside<RVManager>();
    admobOpenAds = Beside<AdmobOpenAds>();
    maxOpenAds = Beside<MaxOpenAds>();
    Seconds(1);  // consent, Firebase ready (session 1), first-run values
    Zentrova_ByteBrew::Instance().initByteBrew();
    appsFlyerTracker->initAppsFlyer(true);
    hub->ShowMultipleOpenAds = true;
    hub->adTimerInter = 20;
  }

  template <class T>
  T* Beside() {
    return hub->GetObject()->AddComponent<T>();
  }

  // The start request of the hub, served from the next frame on; `seconds` are then run.
  template <class M>
  void StartUp(M* manager, double seconds = 0.5) {
    manager->CallFromFirebase_StartOpenAdFuntionality = true;
    Seconds(seconds);
  }

  // Loads an ad after the splash and waits until it is available.
  template <class M>
  void LoadOne(M* manager) {
    manager->flg_LoadOpenAd = true;
    Seconds(0.3);
    ASSERT_TRUE(manager->IsOpenAdAvailable());
  }

  void LeaveSplash() {
    SceneManager::LoadScene("Loader");
    ASSERT_EQ(hub->currentActiveSceneName, "Loader");
  }

  // The analytics lines written while the app-open `event` of `network` was handled.
  std::vector<Trace::Fields> AnalyticsOfOpenAdEvent(const std::string& network, const std::string& event) const {
    std::vector<Trace::Fields> out;
    bool inside = false;
    for (const auto& line : lines) {
      if (line["kind"] == "ad_event") {
        if (inside) break;
        inside = line["network"] == network && line["format"] == "app_open" && line["event"] == event;
        continue;
      }
      if (inside && line["kind"] == "analytics") out.push_back(line);
    }
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Trace::Fields>& analytics) {
    std::vector<std::string> out;
    for (const auto& line : analytics)
      out.push_back(line["service"].get<std::string>() + "/" + line["event"].get<std::string>());
    return out;
  }

  std::string Active() const { return SceneManager::ActiveSceneName(); }

  Zentrova_AppsFlyer* appsFlyerTracker = nullptr;
  InterestitialsManager* inters = nullptr;
  RVManager* rewarded = nullptr;
  AdmobOpenAds* admobOpenAds = nullptr;
  MaxOpenAds* maxOpenAds = nullptr;
};
