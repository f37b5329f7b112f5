#include "engine/SqlitePrefs.h"

#include <sqlite3.h>
#include <time.h>

#include <cassert>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/MemoryPrefs.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr int kApplicationId = 0x4348504B;  // "CHPK": marks the file as this game's store
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// What opening an existing file found.
enum class Verdict {
  Usable,     // our store, or an empty database we may initialise
  NotUsable,  // the file itself is bad: move it aside
  Failed,     // the environment is bad (permissions, I/O): leave the file alone
};

struct Attempt {
  sqlite3* db = nullptr;
  Verdict verdict = Verdict::Failed;
  std::string reason;
};

bool IsFileFault(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs `sql` and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Describe(sqlite3* db, int rc) {
  std::string message = sqlite3_errmsg(db);
  std::string code = sqlite3_errstr(rc);
  return message == code ? message : fmt::format("{} ({})", message, code);
}

// Checks that `db` is our store or an empty database. Only reads, so a file judged not usable
// keeps its bytes.
Verdict Inspect(sqlite3* db, bool& fresh, std::string& reason) {
  std::vector<std::string> schema;
  int rc = Query(db, "SELECT type || ' ' || name || ': ' || coalesce(sql, '') FROM sqlite_schema", schema);
  if (rc != SQLITE_OK) {
    reason = Describe(db, rc);
    return IsFileFault(rc) ? Verdict::NotUsable : Verdict::Failed;
  }
  // The analytics event log keeps its own table in the same file; it is not ours to judge.
  std::erase_if(schema, [](const std::string& object) { return object.rfind("table events: ", 0) == 0; });
  std::vector<std::string> integrity;
  rc = Query(db, "PRAGMA integrity_check", integrity);
  if (rc != SQLITE_OK) {
    reason = Describe(db, rc);
    return IsFileFault(rc) ? Verdict::NotUsable : Verdict::Failed;
  }
  if (integrity.size() != 1 || integrity[0] != "ok") {
    reason = "integrity check failed: " + (integrity.empty() ? std::string("no result") : integrity[0]);
    return Verdict::NotUsable;
  }
  std::vector<std::string> applicationId, version;
  if ((rc = Query(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
      (rc = Query(db, "PRAGMA user_version", version)) != SQLITE_OK) {
    reason = Describe(db, rc);
    return Verdict::Failed;
  }
  if (schema.empty() && applicationId.at(0) == "0" && version.at(0) == "0") {
    fresh = true;
    return Verdict::Usable;
  }
  if (applicationId.at(0) != std::to_string(kApplicationId)) {
    reason = fmt::format("it is a database of another program (application id {}, {} schema objects)",
                         applicationId.at(0), schema.size());
    return Verdict::NotUsable;
  }
  if (version.at(0) != std::to_string(kSchemaVersion)) {
    reason = fmt::format("schema version {} is not supported", version.at(0));
    return Verdict::NotUsable;
  }
  if (schema.size() != 1 || schema[0] != std::string("table prefs: ") + kCreateTable) {
    reason = "its tables are not those of a preference store";
    return Verdict::NotUsable;
  }
  fresh = false;
  return Verdict::Usable;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Opens `path` and leaves it ready for use when it is usable.
Attempt TryOpen(const std::string& path, SqlitePrefs::Sync sync) {
  Attempt attempt;
  int rc = sqlite3_open_v2(path.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    attempt.reason = attempt.db ? Describe(attempt.db, rc) : sqlite3_errstr(rc);
    return attempt;
  }
  sqlite3_extended_result_codes(attempt.db, 1);
  sqlite3_busy_timeout(attempt.db, kBusyTimeoutMs);
  bool fresh = false;
  attempt.verdict = Inspect(attempt.db, fresh, attempt.reason);
  if (attempt.verdict != Verdict::Usable) return attempt;

  std::vector<std::string> mode;
  rc = Query(attempt.db, "PRAGMA journal_mode=WAL", mode);
  if (rc == SQLITE_OK && mode.at(0) != "wal") {
    Log::Debug(fmt::format("The preference store at '{}' uses journal mode '{}': this file system does "
                           "not support WAL.", path, mode.at(0)));
  }
  if (rc == SQLITE_OK) {
    rc = Exec(attempt.db, sync == SqlitePrefs::Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  }
  if (rc == SQLITE_OK && fresh) {
    std::string init = fmt::format("BEGIN IMMEDIATE; {}; PRAGMA application_id={}; PRAGMA user_version={}; COMMIT",
                                   kCreateTable, kApplicationId, kSchemaVersion);
    rc = Exec(attempt.db, init.c_str());
  }
  if (rc != SQLITE_OK) {
    attempt.verdict = Verdict::Failed;
    attempt.reason = Describe(attempt.db, rc);
  }
  return attempt;
}

void Close(Attempt& attempt, bool keepBytes) {
  // Closing the last connection checkpoints the WAL into the database: never do that to a
  // file about to be moved aside, so it keeps exactly the bytes it had.
  if (keepBytes) sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(attempt.db);
  attempt.db = nullptr;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Moves `path` and its side files to a name no file has yet. Returns the new name of `path`,
// or empty with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  std::string base = path + ".corrupt-" + UtcStamp();
  std::string target = base;
  auto taken = [](const std::string& name) {
    if (Exists(name)) return true;
    for (const char* side : kSideFiles) {
      if (Exists(name + side)) return true;
    }
    return false;
  };
  for (int n = 2; taken(target); ++n) target = fmt::format("{}-{}", base, n);

  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = fmt::format("could not move it to '{}': {}", target, ec.message());
    return {};
  }
  // A side file left behind would be read as part of the fresh store, so failing to move one
  // fails the whole recovery.
  for (const char* side : kSideFiles) {
    if (!Exists(path + side)) continue;
    fs::rename(path + side, target + side, ec);
    if (ec) {
      error = fmt::format("moved it to '{}' but could not move '{}{}': {}", target, path, side, ec.message());
      return {};
    }
  }
  return target;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  assert(rc == SQLITE_OK && "preference statement does not compile against our own schema");
  (void)rc;
  return statement;
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Resets a statement when leaving scope, so every path leaves it ready for the next call.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};
}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, Sync sync) {
  std::string error;
  auto store = Create(path, sync, error);
  if (!store) Log::Error(fmt::format("Could not open the preference store at '{}': {}.", path, error));
  return store;
}

std::unique_ptr<Prefs> SqlitePrefs::OpenOrMemory(const std::string& path, Sync sync) {
  std::string error;
  if (auto store = Create(path, sync, error)) return store;
  Log::Error(fmt::format("Could not open the preference store at '{}': {}. Using an in-memory store "
                         "instead: nothing will be saved this run. Check that the directory is writable "
                         "or pass --data-dir DIR.",
                         path, error));
  return std::make_unique<MemoryPrefs>();
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Create(const std::string& path, Sync sync, std::string& error) {
  fs::path directory = fs::path(path).parent_path();
  std::error_code ec;
  if (!directory.empty() && !fs::create_directories(directory, ec) && ec) {
    error = fmt::format("could not create the directory '{}': {}", directory.string(), ec.message());
    return nullptr;
  }

  Attempt attempt = TryOpen(path, sync);
  if (attempt.verdict == Verdict::NotUsable) {
    Close(attempt, true);
    std::string reason = attempt.reason;
    std::string movedTo = MoveAside(path, error);
    if (movedTo.empty()) {
      error = fmt::format("the file is not usable ({}) and {}", reason, error);
      return nullptr;
    }
    attempt = TryOpen(path, sync);
    if (attempt.verdict != Verdict::Usable) {
      error = fmt::format("the file was not usable ({}) and was moved to '{}', but a fresh store could not "
                          "be created: {}", reason, movedTo, attempt.reason);
      Close(attempt, false);
      return nullptr;
    }
    Log::Error(fmt::format("The preference store at '{}' was not usable ({}); moved it to '{}' and started "
                           "a fresh store.", path, reason, movedTo));
  }
  if (attempt.verdict != Verdict::Usable) {
    error = attempt.reason;
    if (attempt.db) Close(attempt, false);
    return nullptr;
  }
  return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(attempt.db, path));
}

SqlitePrefs::SqlitePrefs(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
  select_ = Prepare(db_, "SELECT type, value FROM prefs WHERE key = ?1");
  upsert_ = Prepare(db_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  has_ = Prepare(db_, "SELECT 1 FROM prefs WHERE key = ?1");
  delete_ = Prepare(db_, "DELETE FROM prefs WHERE key = ?1");
  deleteAll_ = Prepare(db_, "DELETE FROM prefs");
}

SqlitePrefs::~SqlitePrefs() {
  for (sqlite3_stmt* statement : {select_, upsert_, has_, delete_, deleteAll_}) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

template <typename Read>
bool SqlitePrefs::ReadValue(const std::string& key, int type, Read read) const {
  ResetOnExit reset{select_};
  BindKey(select_, key);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(select_, 0) != type) return false;
    read(select_);
    return true;
  }
  if (rc != SQLITE_DONE) {
    Log::Error(fmt::format("Could not read the preference '{}' from '{}': {}; using its default.", key, path_,
                           Describe(db_, rc)));
  }
  return false;
}

int SqlitePrefs::GetInt(const std::string& key, int fallback) const {
  int value = fallback;
  ReadValue(key, kInt, [&](sqlite3_stmt* row) { value = sqlite3_column_int(row, 1); });
  return value;
}

float SqlitePrefs::GetFloat(const std::string& key, float fallback) const {
  float value = fallback;
  ReadValue(key, kFloat, [&](sqlite3_stmt* row) {
    // SQLite stores a NaN as NULL.
    value = sqlite3_column_type(row, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                       : static_cast<float>(sqlite3_column_double(row, 1));
  });
  return value;
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& fallback) const {
  std::string value = fallback;
  ReadValue(key, kString, [&](sqlite3_stmt* row) {
    const unsigned char* text = sqlite3_column_text(row, 1);
    value.assign(text ? reinterpret_cast<const char*>(text) : "", sqlite3_column_bytes(row, 1));
  });
  return value;
}

void SqlitePrefs::Write(sqlite3_stmt* statement, const std::string& what) {
  ResetOnExit reset{statement};
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    Log::Error(fmt::format("Could not save {} in '{}': {}. The change is lost when the game ends.", what, path_,
                           Describe(db_, rc)));
  }
}

template <typename Bind>
void SqlitePrefs::WriteValue(const std::string& key, int type, Bind bindValue) {
  BindKey(upsert_, key);
  sqlite3_bind_int(upsert_, 2, type);
  bindValue(upsert_);
  Write(upsert_, fmt::format("the preference '{}'", key));
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
  WriteValue(key, kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SqlitePrefs::SetFloat(const std::string& key, float value) {
  WriteValue(key, kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
  WriteValue(key, kString, [&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

bool SqlitePrefs::HasKey(const std::string& key) const {
  ResetOnExit reset{has_};
  BindKey(has_, key);
  int rc = sqlite3_step(has_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    Log::Error(fmt::format("Could not read the preference '{}' from '{}': {}.", key, path_, Describe(db_, rc)));
  }
  return rc == SQLITE_ROW;
}

void SqlitePrefs::DeleteKey(const std::string& key) {
  BindKey(delete_, key);
  Write(delete_, fmt::format("the deletion of the preference '{}'", key));
}

void SqlitePrefs::DeleteAll() { Write(deleteAll_, "the deletion of all preferences"); }
