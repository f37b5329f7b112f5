#include "sim/SimRunner.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "content/AdOverlay.h"
#include "content/AppSetup.h"
#include "content/GameContent.h"
#include "content/GameData.h"
#include "content/GamePlayScene.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/RunContext.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "services/AdsScenario.h"
#include "services/FirebaseAnalyticsRules.h"
#include "services/ServiceScenario.h"
#include "sim/SimProgress.h"
#include "sim/WatchedClock.h"

// What a run holds from Start to Finish.
struct SimRunner::Live {
  std::chrono::steady_clock::time_point wallStart;
  std::unique_ptr<AppSetup> setup;
  AdsScenario::Away away;
  double nextDeparture = -1;
  // The seconds the player has been looking at the screen (the bot acts on them). Progress: a
  // finished match or another scene. The watchdog reads the player's clock, so a run whose game
  // time stands still stops too.
  WatchedClock watched;
  int matchesSeen = 0;
  std::string sceneSeen;
  double lastProgress = 0;
};

SimRunner::SimRunner(Options options, const GameContent& content)
    : options_(std::move(options)), content_(content), bot_(options_.bot, options_.online, options_.seed) {}

SimRunner::~SimRunner() = default;

void SimRunner::Hear(const Trace::Fields& line) {
  const std::string& kind = line["kind"].get_ref<const std::string&>();
  if (kind == "screen") {
    lastScreen_ = line["name"].get<std::string>();
    if (line["name"] == "Win") ++summary_.wins, ++summary_.matches;
    if (line["name"] == "Fail") ++summary_.failures, ++summary_.matches;
  } else if (kind == "scene") {
    ++summary_.sceneLoads;
  } else if (kind == "log" && line["level"] == "error") {
    ++summary_.errors;
  } else if (kind == "analytics" && line["service"] == "firebase") {
    if (line["event"] == FirebaseAnalyticsRules::kErrorEvent) ++summary_.droppedEvents;
    else if (line["params"].contains(FirebaseAnalyticsRules::kErrorParameter)) ++summary_.cutEvents;
  } else if (kind == "app" && line["event"] == "quit") {
    quitReason_ = line.value("reason", std::string());
  }
  bot_.Hear(line);
  if (options_.checkInvariants) checker_.Observe(line);
  if (extra_) extra_(line);
}

std::string SimRunner::Stalled() const {
  std::string shown;
  for (const std::string& screen : Bot::ScreensShown()) shown += (shown.empty() ? "" : " over ") + screen;
  return fmt::format("no match finished and no scene changed in the last {:.0f} s of play, game time standing "
                     "still included (scene \"{}\"; screens with buttons, front first: {}; the last screen shown: "
                     "\"{}\")",
                     options_.stallSeconds, SceneManager::ActiveSceneName(), shown.empty() ? "none" : shown,
                     lastScreen_);
}

void SimRunner::StayAway(Engine& engine, double seconds) {
  Trace::Write("app", {{"event", "away"}, {"seconds", seconds}});
  // Leaving: focus first, then the pause; coming back in the opposite order, as the window does.
  engine.SetApplicationFocus(false);
  engine.SetApplicationPaused(true);
  // Nobody watches or presses meanwhile, so coarser frames serve and cost less.
  const float step = std::max(options_.frameStep, kAwayFrameSeconds);
  const double back = Time::RealtimeSinceStartup() + seconds;
  while (Time::RealtimeSinceStartup() < back && !StopRequested()) engine.Step(step);
  engine.SetApplicationPaused(false);
  engine.SetApplicationFocus(true);
  Trace::Write("app", {{"event", "back"}});
}

SimSummary SimRunner::Run() {
  Start();
  while (Frame()) {
  }
  return Finish();
}

void SimRunner::Start() {
  assert(!live_ && "SimRunner::Start: the run has started already");
  live_ = std::make_unique<Live>();
  live_->wallStart = std::chrono::steady_clock::now();
  summary_ = SimSummary{};
  lastScreen_.clear(), quitReason_.clear();
  bot_.KeepPressLog(static_cast<bool>(extra_));

  // No other run is current while this one is set up; its engine is from its making on.
  Engine::Scope outside(nullptr);
  // Debug lines are in the trace; error lines are shown, up to a limit, and counted. The engine
  // takes the sink over at its making: lines said before it go to the process's, for that time.
  Log::Target& process = Log::CurrentTarget();
  Log::Sink previousSink = Log::SetSink([this](LogLevel level, const std::string& text) {
    if (level != LogLevel::Error) return;
    if (++errorLines_ > options_.printedErrors) return;
    if (progress_) progress_->Clear();
    std::fprintf(stderr, "error: %s\n", text.c_str());
  });
  AppSetup::Options setupOptions;
  setupOptions.seed = options_.seed;
  setupOptions.dataDir = options_.dataDir;
  setupOptions.remoteConfigPaths = options_.remoteConfigPaths;
  setupOptions.servicesPath = options_.servicesPath;
  live_->setup = std::make_unique<AppSetup>(setupOptions, content_);
  process.sink = std::move(previousSink);

  Engine& engine = live_->setup->GetEngine();
  Engine::Scope current(&engine);
  if (!options_.tracePath.empty()) {
    engine.Tracer().SetFailureHandler([this](const std::string& why) { summary_.problems.push_back(why); });
    engine.Tracer().Open(options_.tracePath);
  }
  engine.Tracer().SetListener([this](const Trace::Fields& line) { Hear(line); });

  if (options_.checkInvariants)
    SceneManager::Register(GamePlayScene::kName, [this] {
      checker_.BeforeGamePlayBuild();
      GamePlayScene::Build();
    });
  live_->setup->LoadFirstScene();

  live_->away = AdsScenario::AwayFrom(live_->setup->Scenario());
  live_->nextDeparture = live_->away.seconds > 0 ? live_->away.after : -1;
}

bool SimRunner::Frame() {
  assert(live_ && "SimRunner::Frame: the run has not started");
  if (summary_.matches >= options_.matches) return false;
  Engine& engine = live_->setup->GetEngine();
  Engine::Scope current(&engine);
  Live& l = *live_;
  engine.Step(options_.frameStep);
  l.watched.Tick();
  const double now = Time::GameTime();
  const AdOverlay* overlay = RunContext::Current().adOverlay;
  if (l.nextDeparture >= 0 && now >= l.nextDeparture && !(overlay && overlay->NetworkShowing())) {
    StayAway(engine, l.away.seconds);
    l.nextDeparture = l.away.every > 0 ? now + l.away.every : -1;
  }
  bot_.Act(l.watched.Seconds());
  if (frameHook_) frameHook_();
  if (progress_) progress_->Update(summary_, now);
  if (summary_.matches != l.matchesSeen || SceneManager::ActiveSceneName() != l.sceneSeen)
    l.matchesSeen = summary_.matches, l.sceneSeen = SceneManager::ActiveSceneName(),
    l.lastProgress = l.watched.Seconds();
  if (l.watched.Seconds() - l.lastProgress > options_.stallSeconds) {
    summary_.problems.push_back(Stalled());
    return false;
  }
  if (engine.QuitRequested()) {
    const std::string why = quitReason_.empty() ? std::string() : ": the player " + quitReason_;
    summary_.problems.push_back(fmt::format("the game quit at t={:.1f}{}", now, why));
    return false;
  }
  if (StopRequested()) {
    summary_.interrupted = true;
    return false;
  }
  return true;
}

SimSummary SimRunner::Finish() {
  assert(live_ && "SimRunner::Finish: the run has not started");
  const auto wallStart = live_->wallStart;
  {
    Engine& engine = live_->setup->GetEngine();
    Engine::Scope current(&engine);
    summary_.gameSeconds = Time::GameTime();
    summary_.frames = Time::FrameCount();
    const GameData& data = GameData::Of(engine.Context());
    summary_.coins = data.Keys.Get_Currency();
    summary_.level = data.Keys.Get_LevelNumber();
    summary_.presses = static_cast<int>(bot_.PressCount());
    summary_.unsaved = !engine.Store().LastWriteSaved();
    engine.Tracer().SetListener(nullptr);
    // The set-up's end (the launch recorded as ended) is still this run's.
    live_.reset();
  }

  if (progress_) progress_->Clear();
  if (options_.checkInvariants)
    for (const std::string& problem : checker_.Problems()) summary_.problems.push_back(problem);
  summary_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return summary_;
}
