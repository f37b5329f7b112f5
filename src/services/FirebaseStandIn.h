#pragma once
// FirebaseStandIn: the in-process Firebase. The dependency check answers the scripted status;
// Remote Config keeps the registered defaults, "fetches" from a local JSON file that plays the
// remote server (a flat object of key → bool, number or text; a missing or unreadable file
// fails the fetch, so the values active before stay in force), activates what was fetched, and
// converts values the way the service does. As on a device, the store keeps the activated values
// and the time of the last successful fetch across runs: a fetch within the minimum fetch
// interval of it does not reach the server ("throttled"), and an activation replaces the whole
// active set with the one fetched, so a key the server no longer has falls back to its default.
// Analytics events go through FirebaseAnalyticsRules and the limit of distinct event names per
// app instance (the names counted are kept in the store too); what passes is written to the
// trace and the event log, with a "firebase_error" event for each one dropped. Messaging hands
// out one token per subscription. Completions arrive through the MainThreadQueue `frames` frames
// later.
//
// AppSetup makes the run's instance from the "firebase" section of the services scenario and
// this launch's remote-server file; tests make their own. Either goes into the engine's
// RunContext; Default() is the run's instance an empty slot reads.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/Clock.h"
#include "platform/Firebase.h"
#include "platform/Signal.h"
#include "services/FirebaseAnalyticsRules.h"
#include "services/StandIn.h"

class ServiceScenario;

class FirebaseStandIn : public StandIn<FirebaseStandIn, Firebase, &RunContext::firebase> {
public:
  struct Script {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::string remoteConfigPath;  // empty: no server reachable
    std::string serverFailure;     // not empty: every fetch fails with this message
    bool activateFails = false;
    // The minimum fetch interval in seconds; none: the cache expiration each fetch asks for.
    std::optional<double> minimumFetchInterval;
    std::string messagingToken = "standin-messaging-token";
    int frames = 1;  // frames until each completion
  };

  FirebaseStandIn() = default;
  explicit FirebaseStandIn(Script script) : script_(std::move(script)) {}

  // Reads the "firebase" section: {"dependencies": status name, "activateFails": bool,
  // "minimumFetchInterval": seconds, "token": text, "frames": n}; `remoteConfigPath` is the
  // remote server's file for this launch.
  static Script ScriptFrom(const ServiceScenario& scenario, const std::string& remoteConfigPath);

  Script& script() { return script_; }

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const FirebaseTask&)> done) override;
  void ActivateAsync(std::function<void(const FirebaseTask&)> done) override;
  bool GetBool(const std::string& key) override;
  std::int64_t GetLong(const std::string& key) override;
  double GetDouble(const std::string& key) override;
  std::string GetString(const std::string& key) override;
  // Kept for whoever asks (tests, the SDK screen); the events themselves are not changed by it.
  void SetConsent(const AnalyticsConsent& consent) override { consent_ = consent; }
  const AnalyticsConsent& Consent() const { return consent_; }
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  using Firebase::LogEvent;
  // Each listener hears the scripted token once, the script's frames after it subscribed.
  Connection TokenReceived(std::function<void(const std::string&)> handler) override;

  // Fetches asked for, throttled or not.
  int Fetches() const { return fetches_; }
  int Activations() const { return activations_; }
  double LastCacheExpiration() const { return lastCacheExpiration_; }

  // Reads the remote-server file: the values it holds as the service's texts, or the reason the
  // fetch fails. Entries that are not bool, number or text are skipped with an error line. Only
  // a regular file of at most MaxServerFileBytes is read.
  static constexpr std::size_t MaxServerFileBytes = 1 << 20;
  struct ServerAnswer {
    std::map<std::string, std::string> values;
    std::optional<std::string> failure;
  };
  static ServerAnswer ReadServerFile(const std::string& path);

private:
  // The fetch that reaches the server: its values become the fetched set, or it fails.
  FirebaseTask FetchFromServer();
  // When the last successful fetch was, from the store; none before the first.
  std::optional<DateTime> LastSuccessfulFetch() const;
  // The fetched set an activation would apply: this run's, or one an earlier run fetched and
  // could not activate.
  std::optional<std::map<std::string, std::string>> TakePending();
  // The distinct event names this app instance has logged, read from the store on first use.
  std::set<std::string>& EventNames();
  // Whether an event may go on under the limit of distinct names; counts a new name.
  bool CountEventName(const std::string& name);
  void LogErrorEvent(const FirebaseAnalyticsRules::Problem& problem);

  // The text a key resolves to, and where from; none when the key has no value at all.
  std::optional<std::string> Lookup(const std::string& key, bool fromDefaults) const;
  // The activated values, read from the store on first use.
  const std::map<std::string, std::string>& Active() const;
  template <typename T, typename Convert>
  T Resolve(const std::string& key, const char* typeName, T empty, Convert convert);

  Script script_;
  std::map<std::string, std::string> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;  // none: nothing fetched since the last activation
  mutable std::map<std::string, std::string> active_;
  mutable bool restored_ = false;
  int fetches_ = 0;
  int activations_ = 0;
  double lastCacheExpiration_ = 0;
  std::set<std::string> eventNames_;
  bool eventNamesRestored_ = false;
  bool eventNamesFullLogged_ = false;
  // (token, listener): a delivery is heard by the listener whose number it carries.
  Signal<const std::string&, std::uint64_t> tokenReceived_;
  std::uint64_t tokenListeners_ = 0;
  AnalyticsConsent consent_;
};
