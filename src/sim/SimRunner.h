#pragma once
// SimRunner: one headless run of the real scenes, "Splash" → "Loader" → "GamePlay", at a fixed
// frame step as fast as the machine goes, with a Bot playing. It owns the engine of the run, the
// outside-service stand-ins configured from the options (fresh for each run, so a run repeats
// exactly), the preference store (in memory, or SQLite in the data directory with the event
// log on the same file), the trace file, and, when asked, the InvariantChecker. When the ads
// section of the services scenario says so (AdsScenario::Away), the player leaves the app and
// comes back: the engine loses the focus and pauses, as the window does when minimised, frames
// go on with game time standing still, and the bot does nothing until the return. Each
// departure and return is an `app` trace line ("away" with the seconds, "back").
// `chapak sim`, the soak test and the benchmark create one and call Run; a caller that plays
// several runs side by side in one process calls Start, Frame and Finish of each in turn.
// A run asked to stop (Ctrl-C) stops between two frames: the scenes are torn down as at the end
// of any run, so the trace closes on a whole line, and the summary says it was interrupted.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Trace.h"
#include "sim/Bot.h"
#include "sim/BotStrategy.h"
#include "sim/InvariantChecker.h"
#include "sim/SimSummary.h"

class Engine;
class GameContent;
class SimProgress;

class SimRunner {
public:
  struct Options {
    std::uint64_t seed = 1;
    int matches = 1;  // finished matches to play, counted across scene loads
    BotStrategy bot;
    bool online = false;
    std::string dataDir;           // empty: a fresh in-memory store
    std::string tracePath;         // empty: no trace file
    // The remote server's values (Firebase, and ByteBrew unless the scenario names its own), one
    // file per launch on the data directory (AppSetup::Options).
    std::vector<std::string> remoteConfigPaths;
    std::string servicesPath;      // the stand-ins' scenario
    bool checkInvariants = false;
    float frameStep = 1.0f / 30.0f;
    // A run in which no match finishes and no other scene loads for this long on the player's
    // clock (seconds of play, game time standing still included, time away from the app not)
    // is stuck: it stops, saying where.
    double stallSeconds = 1800;
    // Error-log lines printed to stderr as they happen; the rest are only counted.
    int printedErrors = 10;
  };

  // Frame step while the player is away from the app.
  static constexpr float kAwayFrameSeconds = 0.25f;

  SimRunner(Options options, const GameContent& content);
  ~SimRunner();
  SimRunner(const SimRunner&) = delete;
  SimRunner& operator=(const SimRunner&) = delete;

  // Also hears every trace line (tests).
  void SetListener(std::function<void(const Trace::Fields&)> listener) { extra_ = std::move(listener); }
  // Called after every frame (the benchmark times the frames of the gameplay scene).
  void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
  // Asked between frames, and while the player is away; once it says yes the run stops.
  void SetStopRequest(std::function<bool()> stop) { stopRequested_ = std::move(stop); }
  // Updated after every frame and cleared before an error line is printed and when Run returns.
  void SetProgress(SimProgress* progress) { progress_ = progress; }

  // The whole run: Start, Frame until it says the run is over, Finish.
  SimSummary Run();

  // The run in its three parts. Each makes this run's engine the current one while it works (and
  // none of another run's while the set-up reads its files), so runs can take turns frame by
  // frame in one process. Start sets the run up and loads the first scene; Frame plays one frame
  // and the bot's turn and says whether the run goes on; Finish ends the run and says how it went.
  void Start();
  bool Frame();
  SimSummary Finish();

  const Bot& GetBot() const { return bot_; }

private:
  struct Live;

  void Hear(const Trace::Fields& line);
  // Leaves the app for `seconds` of wall-clock time and comes back.
  void StayAway(Engine& engine, double seconds);
  bool StopRequested() const { return stopRequested_ && stopRequested_(); }
  // The problem a stuck run reports: the scene, the screens in front, the last screen shown.
  std::string Stalled() const;

  Options options_;
  const GameContent& content_;
  Bot bot_;
  InvariantChecker checker_;
  SimSummary summary_;
  int errorLines_ = 0;
  std::string lastScreen_;  // the name of the last `screen` trace line
  std::string quitReason_;  // why the player left the app, from its `app` "quit" line
  std::function<void(const Trace::Fields&)> extra_;
  std::function<void()> frameHook_;
  std::function<bool()> stopRequested_;
  SimProgress* progress_ = nullptr;
  std::unique_ptr<Live> live_;  // from Start to Finish
};
