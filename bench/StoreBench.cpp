// One preference write on the on-disk store against the same UPSERT on an in-memory SQLite
// database, side by side. The store goes in a fresh directory under $CHAPAK_BENCH_DIR (default:
// the system temporary directory), so a tmpfs and a real disk can both be measured.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/SqlitePrefs.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeBenchDir() {
  const char* base = std::getenv("CHAPAK_BENCH_DIR");
  std::string pattern = ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "chapak-bench-XXXXXX";
  return mkdtemp(pattern.data());
}

void SqlitePrefsSetInt(benchmark::State& state, SqlitePrefs::Sync sync) {
  const fs::path dir = MakeBenchDir();
  auto prefs = SqlitePrefs::Open((dir / "prefs.sqlite3").string(), sync);
  if (!prefs) {
    state.SkipWithError("could not open the store");
    return;
  }
  int i = 0;
  for (auto _ : state) prefs->SetInt("Counter", ++i);
  prefs.reset();
  fs::remove_all(dir);
}

void MemoryDatabaseUpsert(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  const std::string key = "Counter";
  int i = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 0);
    sqlite3_bind_int(upsert, 3, ++i);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(MemoryDatabaseUpsert);
BENCHMARK_CAPTURE(SqlitePrefsSetInt, SyncFull, SqlitePrefs::Sync::Full);
BENCHMARK_CAPTURE(SqlitePrefsSetInt, SyncNormal, SqlitePrefs::Sync::Normal);

BENCHMARK_MAIN();
