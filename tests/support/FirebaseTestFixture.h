#pragma once
// The hub fixture plus fresh Firebase, ByteBrew, AppsFlyer and Google Play stand-ins, an
// in-memory event log, the app-open managers the remote configuration starts, and every
// `analytics` trace line collected in `analytics`.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/FirebaseManager.h"
#include "sdk/review/GooglePlayReviewManager.h"
#include "support/ZentrovaTestFixture.h"
#include "services/AppsFlyerStandIn.h"
#include "services/ByteBrewStandIn.h"
#include "services/EventLog.h"
#include "services/FirebaseStandIn.h"
#include "services/GooglePlayStandIn.h"
#include "support/ScratchDir.h"

class FirebaseTest : public ZentrovaTest {
protected:
  FirebaseTest() {
    engine.Context().firebase = &firebase;
    engine.Context().byteBrew = &byteBrew;
    engine.Context().appsFlyer = &appsFlyer;
    engine.Context().googlePlay = &googlePlay;
    engine.Context().events = events.get();
    engine.Tracer().SetListener([this](const Trace::Fields& line) {
      if (line["kind"] == "analytics") analytics.push_back(line);
    });
  }

  // Writes the remote-server file and points the Firebase stand-in at it.
  void ServeRemoteConfig(const std::string& text) {
    std::string path = (dir / "remote.json").string();
    std::ofstream(path) << text;
    firebase.script().remoteConfigPath = path;
  }

  // A hub that fetches, with the app-open managers and the review manager beside it.
  Zentrova* StartSdk() {
    Zentrova* hub = MakeHub();
    hub->GetValuesFromFirebase = true;
    hub->AdmobBannerID = "editor-banner";
    hub->AdmobBigBannerID = "editor-big";
    hub->AdmobOpenAdID = "editor-open";
    hub->AdmobInterID = "editor-inter";
    hub->AdmobRVideoID = "editor-rv";
    hub->AdmobRVInterID = "editor-rvinter";
    hub->ApplovinBannerUnitID = "max-banner";
    hub->ApplovoinInterestitialUnitID = "max-inter";
    maxOpenAds = MakeManager<FakeMaxOpenAds>();
    admobOpenAds = MakeManager<FakeAdmobOpenAds>();
    review = MakeManager<GooglePlayReviewManager>();
    return hub;
  }

  std::vector<Trace::Fields> Sent(const std::string& service, const std::string& event) const {
    std::vector<Trace::Fields> out;
    for (auto& line : analytics)
      if (line["service"] == service && line["event"] == event) out.push_back(line);
    return out;
  }

  FirebaseStandIn firebase;
  ByteBrewStandIn byteBrew;
  AppsFlyerStandIn appsFlyer;
  GooglePlayStandIn googlePlay;
  std::unique_ptr<EventLog> events = EventLog::InMemory();
  std::vector<Trace::Fields> analytics;
  ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path;
  FakeMaxOpenAds* maxOpenAds = nullptr;
  FakeAdmobOpenAds* admobOpenAds = nullptr;
  GooglePlayReviewManager* review = nullptr;
};
