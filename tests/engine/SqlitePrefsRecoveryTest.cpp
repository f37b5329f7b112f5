// Opening the on-disk store: what survives a reopen, and what happens to a file that is not a
// usable store or a place where no store can be created.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/MemoryPrefs.h"
#include "engine/SqlitePrefs.h"
#include "platform/Log.h"
#include "support/FileContents.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class SqlitePrefsOpenTest : public ::testing::Test {
public:
  // A store closed cleanly, with enough rows to span many pages.
  std::string MakeFullStore() {
    auto prefs = SqlitePrefs::Open(path.string());
    for (int i = 0; i < 300; ++i) prefs->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    prefs.reset();
    return Contents(path);
  }

  // The moved-aside databases, without their side files.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm")) {
        found.push_back(entry.path());
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path path = dir / "prefs.sqlite3";
};

TEST_F(SqlitePrefsOpenTest, ValuesSurviveReopenInAFreshDirectory) {
  path = dir / "a" / "b" / "prefs.sqlite3";
  {
    LogCapture log;
    auto prefs = SqlitePrefs::Open(path.string());
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt("Level", 7);
    prefs->SetFloat("Volume", 0.25f);
    prefs->SetString("Progress", "{\"stars\":3}");
    prefs->SetInt("Gone", 1);
    prefs->DeleteKey("Gone");
    EXPECT_TRUE(log.Errors().empty());
  }
  LogCapture log;
  auto prefs = SqlitePrefs::Open(path.string());
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->GetInt("Level"), 7);
  EXPECT_EQ(prefs->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(prefs->GetString("Progress"), "{\"stars\":3}");
  EXPECT_FALSE(prefs->HasKey("Gone"));
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqlitePrefsOpenTest, StoreUsesWriteAheadLog) {
  auto prefs = SqlitePrefs::Open(path.string());
  prefs->SetInt("Level", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(SqlitePrefsOpenTest, NoStoreWhereNoneCanBeCreatedFallsBackToMemory) {
  WriteBytes(dir / "file", "not a directory");
  const std::string blocked = (dir / "file" / "prefs.sqlite3").string();

  LogCapture log;
  EXPECT_EQ(SqlitePrefs::Open(blocked), nullptr);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(blocked), std::string::npos);

  auto prefs = SqlitePrefs::OpenOrMemory(blocked);
  ASSERT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
  EXPECT_TRUE(log.Contains("in-memory store"));
  EXPECT_EQ(Contents(dir / "file"), "not a directory");
  prefs->SetInt("Level", 2);
  EXPECT_EQ(prefs->GetInt("Level"), 2);
}

TEST_F(SqlitePrefsOpenTest, ZeroLengthFileBecomesAStoreInPlace) {
  WriteBytes(path, "");
  LogCapture log;
  auto prefs = SqlitePrefs::Open(path.string());
  ASSERT_NE(prefs, nullptr);
  prefs->SetInt("Level", 3);
  EXPECT_EQ(prefs->GetInt("Level"), 3);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_TRUE(MovedAside().empty());
}

struct BadFile {
  const char* name;
  std::function<void(SqlitePrefsOpenTest&)> make;
};

class SqlitePrefsRecoveryTest : public SqlitePrefsOpenTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqlitePrefsRecoveryTest, UnusableFileIsMovedAsideWithItsBytesAndAFreshStoreStarts) {
  GetParam().make(*this);
  const std::string original = Contents(path);
  const bool hadWal = fs::exists(dir / "prefs.sqlite3-wal");
  const std::string originalWal = hadWal ? Contents(dir / "prefs.sqlite3-wal") : "";

  {
    LogCapture log;
    auto prefs = SqlitePrefs::Open(path.string());
    ASSERT_NE(prefs, nullptr);

    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(std::regex_match(moved[0].filename().string(),
                                 std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)")))
        << moved[0];
    EXPECT_EQ(Contents(moved[0]), original);
    if (hadWal) {
      EXPECT_EQ(Contents(moved[0].string() + "-wal"), originalWal);
    }

    ASSERT_EQ(log.Errors().size(), 1u);
    const std::string line = log.Errors()[0];
    EXPECT_NE(line.find("not usable"), std::string::npos) << line;
    EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find("fresh store"), std::string::npos) << line;

    EXPECT_FALSE(prefs->HasKey("key1"));
    prefs->SetInt("Level", 5);
  }
  LogCapture log;
  auto prefs = SqlitePrefs::Open(path.string());
  EXPECT_EQ(prefs->GetInt("Level"), 5);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, SqlitePrefsRecoveryTest,
    ::testing::Values(
        BadFile{"GarbageBytes",
                [](SqlitePrefsOpenTest& t) {
                  std::string bytes(10000, '\0');
                  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
                  WriteBytes(t.path, bytes);
                }},
        BadFile{"GarbageWithWal",
                [](SqlitePrefsOpenTest& t) {
                  WriteBytes(t.path, std::string(4096, 'G'));
                  WriteBytes(t.path.string() + "-wal", std::string(5000, 'W'));
                }},
        BadFile{"TruncatedDatabase",
                [](SqlitePrefsOpenTest& t) {
                  std::string bytes = t.MakeFullStore();
                  WriteBytes(t.path, bytes.substr(0, bytes.size() / 2));
                }},
        BadFile{"DamagedPage",
                [](SqlitePrefsOpenTest& t) {
                  std::string bytes = t.MakeFullStore();
                  bytes.replace(bytes.size() - 4096, 4096, std::string(4096, '\x5a'));
                  WriteBytes(t.path, bytes);
                }},
        BadFile{"ForeignSchema",
                [](SqlitePrefsOpenTest& t) {
                  RunSql(t.path, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); "
                                 "INSERT INTO users(name) VALUES('someone')");
                }},
        BadFile{"OurMarkButOtherTables",
                [](SqlitePrefsOpenTest& t) {
                  RunSql(t.path, "PRAGMA application_id=1128812619; PRAGMA user_version=1; "
                                 "CREATE TABLE prefs(key TEXT, value TEXT)");
                }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsOpenTest, RepeatedRecoveryNeverOverwritesAnEarlierMovedFile) {
  LogCapture log;
  WriteBytes(path, std::string(4096, '1'));
  SqlitePrefs::Open(path.string()).reset();
  WriteBytes(path, std::string(4096, '2'));
  SqlitePrefs::Open(path.string()).reset();

  const std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents = {Contents(moved[0]), Contents(moved[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents[0], std::string(4096, '1'));
  EXPECT_EQ(contents[1], std::string(4096, '2'));
}

}  // namespace
