#pragma once
// Application facilities of the platform: quit, network reachability, the screen's sleep
// time-out and orientation, opening a URL, the product name and the target frame rate. Game and
// SDK code call them through Current(); services/ApplicationStandIn implements them.
#include <string>

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
// The platform's plain "landscape" is LandscapeLeft.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Application {
public:
  // Sleep time-out value that keeps the screen from ever dimming or sleeping.
  static constexpr int kNeverSleep = -1;

  virtual ~Application() = default;

  // Asks the application to end after the current frame.
  virtual void Quit() = 0;
  // The platform's coarse indicator: no connection is attempted.
  virtual NetworkReachability InternetReachability() const = 0;
  virtual void SetSleepTimeout(int seconds) = 0;
  virtual int SleepTimeout() const = 0;
  virtual ScreenOrientation Orientation() const = 0;
  virtual void OpenURL(const std::string& url) = 0;
  virtual std::string ProductName() const = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  virtual int TargetFrameRate() const = 0;

  // The application of the current run (RunContext::application); while that slot is empty,
  // the run's default ApplicationStandIn (services/ApplicationStandIn.h).
  static Application& Current();
};
