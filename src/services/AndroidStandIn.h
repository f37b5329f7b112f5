#pragma once
// AndroidStandIn: the Android bridge off the device. Static Java calls are recorded and written to
// the log; permission requests are answered, after a set number of frames through the
// MainThreadQueue, with the result the script gives for that permission. AppSetup makes the run's
// instance from the "android" section of the services scenario; tests make their own. Either goes
// into the engine's RunContext; Default() is the run's instance an empty slot reads.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AndroidBridge.h"
#include "services/StandIn.h"

class ServiceScenario;

class AndroidStandIn : public StandIn<AndroidStandIn, AndroidBridge, &RunContext::android> {
public:
  struct Script {
    PermissionResult defaultPermission = PermissionResult::Granted;
    std::map<std::string, PermissionResult> permissions;  // overrides per permission
    int frames = 1;
  };

  AndroidStandIn() = default;
  explicit AndroidStandIn(Script script) : script_(std::move(script)) {}

  // Reads {"android": {"permission": "granted"|"denied"|"dontAskAgain", "permissions":
  // {name: result, ...}, "frames": n}}.
  static Script ScriptFrom(const ServiceScenario& scenario);

  Script& script() { return script_; }

  void CallStatic(const std::string& javaClass, const std::string& method) override;
  bool HasPermission(const std::string& permission) const override { return granted_.count(permission) != 0; }
  void RequestPermission(const std::string& permission, std::function<void(PermissionResult)> done) override;

  // "Class.method" per call, in order.
  const std::vector<std::string>& StaticCalls() const { return staticCalls_; }

private:
  Script script_;
  std::vector<std::string> staticCalls_;
  std::set<std::string> granted_;
};
