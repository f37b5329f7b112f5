#include "services/ApplicationStandIn.h"

#include "engine/Engine.h"
#include "platform/Log.h"
#include "services/ServiceScenario.h"

namespace {
Application* g_current = nullptr;
}  // namespace

Application& Application::Current() { return g_current ? *g_current : ApplicationStandIn::Default(); }
void Application::Use(Application* application) { g_current = application; }

ApplicationStandIn& ApplicationStandIn::Default() {
  static ApplicationStandIn standIn;
  return standIn;
}

ApplicationStandIn::~ApplicationStandIn() {
  if (g_current == this) g_current = nullptr;
}

ApplicationStandIn::Script ApplicationStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto network = scenario.Get("network");
  bool reachable = network.Bool("reachable", true);
  bool carrier = network.Choice("via", {"local", "carrier"}, "local") == "carrier";
  s.reachability = !reachable ? NetworkReachability::NotReachable
                   : carrier  ? NetworkReachability::ReachableViaCarrierDataNetwork
                              : NetworkReachability::ReachableViaLocalAreaNetwork;
  s.productName = scenario.Get("application").String("productName", s.productName);
  return s;
}

void ApplicationStandIn::SetReachable(bool reachable) {
  script_.reachability =
      reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  Log::Debug(std::string("application: network ") + (reachable ? "reachable" : "not reachable"));
}

void ApplicationStandIn::Quit() {
  ++quitRequests_;
  Log::Debug("application: quit requested");
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void ApplicationStandIn::SetSleepTimeout(int seconds) {
  sleepTimeout_ = seconds;
  Log::Debug("application: sleep timeout " + std::string(seconds == kNeverSleep ? "never" : std::to_string(seconds)));
}

void ApplicationStandIn::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  Log::Debug("application: open URL " + url);
}

void ApplicationStandIn::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = framesPerSecond;
  Log::Debug("application: target frame rate " + std::to_string(framesPerSecond));
}
