#include "content/AppSetup.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/AdOverlay.h"
#include "content/ConsentOverlay.h"
#include "content/GameContent.h"
#include "content/GamePlayScene.h"
#include "content/LoaderScene.h"
#include "content/SplashScene.h"
#include "engine/DataDirectory.h"
#include "engine/Engine.h"
#include "engine/SqlitePrefs.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/WebRequest.h"
#include "services/AdMobStandIn.h"
#include "services/AdsScenario.h"
#include "services/AndroidStandIn.h"
#include "services/ApplicationStandIn.h"
#include "services/AppsFlyerStandIn.h"
#include "services/ByteBrewStandIn.h"
#include "services/ConsentStandIn.h"
#include "services/EventLog.h"
#include "services/FirebaseStandIn.h"
#include "services/GooglePlayStandIn.h"
#include "services/MaxStandIn.h"
#include "services/NotificationStandIn.h"
#include "services/ServiceScenario.h"

namespace {
constexpr double kMaxLaunchGapSeconds = 10.0 * 365 * 24 * 3600;

// The file of `paths` that plays the remote server in launch `number` (from 1): the Nth, or the
// last; empty when there is none.
std::string RemoteServerFor(const std::vector<std::string>& paths, int number) {
  if (paths.empty()) return "";
  return paths[static_cast<std::size_t>(std::clamp(number, 1, static_cast<int>(paths.size())) - 1)];
}
}  // namespace

struct AppSetup::StandIns {
  ConsentStandIn consent;
  ApplicationStandIn application;
  FirebaseStandIn firebase;
  ByteBrewStandIn bytebrew;
  AppsFlyerStandIn appsflyer;
  GooglePlayStandIn googlePlay;
  AndroidStandIn android;
  AdMobStandIn admob;
  MaxStandIn max;
  std::unique_ptr<WebRequest> web;  // none: requests are switched off
  NotificationStandIn notifications;

  // `ads` is read once from `scenario` with the run's --seed joining the scenario's seed in every
  // stand-in that draws luck.
  StandIns(const ServiceScenario& scenario, const AdsScenario& ads, const std::string& dataDir,
           const std::string& remoteConfigPath,
           const std::function<std::unique_ptr<WebRequest>(const ServiceScenario&)>& webRequests)
      : consent(ConsentStandIn::ScriptFrom(scenario), dataDir.empty() ? "" : ConsentStandIn::StateFileFor(dataDir)),
        application(ApplicationStandIn::ScriptFrom(scenario)),
        firebase(FirebaseStandIn::ScriptFrom(scenario, remoteConfigPath)),
        bytebrew(ByteBrewStandIn::ScriptFrom(scenario)),
        appsflyer(AppsFlyerStandIn::ScriptFrom(scenario)),
        googlePlay(GooglePlayStandIn::ScriptFrom(scenario)),
        android(AndroidStandIn::ScriptFrom(scenario)),
        admob(ads),
        max(ads),
        web(webRequests ? webRequests(scenario) : nullptr),
        notifications(NotificationStandIn::ScriptFrom(scenario)) {
    // One remote server plays both remote sources unless the scenario gives ByteBrew its own.
    if (bytebrew.script().remoteConfigPath.empty()) bytebrew.script().remoteConfigPath = remoteConfigPath;
    firebase.script().serverFailure = bytebrew.script().serverFailure = scenario.RemoteServerFailure();
  }

  // Hands every stand-in to the run; an empty web slot leaves requests switched off.
  void FillServices(RunContext& context) {
    context.consent = &consent;
    context.application = &application;
    context.firebase = &firebase;
    context.byteBrew = &bytebrew;
    context.appsFlyer = &appsflyer;
    context.googlePlay = &googlePlay;
    context.android = &android;
    context.adMob = &admob;
    context.max = &max;
    context.web = web.get();
    context.notifications = &notifications;
  }
};

AppSetup::AppSetup(const Options& options, const GameContent& content) {
  // Read once, so each of its messages is said once.
  scenario_ = std::make_unique<ServiceScenario>(
      options.servicesPath.empty() ? ServiceScenario() : ServiceScenario::FromFile(options.servicesPath));
  Engine::Options engineOptions;
  engineOptions.seed = options.seed;
  if (options.dataDir.empty()) {
    events_ = EventLog::InMemory();
  } else {
    // The store first: the event log shares its file and expects a store there.
    engineOptions.prefs = SqlitePrefs::OpenOrMemory(DataDirectory::PrefsPath(options.dataDir));
    events_ = EventLog::Open(EventLog::PathFor(options.dataDir));
    if (!events_) events_ = EventLog::InMemory();
    launch_ = LaunchRecord::Read(*engineOptions.prefs);
    const double gap = scenario_->Get("launch").Number("after", 0, 0, kMaxLaunchGapSeconds);
    engineOptions.startUtc = launch_->Start(engineOptions.startUtc, gap);
  }

  const int launch = launch_ ? launch_->Number() : 1;
  const std::string remoteServer = RemoteServerFor(options.remoteConfigPaths, launch);
  standIns_ = std::make_unique<StandIns>(*scenario_, AdsScenario::From(*scenario_, options.seed), options.dataDir,
                                         remoteServer, options.webRequests);
  standIns_->consent.script().playerAnswers = options.playerAnswersConsent;
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
  standIns_->FillServices(engine_->Context());
  engine_->Context().events = events_.get();
  if (options.remoteConfigPaths.size() > 1)
    remoteServerNote_ =
        launch_ ? fmt::format("remote server of launch {} on this data directory: '{}'", launch, remoteServer)
                : fmt::format("remote server: '{}' (without a data directory every run is a first launch)", remoteServer);

  SplashScene::Register();
  LoaderScene::Register();
  GamePlayScene::Register(content);
}

AppSetup::~AppSetup() {
  if (launch_) launch_->End(engine_->Store(), engine_->Clocks().UtcNow());
}

void AppSetup::LoadFirstScene() {
  if (!remoteServerNote_.empty()) Log::Debug(remoteServerNote_);
  AdOverlay::Create(standIns_->admob, standIns_->max);
  ConsentOverlay::Create(standIns_->consent);
  SceneManager::LoadScene(SplashScene::kName);
}
