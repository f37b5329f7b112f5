#pragma once
// ApplicationStandIn: the application facilities for the headless and windowed runs. Quit asks the
// current engine to stop after its frame; OpenURL is recorded and written to the log, never
// executed; reachability is whatever the script or a test sets. AppSetup makes the run's instance
// from the "network" and "application" sections of the services scenario; tests make their own.
// Either goes into the engine's RunContext; Default() is the run's instance an empty slot reads. The
// orientation follows the screen size (landscape left when wider than tall, portrait otherwise)
// unless the script fixes one. With `openUrls` set (the window), OpenURL also hands http, https and
// store addresses to the desktop's opener.
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "services/StandIn.h"

class ServiceScenario;

class ApplicationStandIn : public StandIn<ApplicationStandIn, Application, &RunContext::application> {
public:
  struct Script {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string productName = "Chapak";
    std::optional<ScreenOrientation> orientation;
    bool openUrls = false;
  };

  ApplicationStandIn() = default;
  explicit ApplicationStandIn(Script script) : script_(std::move(script)) {}

  // Reads {"network": {"reachable": bool, "via": "local"|"carrier"}, "application":
  // {"productName": text, "orientation": "portrait"|"portraitUpsideDown"|"landscapeLeft"|
  // "landscapeRight", "openUrls": bool}}.
  static Script ScriptFrom(const ServiceScenario& scenario);

  Script& script() { return script_; }
  void SetReachable(bool reachable);

  void Quit() override;
  NetworkReachability InternetReachability() const override { return script_.reachability; }
  void SetSleepTimeout(int seconds) override;
  int SleepTimeout() const override { return sleepTimeout_; }
  ScreenOrientation Orientation() const override;
  void OpenURL(const std::string& url) override;
  std::string ProductName() const override { return script_.productName; }
  void SetTargetFrameRate(int framesPerSecond) override;
  int TargetFrameRate() const override { return targetFrameRate_; }

  int QuitRequests() const { return quitRequests_; }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

private:
  Script script_;
  int sleepTimeout_ = 30;
  int targetFrameRate_ = -1;  // the platform default
  int quitRequests_ = 0;
  std::vector<std::string> openedUrls_;
};
