/*
 * Replaces the app's pending notifications with one repeating reminder, at most once per run.
 * Start prepares the permission, the channel and the empty schedule, then ScheduleCustom builds
 * and sends the reminder.
 */
#include "sdk/dialogs/DailyNotification.h"

#include <cassert>
#include <exception>

#include "platform/AndroidBridge.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/RunContext.h"

namespace {
// The run's: the reminder has been scheduled in it.
struct OnceDone {
  bool done = false;
};
}  // namespace

bool& DailyNotification::isOnceDone() { return RunContext::Current().Own<OnceDone>().done; }

void DailyNotification::Start() {
  bool& onceDone = Context().Own<OnceDone>().done;
  if (onceDone) return;
  AndroidBridge::Current().RequestPermission(kPermission, nullptr);
  Notifications& notifications = Notifications::Current();
  // The SDK never throws to its callers: a failing notification service is logged and skipped.
  try {
    notifications.RegisterChannel({channelID, channelName, NotificationImportance::Default, kChannelDescription});
  } catch (const std::exception& e) {
    Log::Debug(std::string("Notification: Exception in Scheduling...") + e.what());
  }
  // Cancelling comes before ScheduleCustom, since afterwards it would remove the new reminder too.
  // It has its own try block, so a failed channel registration does not prevent it.
  try {
    notifications.CancelAllNotifications();
    Log::Debug("Notification: Daily Notification Canceled.");
  } catch (const std::exception& e) {
    Log::Debug(std::string("Notification: Exception in Scheduling...") + e.what());
  }
  ScheduleCustom();
  // Set even when a step above failed and was logged, so no other instance tries again in this
  // run.
  onceDone = true;
}

void DailyNotification::ScheduleCustom() {
  assert(Hours > 0 && "DailyNotification: Hours must be at least 1");
  try {
    // Hours is converted to double before the multiplication, which keeps large values from
    // overflowing 32-bit arithmetic. The default 24 gives 86400 seconds, used for both the first
    // delay and the repeat.
    const double interval = static_cast<double>(Hours) * 3600.0;
    LocalNotification notification;
    notification.title = Application::Current().ProductName();
    notification.text = MessageText;
    notification.fireTime = Clock::Local().AddSeconds(interval);
    notification.repeatSeconds = interval;
    Notifications::Current().SendNotification(notification, channelID, NotificationID);
    Log::Debug("Notification: Scheduled Success.");
  } catch (const std::exception& e) {
    Log::Debug(std::string("Notification: Exception in Creating...") + e.what());
  }
}
