#pragma once
// DailyNotification: schedules the come-back reminder once per run, when it first runs: asks
// for the notification permission (without waiting for the answer), registers the channel,
// cancels every notification of the app and sends one repeating notification with a fixed id,
// first due `Hours` hours after this start. Each start moves the reminder. Its messages go
// straight to the platform debug log, whatever the hub's log switch says; a failure of the
// notification service is logged and the app goes on.
#include <cstdint>
#include <string>

#include "platform/Component.h"

class DailyNotification : public Component {
public:
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* kChannelDescription = "Generic notifications";

  // Shared by every instance for the whole of the current run: the reminder has been scheduled.
  static bool& isOnceDone();

  std::string channelID = "DailyNotification";
  std::string channelName = "DailyNotificationCH";
  std::int32_t NotificationID = 1234;
  std::int32_t Hours = 24;
  std::string MessageText = "Your table is waiting. Come back and chant!";

  // Builds and sends the reminder.
  void ScheduleCustom();

protected:
  void Start() override;
};
