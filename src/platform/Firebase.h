#pragma once
// Firebase as the SDK uses it: the dependency check, Remote Config (defaults, fetch, activate,
// typed values), Analytics events and Messaging's token notification. FirebaseManager and the
// ad managers call it; services/FirebaseStandIn implements it. Every completion is delivered on
// the main thread, in a later frame than the call that started it.
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Connection.h"

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissingDependency,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

inline const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissingDependency: return "UnavailableMissingDependency";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

// A default value handed to Remote Config, boxed with its type.
using RemoteDefault = std::variant<bool, std::int32_t, std::int64_t, double, std::string>;

// Remote Config defaults in registration order. Registering a key twice is an integration error.
class RemoteDefaults {
public:
  void Add(const std::string& key, RemoteDefault value) {
    assert(!Contains(key) && "a Remote Config default is registered twice");
    entries_.emplace_back(key, std::move(value));
  }
  bool Contains(const std::string& key) const {
    for (const auto& entry : entries_)
      if (entry.first == key) return true;
    return false;
  }
  const std::vector<std::pair<std::string, RemoteDefault>>& Entries() const { return entries_; }

private:
  std::vector<std::pair<std::string, RemoteDefault>> entries_;
};

// The outcome of an asynchronous Remote Config operation.
struct FirebaseTask {
  enum class Status { Completed, Faulted, Canceled };
  Status status = Status::Completed;
  std::string error;  // set when faulted
  bool IsCompletedSuccessfully() const { return status == Status::Completed; }
};

// Analytics consent mode: what the user's consent lets the service store and use. Until the
// app sets it, every kind is granted.
struct AnalyticsConsent {
  bool analyticsStorage = true;
  bool adStorage = true;
  bool adUserData = true;
  bool adPersonalization = true;
  bool operator==(const AnalyticsConsent&) const = default;
};

class Firebase {
public:
  virtual ~Firebase() = default;

  // The service of the current run (RunContext::firebase); while that slot is empty, the run's
  // default FirebaseStandIn (services/FirebaseStandIn.h).
  static Firebase& Current();

  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;

  // Remote Config.
  virtual void SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) = 0;
  // Fetches the server's values, unless the last successful fetch, in this run or an earlier
  // one, is younger than the minimum fetch interval (`cacheExpirationSeconds` unless the
  // service's settings say otherwise): then the cached values stay and nothing new is fetched.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const FirebaseTask&)> done) = 0;
  // Makes the most recently fetched set, whole, the active one; with nothing newly fetched the
  // active values stay.
  virtual void ActivateAsync(std::function<void(const FirebaseTask&)> done) = 0;
  // The active value of `key` (else its default, else the empty value), converted by the
  // service's rules.
  virtual bool GetBool(const std::string& key) = 0;
  virtual std::int64_t GetLong(const std::string& key) = 0;
  virtual double GetDouble(const std::string& key) = 0;
  virtual std::string GetString(const std::string& key) = 0;

  // Analytics.
  // Consent mode for the events logged from now on.
  virtual void SetConsent(const AnalyticsConsent& consent) = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
  void LogEvent(const std::string& name) { LogEvent(name, {}); }
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    LogEvent(name, {AnalyticsParameter::Text(parameter, value)});
  }
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
    LogEvent(name, {AnalyticsParameter::Integer(parameter, value)});
  }

  // Messaging: `handler` hears the registration token on the main thread, for as long as the
  // returned connection is kept; the connection may outlive the service.
  virtual Connection TokenReceived(std::function<void(const std::string& token)> handler) = 0;
};
