#include "services/FirebaseStandIn.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/JsonFile.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RunContext.h"
#include "services/EventLog.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceScenario.h"

namespace {
constexpr std::int64_t kMaxFrames = 1'000'000;
// A scripted interval the scenario gets wrong falls back to the service's own default.
constexpr double kServiceDefaultFetchInterval = 12 * 3600;
constexpr double kMaxFetchInterval = 10.0 * 365 * 24 * 3600;
// What the service keeps on the device, in the store. The activated values apply again in later
// runs until the next activation; the time of the last successful fetch (milliseconds since
// 1970, as text) opens the next fetch or throttles it; a set fetched but not activated waits for
// the next activation; the event names counted against the limit of distinct names.
constexpr const char* kActivatedKey = "FirebaseActivatedValues";
constexpr const char* kLastFetchKey = "FirebaseLastFetch";
constexpr const char* kPendingKey = "FirebaseFetchedValues";
constexpr const char* kEventNamesKey = "FirebaseEventNames";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string DefaultText(const RemoteDefault& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, std::string>) return v;
        else if constexpr (std::is_same_v<V, double>) return nlohmann::json(v).dump();
        else return std::to_string(v);
      },
      value);
}

// The service's conversions from the stored text.
std::optional<bool> ToBool(const std::string& text) {
  std::string t = Lower(text);
  for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
    if (t == yes) return true;
  for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
    if (t == no) return false;
  return std::nullopt;
}
std::optional<std::int64_t> ToLong(const std::string& text) {
  std::int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}
std::optional<double> ToDouble(const std::string& text) {
  if (text.empty()) return 0.0;
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}
std::optional<std::string> ToString(const std::string& text) { return text; }

// A stored JSON object of texts; none, with an error line naming `key`, when it is not one.
std::optional<std::map<std::string, std::string>> StoredValues(const std::string& key, const char* whatThenApplies) {
  const std::string stored = Prefs::Current().GetString(key, "");
  if (stored.empty()) return std::map<std::string, std::string>{};
  nlohmann::json values = nlohmann::json::parse(stored, nullptr, false);
  if (!values.is_object()) {
    Log::Error(fmt::format("The stored remote values ('{}') are not a JSON object; {}.", key, whatThenApplies));
    return std::nullopt;
  }
  std::map<std::string, std::string> out;
  for (auto& [name, value] : values.items())
    if (value.is_string()) out[name] = value.get<std::string>();
  return out;
}

nlohmann::ordered_json ParamsJson(const AnalyticsParameters& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  return params;
}
}  // namespace

Firebase& Firebase::Current() { return FirebaseStandIn::InUse(); }

FirebaseStandIn::Script FirebaseStandIn::ScriptFrom(const ServiceScenario& scenario,
                                                     const std::string& remoteConfigPath) {
  Script s;
  auto section = scenario.Get("firebase");
  std::string status = section.Choice(
      "dependencies",
      {"Available", "UnavailableDisabled", "UnavailableInvalid", "UnavailableMissingDependency",
       "UnavailablePermission", "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther"},
      "Available");
  for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i)
    if (status == DependencyStatusName(static_cast<DependencyStatus>(i))) s.dependencyStatus = static_cast<DependencyStatus>(i);
  s.remoteConfigPath = remoteConfigPath;
  s.activateFails = section.Bool("activateFails", s.activateFails);
  if (section.Has("minimumFetchInterval"))
    s.minimumFetchInterval = section.Number("minimumFetchInterval", kServiceDefaultFetchInterval, 0, kMaxFetchInterval);
  s.messagingToken = section.String("token", s.messagingToken);
  s.frames = static_cast<int>(section.Int("frames", s.frames, 1, kMaxFrames));
  return s;
}

void FirebaseStandIn::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  DependencyStatus status = script_.dependencyStatus;
  Log::Debug(std::string("firebase: dependency check requested, answering ") + DependencyStatusName(status));
  MainThreadQueue::Schedule(script_.frames, [done = std::move(done), status] {
    if (done) done(status);
  }, this);
}

void FirebaseStandIn::SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) {
  for (const auto& [key, value] : defaults.Entries()) defaults_[key] = DefaultText(value);
  Log::Debug(fmt::format("firebase: {} remote config defaults set", defaults.Entries().size()));
  MainThreadQueue::Schedule(script_.frames, [done = std::move(done)] {
    if (done) done();
  }, this);
}

FirebaseStandIn::ServerAnswer FirebaseStandIn::ReadServerFile(const std::string& path) {
  ServerAnswer answer;
  if (path.empty()) {
    answer.failure = "no remote server is reachable (no remote configuration file was given)";
    return answer;
  }
  std::string problem;
  std::optional<nlohmann::json> parsed = JsonFile::Read(path, MaxServerFileBytes, problem);
  if (!parsed) {
    answer.failure = fmt::format("the remote configuration file '{}' {}", path, problem);
    return answer;
  }
  const nlohmann::json& root = *parsed;
  if (!root.is_object()) {
    answer.failure = fmt::format("the remote configuration file '{}' holds a JSON {}, not an object of key/value pairs",
                                 path, root.type_name());
    return answer;
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) answer.values[key] = value.get<std::string>();
    else if (value.is_boolean() || value.is_number()) answer.values[key] = value.dump();
    else
      Log::Error(fmt::format("Remote configuration file '{}': key '{}' holds a JSON {}, not a bool, number or text; "
                             "the key is ignored and its default applies.",
                             path, Log::Shorten(key), value.type_name()));
  }
  return answer;
}

void FirebaseStandIn::FetchAsync(double cacheExpirationSeconds, std::function<void(const FirebaseTask&)> done) {
  ++fetches_;
  lastCacheExpiration_ = cacheExpirationSeconds;
  const double interval = script_.minimumFetchInterval.value_or(cacheExpirationSeconds);
  const DateTime now = Clock::Utc();
  FirebaseTask task;
  if (const std::optional<DateTime> last = LastSuccessfulFetch(); last && now < last->AddSeconds(interval)) {
    // Within the interval the service answers from its cache: nothing new to activate.
    Log::Debug(fmt::format("firebase: fetch throttled: the last successful fetch was {:.0f} s ago, within the "
                           "minimum fetch interval of {:.0f} s; the cached values stay active",
                           now.SecondsSince(*last), interval));
  } else {
    task = FetchFromServer();
  }
  MainThreadQueue::Schedule(script_.frames, [done = std::move(done), task] {
    if (done) done(task);
  }, this);
}

FirebaseTask FirebaseStandIn::FetchFromServer() {
  FirebaseTask task;
  ServerAnswer answer = script_.serverFailure.empty() ? ReadServerFile(script_.remoteConfigPath)
                                                     : ServerAnswer{{}, script_.serverFailure};
  if (answer.failure) {
    task.status = FirebaseTask::Status::Faulted;
    task.error = *answer.failure;
    if (script_.remoteConfigPath.empty() && script_.serverFailure.empty())
      Log::Debug("firebase: fetch failed: " + task.error);
    else Log::Error("Remote config fetch failed: " + task.error + ". The values active before (or the defaults) apply.");
    return task;
  }
  Log::Debug(fmt::format("firebase: fetched {} remote values", answer.values.size()));
  fetched_ = std::move(answer.values);
  Prefs::Current().SetString(kLastFetchKey, std::to_string(Clock::Utc().ms));
  return task;
}

std::optional<DateTime> FirebaseStandIn::LastSuccessfulFetch() const {
  const std::string stored = Prefs::Current().GetString(kLastFetchKey, "");
  if (stored.empty()) return std::nullopt;
  std::int64_t ms = 0;
  auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), ms);
  if (ec != std::errc() || ptr != stored.data() + stored.size()) {
    Log::Error(fmt::format("The stored time of the last remote config fetch ('{}' in '{}') is not a time; the next "
                           "fetch goes to the server.",
                           Log::Shorten(stored), kLastFetchKey));
    return std::nullopt;
  }
  return DateTime{ms};
}

std::optional<std::map<std::string, std::string>> FirebaseStandIn::TakePending() {
  std::optional<std::map<std::string, std::string>> pending = std::move(fetched_);
  fetched_.reset();
  if (!Prefs::Current().HasKey(kPendingKey)) return pending;
  if (!pending) pending = StoredValues(kPendingKey, "they are not activated");
  Prefs::Current().DeleteKey(kPendingKey);
  return pending;
}

void FirebaseStandIn::ActivateAsync(std::function<void(const FirebaseTask&)> done) {
  FirebaseTask task;
  if (script_.activateFails) {
    task.status = FirebaseTask::Status::Faulted;
    task.error = "activation of the fetched remote values failed";
    // What was fetched stays on the device for the next activation, in this run or a later one.
    if (fetched_) Prefs::Current().SetString(kPendingKey, nlohmann::json(*fetched_).dump());
  } else if (std::optional<std::map<std::string, std::string>> pending = TakePending()) {
    ++activations_;
    restored_ = true;
    active_ = std::move(*pending);
    Prefs::Current().SetString(kActivatedKey, nlohmann::json(active_).dump());
  }
  MainThreadQueue::Schedule(script_.frames, [done = std::move(done), task] {
    if (done) done(task);
  }, this);
}

const std::map<std::string, std::string>& FirebaseStandIn::Active() const {
  if (restored_) return active_;
  restored_ = true;
  if (auto stored = StoredValues(kActivatedKey, "the registered defaults apply until the next activation"))
    active_ = std::move(*stored);
  return active_;
}

std::optional<std::string> FirebaseStandIn::Lookup(const std::string& key, bool fromDefaults) const {
  const auto& source = fromDefaults ? defaults_ : Active();
  auto it = source.find(key);
  if (it == source.end()) return std::nullopt;
  return it->second;
}

template <typename T, typename Convert>
T FirebaseStandIn::Resolve(const std::string& key, const char* typeName, T empty, Convert convert) {
  if (auto remote = Lookup(key, false)) {
    if (auto value = convert(*remote)) return *value;
    Log::Error(fmt::format("Remote config value '{}' of key '{}' does not read as {}; the default applies.",
                           Log::Shorten(*remote), key, typeName));
  }
  if (auto fallback = Lookup(key, true)) {
    if (auto value = convert(*fallback)) return *value;
    Log::Error(fmt::format("Remote config default '{}' of key '{}' does not read as {}.", *fallback, key, typeName));
  }
  return empty;
}

bool FirebaseStandIn::GetBool(const std::string& key) { return Resolve<bool>(key, "a bool", false, ToBool); }
std::int64_t FirebaseStandIn::GetLong(const std::string& key) {
  return Resolve<std::int64_t>(key, "a 64-bit integer", 0, ToLong);
}
double FirebaseStandIn::GetDouble(const std::string& key) { return Resolve<double>(key, "a number", 0.0, ToDouble); }
std::string FirebaseStandIn::GetString(const std::string& key) {
  return Resolve<std::string>(key, "text", std::string(), ToString);
}

std::set<std::string>& FirebaseStandIn::EventNames() {
  if (eventNamesRestored_) return eventNames_;
  eventNamesRestored_ = true;
  const std::string stored = Prefs::Current().GetString(kEventNamesKey, "");
  if (stored.empty()) return eventNames_;
  nlohmann::json names = nlohmann::json::parse(stored, nullptr, false);
  if (!names.is_array()) {
    Log::Error(fmt::format("The stored analytics event names ('{}') are not a JSON list; the names are counted "
                           "afresh from now on.",
                           kEventNamesKey));
    return eventNames_;
  }
  for (const auto& name : names)
    if (name.is_string()) eventNames_.insert(name.get<std::string>());
  return eventNames_;
}

bool FirebaseStandIn::CountEventName(const std::string& name) {
  std::set<std::string>& names = EventNames();
  if (names.count(name)) return true;
  if (names.size() >= FirebaseAnalyticsRules::kMaxEventNames) {
    if (!eventNamesFullLogged_)
      Log::Error(fmt::format("Analytics event '{}' was not logged: this app instance has logged {} distinct event "
                             "names, all the service keeps; from now on every event with a new name is dropped and "
                             "a firebase_error event logged instead.",
                             Log::Shorten(name), FirebaseAnalyticsRules::kMaxEventNames));
    eventNamesFullLogged_ = true;
    return false;
  }
  names.insert(name);
  Prefs::Current().SetString(kEventNamesKey, nlohmann::json(names).dump());
  return true;
}

void FirebaseStandIn::LogErrorEvent(const FirebaseAnalyticsRules::Problem& problem) {
  EventLog::Record("firebase", FirebaseAnalyticsRules::kErrorEvent,
                   ParamsJson(FirebaseAnalyticsRules::ErrorEventParameters(problem)));
}

void FirebaseStandIn::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  const FirebaseAnalyticsRules::Verdict verdict = FirebaseAnalyticsRules::Check(name, parameters);
  if (verdict.dropped) {
    Log::Error(fmt::format("Analytics event '{}' was not logged: {} (firebase_error {}).", Log::Shorten(name),
                           verdict.dropped->text, static_cast<std::int64_t>(verdict.dropped->code)));
    LogErrorEvent(*verdict.dropped);
    return;
  }
  if (!CountEventName(name)) {
    LogErrorEvent({FirebaseAnalyticsRules::kTooManyEventNames, "", ""});
    return;
  }
  for (const FirebaseAnalyticsRules::Problem& problem : verdict.cut)
    Log::Error(fmt::format("Analytics event '{}': a parameter was dropped: {} (firebase_error {}).", name,
                           problem.text, static_cast<std::int64_t>(problem.code)));
  EventLog::Record("firebase", name, ParamsJson(verdict.parameters));
}

Connection FirebaseStandIn::TokenReceived(std::function<void(const std::string&)> handler) {
  if (!handler) return {};
  const std::uint64_t listener = ++tokenListeners_;
  Connection connection = tokenReceived_.Connect(
      [listener, handler = std::move(handler)](const std::string& token, std::uint64_t to) {
        if (to == listener) handler(token);
      });
  MainThreadQueue::Schedule(
      script_.frames, [this, listener] { tokenReceived_.Raise(script_.messagingToken, listener); }, this);
  return connection;
}
