#pragma once
// The Android side of the platform: static calls on Java classes and the run-time permission
// request. The SDK hub starts the quality-control class through it; services/AndroidStandIn
// implements it.
#include <functional>
#include <string>

enum class PermissionResult { Granted, Denied, DeniedAndDontAskAgain };

class AndroidBridge {
public:
  virtual ~AndroidBridge() = default;

  // Calls the static method `method` (no arguments, no result) of the Java class `javaClass`.
  virtual void CallStatic(const std::string& javaClass, const std::string& method) = 0;

  virtual bool HasPermission(const std::string& permission) const = 0;
  // Asks the user for `permission`; `done` runs on the main thread from a later frame.
  virtual void RequestPermission(const std::string& permission,
                                 std::function<void(PermissionResult)> done) = 0;

  // The bridge of the current run (RunContext::android); while that slot is empty, the run's
  // default AndroidStandIn (services/AndroidStandIn.h).
  static AndroidBridge& Current();
};
