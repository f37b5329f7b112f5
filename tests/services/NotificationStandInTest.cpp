#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "services/NotificationStandIn.h"

class NotificationStandInTest : public ::testing::Test {
protected:
  NotificationStandInTest() {
    Log::SetQuiet(true);
    notifications.RegisterChannel({"ch", "Channel", NotificationImportance::Default, ""});
  }
  ~NotificationStandInTest() override { Log::SetQuiet(false); }

  LocalNotification At(double hoursFromNow, double repeatHours, const std::string& text = "") {
    return {"Title", text, Clock::Local().AddSeconds(hoursFromNow * 3600), repeatHours * 3600};
  }

  NotificationStandIn notifications;
  LogCapture logs;
  Engine engine;
};

TEST_F(NotificationStandInTest, SendingAnIdAgainReplacesItAndCancelAllClearsTheStore) {
  notifications.SendNotification(At(1, 0, "first"), "ch", 7);
  notifications.SendNotification(At(2, 0), "ch", 8);
  notifications.SendNotification(At(3, 0, "again"), "ch", 7);
  auto pending = NotificationStandIn::Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, 8);
  EXPECT_EQ(pending[1].notification.text, "again");

  notifications.CancelAllNotifications();
  EXPECT_TRUE(NotificationStandIn::Pending().empty());
  EXPECT_FALSE(engine.Store().HasKey(NotificationStandIn::kStoreKey));
}

TEST_F(NotificationStandInTest, NextFireStepsRepeatsAndDropsAPassedOneShot) {
  const DateTime now = Clock::Local();
  notifications.SendNotification(At(-1, 0), "ch", 1);
  notifications.SendNotification(At(-1, 24), "ch", 2);
  EXPECT_FALSE(NotificationStandIn::NextFire(1, now).has_value());
  EXPECT_NEAR(NotificationStandIn::NextFire(2, now)->SecondsSince(now), 23 * 3600, 1);
  EXPECT_FALSE(NotificationStandIn::NextFire(3, now).has_value());
}

TEST_F(NotificationStandInTest, UnknownChannelIsAnErrorAndAnUnreadableStoreCountsAsEmpty) {
  EXPECT_THROW(notifications.SendNotification(At(1, 0), "other", 1), std::runtime_error);
  for (const char* stored : {"{not json", "{\"id\": 1}", "[{\"id\": \"one\"}]"}) {
    SCOPED_TRACE(stored);
    logs.lines.clear();
    engine.Store().SetString(NotificationStandIn::kStoreKey, stored);
    EXPECT_TRUE(NotificationStandIn::Pending().empty());
    EXPECT_EQ(logs.Errors().size(), 1u);
  }
}
