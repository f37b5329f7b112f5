#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "sdk/dialogs/DailyNotification.h"
#include "services/AndroidStandIn.h"
#include "services/ApplicationStandIn.h"
#include "services/NotificationStandIn.h"

namespace {
constexpr double kHour = 3600;

Engine::Options LocalOffset(int minutes) {
  Engine::Options options;
  options.localOffsetMinutes = minutes;
  return options;
}
}  // namespace

class DailyNotificationTest : public ::testing::Test {
protected:
  // The services are hooked into the engine's context before any step, since the component finds
  // them there. The flag is reached without an instance, so a value left by an earlier test could
  // stop this one from scheduling.
  DailyNotificationTest() {
    Log::SetQuiet(true);
    app.script().productName = "Chapak Party";
    engine.Context().application = &app;
    engine.Context().android = &android;
    engine.Context().notifications = &notifications;
    DailyNotification::isOnceDone() = false;  // a fresh process
    engine.Tracer().SetListener([this](const Trace::Fields& line) {
      if (line["kind"] == "notification") calls.push_back(line);
    });
  }
  ~DailyNotificationTest() override {
    Log::SetQuiet(false);
  }

  // The reminder component of a freshly loaded scene, after its first run.
  DailyNotification* StartScene(int hours = 24) {
    auto* reminder = Object::Create("DailyNotification")->AddComponent<DailyNotification>();
    // Both fields must be set before the step below, because the component uses them in its first
    // run.
    reminder->Hours = hours;
    reminder->MessageText = "Come back!";
    engine.Step(1.0f / 60.0f);
    return reminder;
  }
  int Sends() const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of sends.
    for (const auto& call : calls) n += call["op"] == "send";
    return n;
  }

  ApplicationStandIn app;
  AndroidStandIn android;
  NotificationStandIn notifications;
  LogCapture logs;
  std::vector<Trace::Fields> calls;
  Engine engine{LocalOffset(330)};
};

TEST_F(DailyNotificationTest, FirstRunRegistersTheChannelAndSchedulesADailyReminderFromNow) {
  const DateTime start = Clock::Local();
  StartScene();
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(android.HasPermission(DailyNotification::kPermission));

  const auto& channel = notifications.Channels().at("DailyNotification");
  EXPECT_EQ(channel.name, "DailyNotificationCH");
  EXPECT_EQ(channel.importance, NotificationImportance::Default);
  EXPECT_EQ(channel.description, "Generic notifications");

  auto pending = NotificationStandIn::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, 1234);
  EXPECT_EQ(pending[0].channelId, "DailyNotification");
  EXPECT_EQ(pending[0].notification.title, "Chapak Party");
  EXPECT_EQ(pending[0].notification.text, "Come back!");
  EXPECT_NEAR(pending[0].notification.fireTime.SecondsSince(start), 24 * kHour, 1);
  EXPECT_EQ(pending[0].notification.repeatSeconds, 24 * kHour);

  std::vector<std::string> ops;
  for (const auto& call : calls) ops.push_back(call["op"]);
  // The order matters: a cancel_all after the send would remove the reminder just scheduled.
  EXPECT_EQ(ops, (std::vector<std::string>{"channel", "cancel_all", "send"}));
  EXPECT_TRUE(logs.Contains("Notification: Daily Notification Canceled."));
  EXPECT_TRUE(logs.Contains("Notification: Scheduled Success."));
}

TEST_F(DailyNotificationTest, SchedulesOncePerProcessAndEachStartMovesTheReminder) {
  const DateTime firstStart = Clock::Local();
  StartScene();
  StartScene();  // the scene reloaded in the same process
  EXPECT_EQ(Sends(), 1);

  // 30 hours later, without a new start, the reminder is on its second day.
  engine.Clocks().Advance(30 * kHour);
  // The first firing, at 24 hours, has passed after 30 hours, so the daily repeat puts the next
  // one at 48.
  EXPECT_NEAR(NotificationStandIn::NextFire(1234, Clock::Local())->SecondsSince(firstStart), 48 * kHour, 1);

  // The app starts again (a new process, same store): the reminder moves to 24 hours from now.
  DailyNotification::isOnceDone() = false;
  const DateTime secondStart = Clock::Local();
  StartScene();
  EXPECT_EQ(Sends(), 2);
  ASSERT_EQ(NotificationStandIn::Pending().size(), 1u);
  // Counted from the first start, the reminder now fires at 30 + 24 = 54 hours instead of 48.
  // There is still just one pending entry, as the restart cancels the old one before it sends.
  EXPECT_NEAR(NotificationStandIn::NextFire(1234, Clock::Local())->SecondsSince(secondStart), 24 * kHour, 1);
}

// A failed cancel does not prevent the send, so one reminder is pending; a failed send leaves
// none. The flag is set in both cases, so a failure is not retried within the same process.
TEST_F(DailyNotificationTest, ServiceFailuresAreLoggedAndTheStartGoesOn) {
  struct Case {
    bool failCancel, failSend;
    const char* line;
    std::size_t pending;
  };
  const Case cases[] = {
      {true, false, "Notification: Exception in Scheduling...the notification service is not available", 1},
      {false, true, "Notification: Exception in Creating...the notification service is not available", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DailyNotification::isOnceDone() = false;
    // The first case leaves a reminder pending. Without clearing the store it would still be
    // counted in the second case, which expects none.
    engine.Store().DeleteAll();
    logs.lines.clear();
    notifications.script() = {c.failCancel, c.failSend};
    StartScene();
    EXPECT_TRUE(logs.Contains(c.line));
    EXPECT_EQ(NotificationStandIn::Pending().size(), c.pending);
    EXPECT_TRUE(DailyNotification::isOnceDone());
  }
}
