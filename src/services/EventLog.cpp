#include "services/EventLog.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <filesystem>
#include <initializer_list>

#include <fmt/format.h>

#include "engine/DataDirectory.h"
#include "engine/Engine.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RunContext.h"
#include "platform/Trace.h"

namespace {
constexpr int kBusyTimeoutMs = 5000;
// The store's durability: with a write-ahead log, NORMAL keeps every committed event through a
// kill of the process and syncs only when the log is checkpointed, not on every append (FULL,
// SQLite's default, syncs the log once per event).
constexpr const char* kDurability = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, utc REAL, service TEXT, name TEXT, params TEXT)";

// Opens `uri` (a file: URI) only to read and looks for the events table: SQLITE_ROW
// when it is there, SQLITE_DONE when not, else the error, with `db` left open for its message.
int OpenEventsToRead(const std::string& uri, sqlite3*& db) {
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  sqlite3_stmt* table = nullptr;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'events'", -1, &table,
                            nullptr);
  }
  const int found = rc == SQLITE_OK ? sqlite3_step(table) : rc;
  sqlite3_finalize(table);
  return found;
}

// `path` as the path of a file: URI, with the characters a URI gives a meaning escaped.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else out.push_back(c);
  }
  return out;
}

// Copies `files` into a new temporary directory, which it returns; "" when it cannot.
std::string CopyForReading(const std::string& path, std::initializer_list<std::string> files) {
  std::error_code ec;
  std::string dir = (std::filesystem::temp_directory_path(ec) / "chapak-events-XXXXXX").string();
  if (ec || !::mkdtemp(dir.data())) return "";
  for (const std::string& file : files) {
    std::filesystem::copy_file(file, std::filesystem::path(dir) / std::filesystem::path(file).filename(), ec);
    if (ec) {
      Log::Error(fmt::format("Cannot copy '{}' to read its analytics events: {}.", path, ec.message()));
      std::filesystem::remove_all(dir, ec);
      return "";
    }
  }
  return dir;
}

std::string Text(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}
}  // namespace

std::string EventLog::PathFor(const std::string& dir) { return DataDirectory::PrefsPath(dir); }

std::unique_ptr<EventLog> EventLog::Open(const std::string& path) {
  std::unique_ptr<EventLog> log(new EventLog());
  log->path_ = path;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  int rc = sqlite3_open_v2(path.c_str(), &log->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(log->db_, kBusyTimeoutMs);
    rc = sqlite3_exec(log->db_, kDurability, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(log->db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(log->db_, "INSERT INTO events(utc, service, name, params) VALUES(?, ?, ?, ?)", -1,
                            &log->insert_, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error(fmt::format("Cannot keep analytics events in '{}': {}. Events of this run are kept in memory only.",
                           path, log->db_ ? sqlite3_errmsg(log->db_) : sqlite3_errstr(rc)));
    return nullptr;
  }
  log->Prune();
  return log;
}

std::unique_ptr<EventLog> EventLog::OpenToRead(const std::string& path) {
  std::unique_ptr<EventLog> log(new EventLog());
  log->path_ = path;
  int found = OpenEventsToRead("file:" + UriPath(path), log->db_);
  if (found != SQLITE_ROW && found != SQLITE_DONE) {
    // In a read-only directory SQLite cannot make the file that readers of a write-ahead log
    // share, so the file is read as it stands (immutable) when no log of unmerged writes lies
    // beside it, or else from a copy of the two.
    const std::string first = sqlite3_errmsg(log->db_);
    sqlite3_close(log->db_);
    log->db_ = nullptr;
    std::error_code ec;
    const std::string wal = path + "-wal";
    const auto walBytes = std::filesystem::file_size(wal, ec);
    if (!ec && walBytes > 0) {
      log->copyDir_ = CopyForReading(path, {path, wal});
      const std::filesystem::path copy = std::filesystem::path(log->copyDir_) / std::filesystem::path(path).filename();
      if (!log->copyDir_.empty()) found = OpenEventsToRead("file:" + UriPath(copy.string()), log->db_);
    } else {
      found = OpenEventsToRead("file:" + UriPath(path) + "?immutable=1", log->db_);
    }
    if (found != SQLITE_ROW && found != SQLITE_DONE) {
      Log::Error(fmt::format("Cannot read analytics events from '{}': {}.", path, first));
      return nullptr;
    }
  }
  // A store the game has sent no event from yet has no table: it lists nothing.
  if (found == SQLITE_DONE) {
    sqlite3_close(log->db_);
    log->db_ = nullptr;
  }
  return log;
}

void EventLog::Prune() {
  appendsSincePrune_ = 0;
  if (!db_) return;
  const std::string sql = fmt::format(
      "DELETE FROM events WHERE utc < (SELECT max(utc) FROM events) - {} "
      "OR id <= (SELECT max(id) FROM events) - {}",
      MaxAgeDays * 86400.0, MaxEvents);
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    Log::Error(fmt::format("Cannot prune old analytics events in '{}': {}; they are kept.", path_, sqlite3_errmsg(db_)));
}

std::unique_ptr<EventLog> EventLog::InMemory() { return std::unique_ptr<EventLog>(new EventLog()); }

EventLog::~EventLog() {
  RunContext::Leave(&RunContext::events, this);
  sqlite3_finalize(insert_);
  if (db_) sqlite3_close(db_);
  std::error_code ec;
  if (!copyDir_.empty()) std::filesystem::remove_all(copyDir_, ec);
}

namespace {
// The log of a run that was given none.
struct RunMemoryLog {
  std::unique_ptr<EventLog> log = EventLog::InMemory();
};
}  // namespace

EventLog& EventLog::Current() {
  RunContext& run = RunContext::Current();
  return run.events ? *run.events : *run.Own<RunMemoryLog>().log;
}

void EventLog::Record(const std::string& service, const std::string& name, const nlohmann::ordered_json& params) {
  Trace::Write("analytics", {{"service", service}, {"event", name}, {"params", params}});
  if (!Engine::HasCurrent()) return;
  Current().Append(Clock::Utc().Seconds(), service, name,
                   params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void EventLog::Append(double utc, const std::string& service, const std::string& name, const std::string& params) {
  if (insert_) {
    sqlite3_bind_double(insert_, 1, utc);
    sqlite3_bind_text(insert_, 2, service.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 4, params.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (rc == SQLITE_DONE) {
      if (++appendsSincePrune_ >= PruneEvery) Prune();
      return;
    }
    Log::Error(fmt::format("Cannot append analytics event '{}' to '{}': {}. Later events of this run are kept in "
                           "memory only.",
                           name, path_, sqlite3_errmsg(db_)));
    sqlite3_finalize(insert_);
    insert_ = nullptr;
  }
  memory_.push_back({++memoryIds_, utc, service, name, params});
  if (memory_.size() > MaxEvents) memory_.pop_front();
}

void EventLog::ForEach(double sinceUtc, const std::function<void(const Event&)>& visit) const {
  if (db_) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT id, utc, service, name, params FROM events WHERE utc >= ? ORDER BY id",
                                -1, &select, nullptr);
    if (rc == SQLITE_OK) sqlite3_bind_double(select, 1, sinceUtc);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
      visit({sqlite3_column_int64(select, 0), sqlite3_column_double(select, 1), Text(select, 2), Text(select, 3),
             Text(select, 4)});
      rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) Log::Error(fmt::format("Cannot read analytics events from '{}': {}", path_, sqlite3_errmsg(db_)));
    sqlite3_finalize(select);
  }
  for (const Event& e : memory_)
    if (e.utc >= sinceUtc) visit(e);
}

std::vector<EventLog::Event> EventLog::List(double sinceUtc) const {
  std::vector<Event> out;
  ForEach(sinceUtc, [&out](const Event& e) { out.push_back(e); });
  return out;
}
