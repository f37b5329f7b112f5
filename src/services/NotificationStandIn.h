#pragma once
// NotificationStandIn: the Android notification layer off the device. Channels are recorded; the
// pending notifications are kept in the preference store (key kStoreKey, a JSON list), so they
// survive a restart as on the device and an SDK screen can show when the next reminder fires. Each
// call is written to the trace as a `notification` event (`op` "channel", "cancel_all" or "send").
// A script can make cancel-all or send fail, as the system service may. AppSetup makes the run's
// instance from the "notifications" section of the services scenario; tests make their own. Either
// goes into the engine's RunContext; Default() is the run's instance an empty slot reads.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Notifications.h"
#include "services/StandIn.h"

class ServiceScenario;

class NotificationStandIn : public StandIn<NotificationStandIn, Notifications, &RunContext::notifications> {
public:
  static constexpr const char* kStoreKey = "Notifications.Scheduled";

  struct Script {
    bool failCancelAll = false;
    bool failSend = false;
  };

  struct Scheduled {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
  };

  NotificationStandIn() = default;
  explicit NotificationStandIn(Script script) : script_(script) {}

  // Reads {"notifications": {"failCancelAll": bool, "failSend": bool}}.
  static Script ScriptFrom(const ServiceScenario& scenario);

  Script& script() { return script_; }
  const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }

  void RegisterChannel(const NotificationChannel& channel) override;
  void CancelAllNotifications() override;
  void SendNotification(const LocalNotification& notification, const std::string& channelId, int id) override;

  // The pending notifications in the current store, in the order they were sent. A store value
  // that does not read is logged and counts as none.
  static std::vector<Scheduled> Pending();
  // The first time at or after `localNow` that notification `id` fires; nullopt when it is not
  // pending or fires once and that time has passed.
  static std::optional<DateTime> NextFire(int id, DateTime localNow);

private:
  static void Save(const std::vector<Scheduled>& pending);

  Script script_;
  std::map<std::string, NotificationChannel> channels_;
};
