#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/EventsCommand.h"
#include "engine/Engine.h"
#include "engine/SqlitePrefs.h"
#include "platform/Log.h"
#include "services/EventLog.h"

class EventLogTest : public ::testing::Test {
protected:
  EventLogTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chapak-events-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~EventLogTest() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(EventLogTest, EventsSurviveTheRunAndListNewestLastWithSince) {
  {
    Engine engine;  // the clock starts at 2027-01-01T00:00:00Z
    auto log = EventLog::Open(EventLog::PathFor(dir.string()));
    ASSERT_TRUE(log);
    EventLog::Use(log.get());
    EventLog::Record("firebase", "LevelStart", {{"LevelNo", 1}});
    engine.Clocks().Advance(60);
    EventLog::Record("bytebrew", "progression", {{"status", "started"}});
    EventLog::Use(nullptr);
  }
  std::ostringstream all;
  EXPECT_EQ(RunEventsCommand(dir.string(), "", true, all), 0);
  std::istringstream lines(all.str());
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  auto a = nlohmann::json::parse(first);
  auto b = nlohmann::json::parse(second);
  EXPECT_EQ(a["event"], "LevelStart");
  EXPECT_EQ(a["params"]["LevelNo"], 1);
  EXPECT_EQ(a["time"], "2027-01-01T00:00:00Z");
  EXPECT_EQ(b["service"], "bytebrew");

  std::ostringstream since;
  EXPECT_EQ(RunEventsCommand(dir.string(), "2027-01-01T00:00:30Z", false, since), 0);
  EXPECT_EQ(since.str().find("LevelStart"), std::string::npos);
  EXPECT_NE(since.str().find("progression"), std::string::npos);
}

TEST_F(EventLogTest, TheStoreStaysUsableBesideTheEvents) {
  std::string prefsPath = (dir / "prefs.sqlite3").string();
  {
    auto prefs = SqlitePrefs::Open(prefsPath);
    prefs->SetInt("Level", 4);
    auto log = EventLog::Open(EventLog::PathFor(dir.string()));
    log->Append(1, "firebase", "x", "{}");
  }
  LogCapture logs;
  auto reopened = SqlitePrefs::Open(prefsPath);
  EXPECT_EQ(reopened->GetInt("Level"), 4);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(EventLogTest, BadSinceAndMissingDatabaseAreReported) {
  LogCapture logs;
  std::ostringstream out;
  EXPECT_EQ(RunEventsCommand(dir.string(), "yesterday", false, out), 2);
  EXPECT_EQ(RunEventsCommand((dir / "none").string(), "", false, out), 1);
  EXPECT_EQ(logs.Errors().size(), 2u);
  EXPECT_TRUE(out.str().empty());
}

TEST(EventLogMemory, WithoutADataDirectoryEventsAreKeptInMemory) {
  auto log = EventLog::InMemory();
  log->Append(5, "appsflyer", "ad_revenue", R"({"revenue":0.1})");
  log->Append(9, "firebase", "AdPaid", "{}");
  auto listed = log->List(6);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "AdPaid");
}
