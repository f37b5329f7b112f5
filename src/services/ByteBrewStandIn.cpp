#include "services/ByteBrewStandIn.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/RunContext.h"
#include "services/EventLog.h"
#include "services/FirebaseStandIn.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceScenario.h"

namespace {
constexpr std::int64_t kMaxFrames = 1'000'000;

const char* ProgressionName(ByteBrewProgressionType type) {
  switch (type) {
    case ByteBrewProgressionType::Started: return "started";
    case ByteBrewProgressionType::Completed: return "completed";
    case ByteBrewProgressionType::Failed: return "failed";
  }
  return "started";
}
const char* AdTypeName(ByteBrewAdType type) {
  switch (type) {
    case ByteBrewAdType::Interstitial: return "interstitial";
    case ByteBrewAdType::Reward: return "reward";
    case ByteBrewAdType::Banner: return "banner";
  }
  return "interstitial";
}
}  // namespace

ByteBrew& ByteBrew::Current() { return ByteBrewStandIn::InUse(); }

ByteBrewStandIn::Script ByteBrewStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto section = scenario.Get("bytebrew");
  s.remoteConfigPath = section.String("remoteConfig", s.remoteConfigPath);
  s.initFrames = static_cast<int>(section.Int("initFrames", s.initFrames, 1, kMaxFrames));
  s.frames = static_cast<int>(section.Int("frames", s.frames, 1, kMaxFrames));
  return s;
}

void ByteBrewStandIn::InitializeByteBrew() {
  ++initRequests_;
  Log::Debug("bytebrew: initialisation requested");
  if (initialized_ || initPending_) return;
  initPending_ = true;
  MainThreadQueue::Schedule(script_.initFrames, [this] {
    initPending_ = false;
    initialized_ = true;
    Log::Debug("bytebrew: initialised");
    if (remoteConfigsUpdated_.SubscriberCount() > 0) ReportRemoteConfigs();
  }, this);
}

void ByteBrewStandIn::NewCustomEvent(const std::string& name) { NewCustomEvent(name, {}); }

void ByteBrewStandIn::NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  if (!AcceptsEvents()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  EventLog::Record("bytebrew", name, params);
}

bool ByteBrewStandIn::AcceptsEvents() {
  if (initialized_) return true;
  if (!toldDropped_) {
    toldDropped_ = true;
    Log::Debug("bytebrew: an event before the initialisation has finished is dropped");
  }
  ++droppedBeforeInit_;
  return false;
}

void ByteBrewStandIn::NewProgressionEvent(ByteBrewProgressionType type, const std::string& environment,
                                          const std::string& stage, const std::string& value) {
  if (!AcceptsEvents()) return;
  nlohmann::ordered_json params{{"status", ProgressionName(type)}, {"environment", environment}, {"stage", stage}};
  if (!value.empty()) params["value"] = value;
  EventLog::Record("bytebrew", "progression", params);
}

void ByteBrewStandIn::TrackAdEvent(ByteBrewAdType type, const std::string& location, const std::string& adId,
                                   const std::string& provider) {
  if (!AcceptsEvents()) return;
  EventLog::Record("bytebrew", "ad",
                   {{"type", AdTypeName(type)}, {"location", location}, {"id", adId}, {"provider", provider}});
}

void ByteBrewStandIn::TrackInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                              const std::string& itemId, const std::string& category) {
  if (!AcceptsEvents()) return;
  EventLog::Record("bytebrew", "purchase",
                   {{"store", store}, {"currency", currency}, {"amount", amount}, {"item", itemId}, {"category", category}});
}

Connection ByteBrewStandIn::RemoteConfigsUpdated(std::function<void()> handler) {
  Connection connection = remoteConfigsUpdated_.Connect(std::move(handler));
  if (initialized_) ReportRemoteConfigs();
  return connection;
}

void ByteBrewStandIn::LoadRemoteConfigs() {
  FirebaseStandIn::ServerAnswer answer = script_.serverFailure.empty()
                                             ? FirebaseStandIn::ReadServerFile(script_.remoteConfigPath)
                                             : FirebaseStandIn::ServerAnswer{{}, script_.serverFailure};
  values_ = std::move(answer.values);
  if (!answer.failure) return;
  if (script_.remoteConfigPath.empty() && script_.serverFailure.empty())
    Log::Debug("bytebrew: no remote configs: " + *answer.failure);
  else Log::Error("ByteBrew remote configs could not be loaded: " + *answer.failure + ". Every key reads its default.");
}

void ByteBrewStandIn::ReportRemoteConfigs() {
  LoadRemoteConfigs();
  MainThreadQueue::Schedule(script_.frames, [this] { remoteConfigsUpdated_.Raise(); }, this);
}

std::string ByteBrewStandIn::GetRemoteConfigForKey(const std::string& key, const std::string& fallback) {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}
