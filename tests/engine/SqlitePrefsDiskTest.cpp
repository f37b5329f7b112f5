// The store on a disk that fills up or turns read-only, and beside a store of a newer build: the
// run keeps what it did, the file keeps what it held, and the log says which is which.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/SqlitePrefs.h"
#include "engine/TracedPrefs.h"
#include "platform/Log.h"
#include "support/ScratchDir.h"
#include "support/SmallDisk.h"

namespace {
namespace fs = std::filesystem;

int StoredInt(const fs::path& path, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* row = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr);
  sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
  const int value = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int(row, 0) : -1;
  sqlite3_finalize(row);
  sqlite3_close(db);
  return value;
}

TEST(SqlitePrefsDisk, AFullDiskKeepsChangesForTheRunAndSavesThemWhenSpaceReturns) {
  SmallDisk disk(256 * 1024);
  const fs::path path = disk.Dir() / "prefs.sqlite3";
  LogCapture logs;
  {
    auto store = SqlitePrefs::Open(path.string());
    ASSERT_TRUE(store);
    store->SetInt("Level", 2);
    disk.Fill();
    for (int level = 3; level <= 50; ++level) store->SetInt("Level", level);
    store->SetString("Name", "Ada");
    store->DeleteKey("Coins");
    EXPECT_EQ(store->GetInt("Level"), 50) << "reads see the change the file refused";
    EXPECT_EQ(store->GetString("Name"), "Ada");
    EXPECT_FALSE(store->LastWriteSaved());
    EXPECT_EQ(logs.Errors().size(), 1u) << "the log says once that saving stopped";
    EXPECT_TRUE(logs.Contains("Could not save the preference 'Level'"));
    EXPECT_TRUE(logs.Contains("database or disk is full"));

    disk.Free();
    store->SetInt("Coins", 7);
    EXPECT_TRUE(store->LastWriteSaved());
    EXPECT_TRUE(logs.Contains("can be written again: the 3 changes held since are saved"));
  }
  EXPECT_EQ(StoredInt(path, "Level"), 50);
  EXPECT_EQ(StoredInt(path, "Coins"), 7);
}

TEST(SqlitePrefsDisk, DeletingEverythingOnAHealthyStoreClaimsNoRecovery) {
  const ScratchDir scratch;
  const fs::path path = scratch.path / "prefs.sqlite3";
  LogCapture logs;
  {
    auto store = SqlitePrefs::Open(path.string());
    ASSERT_TRUE(store);
    store->SetInt("Level", 4);
    store->DeleteAll();
    store->SetInt("Coins", 3);
    EXPECT_TRUE(store->LastWriteSaved());
  }
  EXPECT_FALSE(logs.Contains("can be written again")) << "nothing was ever held";
  EXPECT_EQ(StoredInt(path, "Level"), -1);
  EXPECT_EQ(StoredInt(path, "Coins"), 3);
}

TEST(SqlitePrefsDisk, ChangesStillHeldWhenTheStoreClosesAreNamedAsLost) {
  SmallDisk disk(256 * 1024);
  const fs::path path = disk.Dir() / "prefs.sqlite3";
  LogCapture logs;
  {
    auto store = SqlitePrefs::Open(path.string());
    store->SetInt("Level", 2);
    disk.Fill();
    store->SetInt("Level", 3);
  }
  EXPECT_TRUE(logs.Contains("still could not be written when the game ended: the changes to 'Level' are lost"));
  disk.Free();
  EXPECT_EQ(StoredInt(path, "Level"), 2) << "the file keeps what it held";
}

TEST(SqlitePrefsDisk, TheTraceMarksChangesTheFileDidNotTake) {
  SmallDisk disk(256 * 1024);
  Engine::Options options;
  options.prefs = SqlitePrefs::Open((disk.Dir() / "prefs.sqlite3").string());
  Engine engine(std::move(options));
  std::vector<Trace::Fields> lines;
  engine.Tracer().SetListener([&](const Trace::Fields& line) {
    if (line["kind"] == "store") lines.push_back(line);
  });
  LogCapture logs;
  engine.Store().SetInt("Level", 2);
  disk.Fill();
  engine.Store().SetInt("Level", 3);
  engine.Tracer().SetListener(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FALSE(lines[0].contains("saved"));
  EXPECT_EQ(lines[1].value("saved", true), false);
  disk.Free();
}

TEST(SqlitePrefsDisk, AReadOnlyDiskLoadsTheSavedProgressAndSaysNothingNewIsSaved) {
  SmallDisk disk(256 * 1024);
  const fs::path path = disk.Dir() / "prefs.sqlite3";
  SqlitePrefs::Open(path.string())->SetInt("Level", 6);
  disk.MakeReadOnly();
  LogCapture logs;
  auto store = SqlitePrefs::OpenOrMemory(path.string());
  EXPECT_EQ(store->GetInt("Level"), 6);
  store->SetInt("Level", 7);
  EXPECT_EQ(store->GetInt("Level"), 7);
  EXPECT_TRUE(logs.Contains("The saved progress is loaded, but progress made in this run will not be saved"))
      << (logs.Errors().empty() ? "" : logs.Errors().back());
}

TEST(SqlitePrefsDisk, AStoreOfANewerBuildIsLeftUntouched) {
  const ScratchDir scratch;
  const fs::path& dir = scratch.path;
  const fs::path path = dir / "prefs.sqlite3";
  SqlitePrefs::Open(path.string())->SetInt("Level", 9);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  EXPECT_EQ(SqlitePrefs::NewerVersionAt(path.string()), 2);
  LogCapture logs;
  EXPECT_FALSE(SqlitePrefs::Open(path.string()));
  EXPECT_TRUE(logs.Contains("written by a newer build of the game (store version 2; this build reads version 1)"));
  EXPECT_EQ(StoredInt(path, "Level"), 9);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
}
}  // namespace
