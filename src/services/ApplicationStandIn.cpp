#include "services/ApplicationStandIn.h"

#include "engine/Engine.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/RunContext.h"
#include "services/ServiceScenario.h"
#include "services/UrlOpener.h"

namespace {
}  // namespace

Application& Application::Current() { return ApplicationStandIn::InUse(); }

ApplicationStandIn::Script ApplicationStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto network = scenario.Get("network");
  bool reachable = network.Bool("reachable", true);
  bool carrier = network.Choice("via", {"local", "carrier"}, "local") == "carrier";
  s.reachability = !reachable ? NetworkReachability::NotReachable
                   : carrier  ? NetworkReachability::ReachableViaCarrierDataNetwork
                              : NetworkReachability::ReachableViaLocalAreaNetwork;
  auto application = scenario.Get("application");
  s.productName = application.String("productName", s.productName);
  std::string orientation =
      application.Choice("orientation", {"screen", "portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight"},
                         "screen");
  if (orientation == "portrait") s.orientation = ScreenOrientation::Portrait;
  if (orientation == "portraitUpsideDown") s.orientation = ScreenOrientation::PortraitUpsideDown;
  if (orientation == "landscapeLeft") s.orientation = ScreenOrientation::LandscapeLeft;
  if (orientation == "landscapeRight") s.orientation = ScreenOrientation::LandscapeRight;
  s.openUrls = application.Bool("openUrls", s.openUrls);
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

ScreenOrientation ApplicationStandIn::Orientation() const {
  if (script_.orientation) return *script_.orientation;
  Vec2 screen = Canvas::ScreenSize();
  return screen.x > screen.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void ApplicationStandIn::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  Log::Debug("application: open URL " + url);
  if (script_.openUrls) UrlOpener::Open(url);
}

void ApplicationStandIn::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = framesPerSecond;
  Log::Debug("application: target frame rate " + std::to_string(framesPerSecond));
}
