#include "sim/SimRunner.h"

#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "content/GameContent.h"
#include "content/GameData.h"
#include "content/GamePlayScene.h"
#include "content/LoaderScene.h"
#include "content/SplashScene.h"
#include "engine/DataDirectory.h"
#include "engine/Engine.h"
#include "engine/SqlitePrefs.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "services/AndroidStandIn.h"
#include "services/ApplicationStandIn.h"
#include "services/AppsFlyerStandIn.h"
#include "services/ByteBrewStandIn.h"
#include "services/ConsentStandIn.h"
#include "services/EventLog.h"
#include "services/FirebaseStandIn.h"
#include "services/GooglePlayStandIn.h"
#include "services/ServiceScenario.h"

namespace {
// The outside services of one run, made from the scenario and in use while it lives.
struct StandIns {
  ConsentStandIn consent;
  ApplicationStandIn application;
  FirebaseStandIn firebase;
  ByteBrewStandIn bytebrew;
  AppsFlyerStandIn appsflyer;
  GooglePlayStandIn googlePlay;
  AndroidStandIn android;

  StandIns(const ServiceScenario& scenario, const std::string& remoteConfigPath)
      : consent(ConsentStandIn::ScriptFrom(scenario)),
        application(ApplicationStandIn::ScriptFrom(scenario)),
        firebase(FirebaseStandIn::ScriptFrom(scenario, remoteConfigPath)),
        bytebrew(ByteBrewStandIn::ScriptFrom(scenario)),
        appsflyer(AppsFlyerStandIn::ScriptFrom(scenario)),
        googlePlay(GooglePlayStandIn::ScriptFrom(scenario)),
        android(AndroidStandIn::ScriptFrom(scenario)) {
    // One remote server plays both remote sources unless the scenario gives ByteBrew its own.
    if (bytebrew.script().remoteConfigPath.empty()) bytebrew.script().remoteConfigPath = remoteConfigPath;
    ConsentService::Use(&consent);
    Application::Use(&application);
    Firebase::Use(&firebase);
    ByteBrew::Use(&bytebrew);
    AppsFlyer::Use(&appsflyer);
    GooglePlay::Use(&googlePlay);
    AndroidBridge::Use(&android);
  }
  ~StandIns() {
    ConsentService::Use(nullptr);
    Application::Use(nullptr);
    Firebase::Use(nullptr);
    ByteBrew::Use(nullptr);
    AppsFlyer::Use(nullptr);
    GooglePlay::Use(nullptr);
    AndroidBridge::Use(nullptr);
  }
};

// Puts the process-wide game state back as a fresh process has it.
void FreshGameState() {
  GameSetting& gs = GameData::Get().Setting;
  gs.Mode = GameSetting::Mode_::GamePlay;
  gs.IsMultiplayer = false;
  gs.TotalCountLimit = 0;
  gs.PlayDirectLevelMode = false;
  gs.OpenCharacterSelectionWithMultiplayer = false;
}
}  // namespace

SimRunner::SimRunner(Options options, const GameContent& content)
    : options_(std::move(options)), content_(content), bot_(options_.bot, options_.online, options_.seed) {}

SimRunner::~SimRunner() = default;

void SimRunner::Hear(const Trace::Fields& line) {
  const std::string& kind = line["kind"].get_ref<const std::string&>();
  if (kind == "screen") {
    if (line["name"] == "Win") ++summary_.wins, ++summary_.matches;
    if (line["name"] == "Fail") ++summary_.failures, ++summary_.matches;
  } else if (kind == "scene") {
    ++summary_.sceneLoads;
  } else if (kind == "log" && line["level"] == "error") {
    ++summary_.errors;
  }
  bot_.Hear(line);
  if (options_.checkInvariants) checker_.Observe(line);
  if (extra_) extra_(line);
}

SimSummary SimRunner::Run() {
  const auto wallStart = std::chrono::steady_clock::now();
  summary_ = SimSummary{};
  bot_.KeepPressLog(static_cast<bool>(extra_));
  FreshGameState();

  Engine::Options engineOptions;
  engineOptions.seed = options_.seed;
  std::unique_ptr<EventLog> events;
  if (options_.dataDir.empty()) {
    events = EventLog::InMemory();
  } else {
    // The store first: the event log shares its file and expects a store there.
    engineOptions.prefs = SqlitePrefs::OpenOrMemory(DataDirectory::PrefsPath(options_.dataDir));
    events = EventLog::Open(EventLog::PathFor(options_.dataDir));
    if (!events) events = EventLog::InMemory();
  }
  EventLog::Use(events.get());

  const ServiceScenario scenario =
      options_.servicesPath.empty() ? ServiceScenario() : ServiceScenario::FromFile(options_.servicesPath);
  StandIns standIns(scenario, options_.remoteConfigPath);

  // Debug lines are in the trace; error lines are shown, up to a limit, and counted.
  Log::Sink previousSink = Log::SetSink([this](LogLevel level, const std::string& text) {
    if (level != LogLevel::Error) return;
    if (++errorLines_ <= options_.printedErrors) std::fprintf(stderr, "error: %s\n", text.c_str());
  });

  {
    Engine engine(std::move(engineOptions));
    if (!options_.tracePath.empty()) engine.Tracer().Open(options_.tracePath);
    engine.Tracer().SetListener([this](const Trace::Fields& line) { Hear(line); });

    SplashScene::Register();
    LoaderScene::Register();
    GamePlayScene::Register(content_);
    if (options_.checkInvariants)
      SceneManager::Register(GamePlayScene::kName, [this] {
        checker_.BeforeGamePlayBuild();
        GamePlayScene::Build();
      });
    SceneManager::LoadScene(SplashScene::kName);

    int matchesSeen = 0;
    double lastProgress = 0;
    while (summary_.matches < options_.matches) {
      engine.Step(options_.frameStep);
      const double now = Time::GameTime();
      bot_.Act(now);
      if (frameHook_) frameHook_();
      if (summary_.matches != matchesSeen) matchesSeen = summary_.matches, lastProgress = now;
      if (now - lastProgress > options_.stallSeconds) {
        summary_.problems.push_back(fmt::format("no match finished in the last {:.0f} game seconds (scene \"{}\")",
                                                options_.stallSeconds, SceneManager::ActiveSceneName()));
        break;
      }
      if (engine.QuitRequested()) {
        summary_.problems.push_back(fmt::format("the game quit at t={:.1f}", now));
        break;
      }
    }
    summary_.gameSeconds = Time::GameTime();
    summary_.frames = Time::FrameCount();
    summary_.coins = GameData::Get().Keys.Get_Currency();
    summary_.level = GameData::Get().Keys.Get_LevelNumber();
    summary_.presses = static_cast<int>(bot_.PressCount());
    engine.Tracer().SetListener(nullptr);
  }

  Log::SetSink(std::move(previousSink));
  EventLog::Use(nullptr);
  if (options_.checkInvariants)
    for (const std::string& problem : checker_.Problems()) summary_.problems.push_back(problem);
  summary_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return summary_;
}
