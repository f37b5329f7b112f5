#include "services/NotificationStandIn.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RunContext.h"
#include "platform/Trace.h"
#include "services/ServiceScenario.h"

namespace {

const char* NameOf(NotificationImportance importance) {
  switch (importance) {
    case NotificationImportance::None: return "none";
    case NotificationImportance::Min: return "min";
    case NotificationImportance::Low: return "low";
    case NotificationImportance::Default: return "default";
    case NotificationImportance::High: return "high";
  }
  return "default";
}
}  // namespace

Notifications& Notifications::Current() { return NotificationStandIn::InUse(); }

NotificationStandIn::Script NotificationStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto section = scenario.Get("notifications");
  s.failCancelAll = section.Bool("failCancelAll", s.failCancelAll);
  s.failSend = section.Bool("failSend", s.failSend);
  return s;
}

void NotificationStandIn::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
  Trace::Write("notification", {{"op", "channel"},
                                {"id", channel.id},
                                {"name", channel.name},
                                {"importance", NameOf(channel.importance)},
                                {"description", channel.description}});
}

void NotificationStandIn::CancelAllNotifications() {
  if (script_.failCancelAll) throw std::runtime_error("the notification service is not available");
  Trace::Write("notification", {{"op", "cancel_all"}});
  if (Prefs::Current().HasKey(kStoreKey)) Prefs::Current().DeleteKey(kStoreKey);
}

void NotificationStandIn::SendNotification(const LocalNotification& notification, const std::string& channelId,
                                           int id) {
  if (script_.failSend) throw std::runtime_error("the notification service is not available");
  if (!channels_.count(channelId)) throw std::runtime_error("no notification channel \"" + channelId + "\"");
  Trace::Write("notification", {{"op", "send"},
                                {"id", id},
                                {"channel", channelId},
                                {"title", notification.title},
                                {"text", notification.text},
                                {"fire", notification.fireTime.ToIso(false)},
                                {"repeatSeconds", notification.repeatSeconds}});
  std::vector<Scheduled> pending = Pending();
  std::erase_if(pending, [id](const Scheduled& s) { return s.id == id; });
  pending.push_back({id, channelId, notification});
  Save(pending);
}

std::vector<NotificationStandIn::Scheduled> NotificationStandIn::Pending() {
  std::vector<Scheduled> pending;
  const std::string text = Prefs::Current().GetString(kStoreKey, "");
  if (text.empty()) return pending;
  try {
    nlohmann::json list = nlohmann::json::parse(text);
    if (!list.is_array()) throw nlohmann::json::type_error::create(302, "the schedule is not a list", nullptr);
    for (const auto& entry : list) {
      Scheduled s;
      s.id = entry.at("id").get<int>();
      s.channelId = entry.at("channel").get<std::string>();
      s.notification.title = entry.at("title").get<std::string>();
      s.notification.text = entry.at("text").get<std::string>();
      s.notification.fireTime = {entry.at("fireMs").get<std::int64_t>()};
      s.notification.repeatSeconds = entry.at("repeatSeconds").get<double>();
      pending.push_back(std::move(s));
    }
  } catch (const nlohmann::json::exception& e) {
    Log::Error(std::string("notifications: the stored schedule does not read (") + e.what() +
               "); no notification is pending");
    pending.clear();
  }
  return pending;
}

std::optional<DateTime> NotificationStandIn::NextFire(int id, DateTime localNow) {
  for (const Scheduled& s : Pending()) {
    if (s.id != id) continue;
    DateTime fire = s.notification.fireTime;
    if (fire >= localNow) return fire;
    if (s.notification.repeatSeconds <= 0) return std::nullopt;
    double periods = std::ceil(localNow.SecondsSince(fire) / s.notification.repeatSeconds);
    return fire.AddSeconds(periods * s.notification.repeatSeconds);
  }
  return std::nullopt;
}

void NotificationStandIn::Save(const std::vector<Scheduled>& pending) {
  nlohmann::json list = nlohmann::json::array();
  for (const Scheduled& s : pending)
    list.push_back({{"id", s.id},
                    {"channel", s.channelId},
                    {"title", s.notification.title},
                    {"text", s.notification.text},
                    {"fire", s.notification.fireTime.ToIso(false)},
                    {"fireMs", s.notification.fireTime.ms},
                    {"repeatSeconds", s.notification.repeatSeconds}});
  Prefs::Current().SetString(kStoreKey, list.dump());
}
