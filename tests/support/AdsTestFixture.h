#pragma once
// The ad managers under test: the SDK started (hub, Firebase, trackers) with both ad network
// stand-ins in use, quick scripted delays, every ad worth one cent, and every trace line
// collected in `lines`.
#include <optional>
#include <string>
#include <vector>

#include "support/FirebaseTestFixture.h"
#include "sdk/analytics/Zentrova_AppsFlyer.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "services/AdMobStandIn.h"
#include "services/MaxStandIn.h"

// The stand-ins outlive the fixture's engine, so that the managers it destroys can still
// unsubscribe from them.
struct AdNetworks {
  static AdsScenario QuickScript() {
    AdsScenario s;
    for (AdsScenario::Network* n : {&s.admob, &s.max}) {
      n->initDelay = 0.1;
      for (auto& f : n->formats) {
        f.loadDelay = 0.1;
        f.autoClose = 3;
        f.ecpm = 10;
      }
    }
    s.max.networkName = "Vungle";
    return s;
  }
  AdMobStandIn admob{QuickScript()};
  MaxStandIn max{QuickScript()};
};

class AdsTest : protected AdNetworks, public FirebaseTest {
protected:
  AdsTest() {
    engine.Context().adMob = &admob;
    engine.Context().max = &max;
    engine.Tracer().SetListener([this](const Trace::Fields& line) {
      lines.push_back(line);
      if (line["kind"] == "analytics") analytics.push_back(line);
    });
  }

  // The hub started up (consent, Firebase, trackers), then set to serve interstitials and
  // rewarded videos from `admobNetwork` or MAX; MAX initialised.
  Zentrova* StartHub(bool admobNetwork) {
    hub = MakeHub();
    Zentrova_AppsFlyer* appsFlyerTracker = MakeManager<Zentrova_AppsFlyer>();
    appsFlyerTracker->AppsFlyerDevKey = "dev-key";
    Seconds(1);
    Zentrova_ByteBrew::Instance().initByteBrew();
    appsFlyerTracker->initAppsFlyer(true);
    hub->areIntertitialsAdmob = admobNetwork;
    hub->areRewardedAdmob = admobNetwork;
    hub->AdmobInterID = "admob-inter";
    hub->AdmobRVideoID = "admob-rv";
    hub->ApplovoinInterestitialUnitID = "max-inter";
    hub->ApplovoinRewardedVideoUnitID = "max-rv";
    hub->adTimerInter = 0;
    max.InitializeSdk();
    Seconds(0.5);
    return hub;
  }

  template <class T>
  T* StartManager() {
    T* manager = MakeManager<T>();
    Frames(1);
    return manager;
  }

  void Seconds(double s) { engine.Run(s); }

  // The full-screen ad of the network in use is up.
  bool Showing() const { return admob.IsShowing() || max.IsShowing(); }

  // The analytics lines (service/event) written while handling the paid event of `network`.
  std::vector<std::string> AnalyticsOfPaidEvent(const std::string& network) const {
    std::vector<std::string> out;
    bool inside = false;
    for (const auto& line : lines) {
      if (line["kind"] == "ad_event") {
        if (inside) break;
        inside = line["network"] == network && line["event"] == "paid";
        continue;
      }
      if (inside && line["kind"] == "analytics")
        out.push_back(line["service"].get<std::string>() + "/" + line["event"].get<std::string>());
    }
    return out;
  }

  Zentrova* hub = nullptr;
  std::vector<Trace::Fields> lines;
};
