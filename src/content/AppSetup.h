#pragma once
// AppSetup: everything a run of the real scenes needs around the engine, made in the order it
// needs: the preference store and the analytics event log (SQLite in the data directory, or in
// memory), the outside-service
// stand-ins scripted by the scenario and the remote values, the engine seeded and in use, and
// the scenes "Splash", "Loader" and "GamePlay" registered. The engine's RunContext is filled
// once, right after the engine is made: the stand-ins and the event log are made before it and
// go after it, so no slot ever points at something gone. `chapak play` makes one per run;
// LoadFirstScene starts the game.
//
// With a data directory the run is one launch of the game on a device that remembers the
// launches before (engine/LaunchRecord): the engine's clock starts where the last launch's
// stopped, plus the gap the services scenario gives ("launch": {"after": seconds}, default 0),
// the launch plays the remote server with its own file of the list, and the destructor records
// the launch as ended. Without one every run is a first launch.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/LaunchRecord.h"

class Engine;
class EventLog;
class GameContent;
class ServiceScenario;
class WebRequest;

class AppSetup {
public:
  struct Options {
    std::uint64_t seed = 1;  // the engine's generator, and with the scenario's seed the stand-ins' luck
    std::string dataDir;  // empty: a fresh in-memory store and event log
    // The remote server's values, one file per launch on the data directory, in order: the
    // Nth launch plays the server with the Nth file, later ones with the last. Empty: no server.
    std::vector<std::string> remoteConfigPaths;
    std::string servicesPath;
    // The window's runs fetch the cross-promotion picture over the network with what this
    // makes from the services scenario; without it (tests, seeded simulations) web requests
    // fail at once, saying so.
    std::function<std::unique_ptr<WebRequest>(const ServiceScenario&)> webRequests;
    // The consent forms wait for the player's answer (the window's player, on the consent
    // overlay); otherwise (headless, a bot playing) they answer themselves with the scenario's.
    bool playerAnswersConsent = false;
  };

  // `content` must outlive the set-up.
  AppSetup(const Options& options, const GameContent& content);
  ~AppSetup();
  AppSetup(const AppSetup&) = delete;
  AppSetup& operator=(const AppSetup&) = delete;

  Engine& GetEngine() { return *engine_; }
  // The services scenario the stand-ins were scripted from (empty without --services).
  const ServiceScenario& Scenario() const { return *scenario_; }
  // Loads "Splash", the first scene of the game (and says which file of a list of remote-server
  // files this launch plays).
  void LoadFirstScene();

private:
  struct StandIns;

  std::optional<LaunchRecord> launch_;  // with a data directory only
  std::string remoteServerNote_;        // which file of a list this launch plays, said as it starts

  // Declared in the order they are made, so they go in reverse: the engine first.
  std::unique_ptr<EventLog> events_;
  std::unique_ptr<ServiceScenario> scenario_;
  std::unique_ptr<StandIns> standIns_;
  std::unique_ptr<Engine> engine_;
};
