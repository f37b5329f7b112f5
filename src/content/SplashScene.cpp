#include "content/SplashScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/AdsManager.h"
#include "bridge/Custom_Analytics.h"
#include "content/GameData.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiBuild.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/dialogs/DailyNotification.h"
#include "sdk/dialogs/NoInternetDialog.h"
#include "sdk/review/RateUsOrientationManager.h"
#include "sdk/hub/SdkScreen.h"
#include "sdk/remote/SetFirebaseDefaults.h"
#include "sdk/review/GooglePlayReviewManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_Adjust.h"
#include "sdk/analytics/Zentrova_AppsFlyer.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdmobBanners.h"
#include "sdk/ads/AdmobOpenAds.h"
#include "sdk/ads/AdmobRVInter.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/MaxBanners.h"
#include "sdk/ads/MaxOpenAds.h"
#include "sdk/ads/RVManager.h"
#include "services/EventLog.h"

namespace {
Object* Dialog(Object* parent, const char* name) {
  Object* dialog = Object::Create(name, parent);
  dialog->SetActive(false);
  return dialog;
}

// The SDK screen lists the analytics events recorded since this run started.
SdkScreen::RecentEvents EventsOfThisRun() {
  double since = Clock::Utc().Seconds();
  return [since](std::size_t count) {
    std::vector<EventLog::Event> events = EventLog::Current().List(since);
    std::vector<std::string> lines;
    for (auto it = events.end() - static_cast<std::ptrdiff_t>(std::min(count, events.size())); it != events.end(); ++it)
      lines.push_back(it->service + "/" + it->name + " " + it->params);
    return lines;
  };
}

template <class T>
T* Persistent(const char* name) {
  Object* holder = Object::Create(name);
  T* component = holder->AddComponent<T>();
  Object::DontDestroyOnLoad(holder);
  return component;
}
}  // namespace

void SplashScene::ShowTitle() {
  Object* title = Object::Create("SplashTitle");
  title->AddComponent<Canvas>();
  title->AddComponent<RectTransform>()->Stretch();
  UiBuild::Label("Name", title, {0.5f, 0.58f}, {1400, 240}, "Chapak", 200)->SetColor(Color::White());
  UiBuild::Label("Tagline", title, {0.5f, 0.42f}, {1400, 80}, "the party chant game", 56)
      ->SetColor(Color{0.1f, 0.25f, 0.45f, 1});
}

void SplashScene::Register() { SceneManager::Register(kName, &SplashScene::Build); }

void SplashScene::Build() {
  Object::Create("SplashFallback")->AddComponent<SplashScene>();
  ShowTitle();
  // A later load of the splash scene finds the SDK already running.
  if (Zentrova::Instance()) return;

  // The save layout's version rule runs before the SDK writes anything, so the one wipe of a
  // first launch cannot take the SDK's first session count or an ads-removed flag with it.
  GameData::Get().Keys.ResetData();

  Object* sdk = Object::Create("Zentrova");
  Object::DontDestroyOnLoad(sdk);
  auto* hub = sdk->AddComponent<Zentrova>();
  hub->SplashSceneName = kName;
  hub->MainMenuSceneName = kLoaderScene;
  hub->AdmobOpenAdID = "chapak-admob-open";
  hub->AdmobBannerID = "chapak-admob-banner";
  hub->AdmobBigBannerID = "chapak-admob-mrec";
  hub->AdmobInterID = "chapak-admob-inter";
  hub->AdmobRVideoID = "chapak-admob-rv";
  hub->AdmobRVInterID = "chapak-admob-rvinter";
  hub->ApplovinSDKKey = "chapak-max-key";
  hub->ApplovinOpenAdID = "chapak-max-open";
  hub->ApplovinBannerUnitID = "chapak-max-banner";
  hub->ApplovinBigBannerUnitID = "chapak-max-mrec";
  hub->ApplovoinInterestitialUnitID = "chapak-max-inter";
  hub->ApplovoinRewardedVideoUnitID = "chapak-max-rv";
  // The game takes its switches from remote configuration.
  hub->GetValuesFromFirebase = true;
  hub->OpenAdBG = Dialog(sdk, "OpenAdBG");
  hub->RateUsDialog = Instantiate(RateUsOrientationManager::Prefab(), sdk);
  hub->NoInternetDialog = Instantiate(NoInternetDialog::Prefab(), sdk);
  hub->RVInterObj = Dialog(sdk, "RVInterObj");
  hub->RVInterObj->AddComponent<AdmobRVInter>();
  Instantiate(SdkScreen::Prefab(EventsOfThisRun()), sdk);

  // The game's own remote defaults and values-applied callback, registered when the scene first
  // runs: before the analytics service's dependency check can complete.
  sdk->AddComponent<SetFirebaseDefaults>();

  // The ad format managers sit beside the hub.
  sdk->AddComponent<AdmobOpenAds>();
  sdk->AddComponent<MaxOpenAds>();
  sdk->AddComponent<InterestitialsManager>();
  sdk->AddComponent<RVManager>();
  sdk->AddComponent<AdmobBanners>();
  sdk->AddComponent<MaxBanners>();

  Persistent<Zentrova_ByteBrew>("Zentrova_ByteBrew");
  Persistent<Zentrova_AppsFlyer>("Zentrova_AppsFlyer");
  Persistent<Zentrova_Adjust>("Zentrova_Adjust");
  Persistent<GooglePlayReviewManager>("GooglePlayReviewManager")->EnableInAppReview = kInAppReview;
  Persistent<ByteBrewRemoteConfig>("ByteBrewRemoteConfig");
  Persistent<DailyNotification>("DailyNotification");

  // The game's two bridges, created once beside the SDK; both keep themselves across loads.
  Instantiate(AdsManager::Prefab());
  Object::Create("Custom_Analytics")->AddComponent<Custom_Analytics>()->_GameSetting = &GameData::Get().Setting;
}

void SplashScene::Start() { StartRoutine(LeaveIfAdsNeverStart()); }

Routine SplashScene::LeaveIfAdsNeverStart() {
  double started = Time::GameTime();
  // The limit is read every frame: the remote configuration may change it while we wait.
  auto timeUp = WaitUntil([started] {
    Zentrova* hub = Zentrova::Instance();
    return !hub || Time::GameTime() - started >= hub->maxWaitToShowOpenAd;
  });
  co_await timeUp;
  Zentrova* hub = Zentrova::Instance();
  if (!hub) {
    Log::Error("Splash: no Zentrova hub; staying in the splash scene.");
    co_return;
  }
  AdmobOpenAds* admob = AdmobOpenAds::Instance();
  MaxOpenAds* max = MaxOpenAds::Instance();
  // A started app-open manager holds the splash and leaves it itself.
  if ((admob && admob->StartUpServed()) || (max && max->StartUpServed())) co_return;
  if (SceneManager::ActiveSceneName() != hub->SplashSceneName) co_return;
  // Written whatever the SDK's log switch says: the run goes on without ads.
  Log::Debug("Splash: the ad networks were not started; leaving the splash scene after " +
             std::to_string(static_cast<int>(hub->maxWaitToShowOpenAd)) + " s.");
  SceneManager::LoadSceneAsync(hub->MainMenuSceneName);
}
