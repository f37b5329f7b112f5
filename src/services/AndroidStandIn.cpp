#include "services/AndroidStandIn.h"

#include "platform/Log.h"
#include "platform/RunContext.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceScenario.h"

namespace {
constexpr std::int64_t kMaxFrames = 1'000'000;

PermissionResult ResultNamed(const std::string& name) {
  if (name == "denied") return PermissionResult::Denied;
  if (name == "dontAskAgain") return PermissionResult::DeniedAndDontAskAgain;
  return PermissionResult::Granted;
}

const char* NameOf(PermissionResult result) {
  switch (result) {
    case PermissionResult::Granted: return "granted";
    case PermissionResult::Denied: return "denied";
    case PermissionResult::DeniedAndDontAskAgain: return "dontAskAgain";
  }
  return "granted";
}
}  // namespace

AndroidBridge& AndroidBridge::Current() { return AndroidStandIn::InUse(); }

AndroidStandIn::Script AndroidStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto section = scenario.Get("android");
  s.defaultPermission = ResultNamed(section.Choice("permission", {"granted", "denied", "dontAskAgain"}, "granted"));
  auto perms = section.Child("permissions");
  const nlohmann::json& raw = section.Raw("permissions");
  if (raw.is_object()) {
    for (auto it = raw.begin(); it != raw.end(); ++it)
      s.permissions[it.key()] = ResultNamed(perms.Choice(it.key(), {"granted", "denied", "dontAskAgain"},
                                                         NameOf(s.defaultPermission)));
  }
  s.frames = static_cast<int>(section.Int("frames", s.frames, 1, kMaxFrames));
  return s;
}

void AndroidStandIn::CallStatic(const std::string& javaClass, const std::string& method) {
  staticCalls_.push_back(javaClass + "." + method);
  Log::Debug("android: " + javaClass + "." + method + "()");
}

void AndroidStandIn::RequestPermission(const std::string& permission, std::function<void(PermissionResult)> done) {
  auto it = script_.permissions.find(permission);
  PermissionResult result = it != script_.permissions.end() ? it->second : script_.defaultPermission;
  Log::Debug("android: permission requested: " + permission);
  MainThreadQueue::Schedule(script_.frames, [this, permission, result, done = std::move(done)] {
    if (result == PermissionResult::Granted) granted_.insert(permission);
    Log::Debug("android: permission " + permission + " " + NameOf(result));
    if (done) done(result);
  }, this);
}
