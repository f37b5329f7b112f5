#pragma once
// Local notifications of the platform (the Android notification layer): channels, cancel-all
// and scheduled, repeating notifications with an explicit id. DailyNotification calls them;
// services/NotificationStandIn implements them. The run-time permission request is the
// Android bridge's (platform/AndroidBridge.h).
//
// Failures of the system service are thrown as std::runtime_error; callers catch and log.
#include <string>

#include "platform/Clock.h"

enum class NotificationImportance { None, Min, Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
};

struct LocalNotification {
  std::string title;
  std::string text;
  DateTime fireTime;           // local time
  double repeatSeconds = 0;    // 0: fires once
};

class Notifications {
public:
  virtual ~Notifications() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAllNotifications() = 0;
  // A notification sent with the id of a pending one replaces it.
  virtual void SendNotification(const LocalNotification& notification, const std::string& channelId, int id) = 0;

  // The notifications of the current run (RunContext::notifications); while that slot is empty,
  // the run's default NotificationStandIn (services/NotificationStandIn.h).
  static Notifications& Current();
};
