#pragma once
// The hub under test: an engine, the consent/application/Android stand-ins in use, a log
// capture, and fake ad managers that count the hub's calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/ads/AdmobBanners.h"
#include "sdk/ads/AdmobOpenAds.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/MaxBanners.h"
#include "sdk/ads/MaxOpenAds.h"
#include "sdk/ads/RVManager.h"
#include "services/AndroidStandIn.h"
#include "services/ApplicationStandIn.h"
#include "services/ConsentStandIn.h"

struct FakeMaxBanners : MaxBanners {
  int shows = 0, bigShows = 0, hides = 0, bigHides = 0;
  void ShowBanner(MaxBannerPosition, bool) override { ++shows; }
  void showBigBanner(MaxBannerPosition) override { ++bigShows; }
  void hideBanner() override { ++hides; }
  void hideBigBanner() override { ++bigHides; }
};

struct FakeAdmobBanners : AdmobBanners {
  int shows = 0, hides = 0, bigHides = 0;
  void ShowBanner(AdmobAdSize, AdmobAdPosition, bool, bool) override { ++shows; }
  void showBigBanner(AdmobAdPosition) override {}
  void hideBanner() override { ++hides; }
  void hideBigBanner() override { ++bigHides; }
};

struct FakeMaxOpenAds : MaxOpenAds {
  int checks = 0;
  void checkForOpenAdsOnStateChanged(bool) override { ++checks; }
  // The hub's tests watch the start request itself, so the manager's frame never serves it.
  void Start() override {}
  void Update() override {}
};

struct FakeAdmobOpenAds : AdmobOpenAds {
  int checks = 0;
  void checkForOpenAdsOnStateChanged(bool) override { ++checks; }
  void Update() override {}
};

struct FakeInterstitials : InterestitialsManager {
  int shows = 0;
  bool ShowInterestitial(std::function<void()>) override { return ++shows, true; }
  bool ShowInterestitial_(std::function<void()>) override { return ++shows, true; }
  bool isInterestitialReadyToShow() override { return true; }
};

struct FakeRewarded : RVManager {
  int shows = 0;
  void showRewardedVideoAds(std::function<void()>, std::function<void()>) override { ++shows; }
  bool isRewardedVideoAdAvailable() override { return true; }
};

class ZentrovaTest : public ::testing::Test {
protected:
  ZentrovaTest() {
    Log::SetQuiet(true);
    engine.Context().application = &app;
    engine.Context().consent = &consent;
    engine.Context().android = &android;
  }
  ~ZentrovaTest() override { Log::SetQuiet(false); }

  // A hub on its own object, awake and registered; its first run comes with the first frame.
  Zentrova* MakeHub(bool enableLogs = true) {
    Object* object = Object::Create("Zentrova");
    auto* hub = object->AddComponent<Zentrova>();
    hub->EnableLogs = enableLogs;
    hub->SplashSceneName = "Splash";
    hub->MainMenuSceneName = "Loader";
    return hub;
  }

  template <class T>
  T* MakeManager() {
    return Object::Create("manager")->AddComponent<T>();
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  int Count(const std::string& text) const {
    int n = 0;
    for (auto& line : logs.lines) n += line.text == text;
    return n;
  }

  // Declared before the engine so that the engine, and every component in it, goes first.
  ApplicationStandIn app;
  ConsentStandIn consent;
  AndroidStandIn android;
  LogCapture logs;
  Engine engine;
};
