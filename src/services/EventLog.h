#pragma once
// EventLog: keeps every analytics event the stand-ins receive, in an `events` table of an SQLite
// database in the data directory (its own connection, with the store's durability: WAL mode,
// synchronous=NORMAL), or in memory when the run has no data directory. The analytics stand-ins
// append through Record(); `chapak events` lists.
// Game and SDK code never reach it directly.
//
// The log keeps a window of events: at most MaxEvents, none older than MaxAgeDays before the
// newest one. Older events are pruned when the log opens and every PruneEvery appends; the
// in-memory log drops its oldest events past MaxEvents.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

class EventLog {
public:
  struct Event {
    std::int64_t id = 0;
    double utc = 0;  // seconds since 1970 on the engine's UTC clock
    std::string service;
    std::string name;
    std::string params;  // a JSON object
  };

  static constexpr std::size_t MaxEvents = 20000;
  static constexpr double MaxAgeDays = 90;
  static constexpr int PruneEvery = 1000;

  // The database the events of data directory `dir` are kept in: the preference store's file
  // (open the store first, so a new file is set up as a store).
  static std::string PathFor(const std::string& dir);

  // Opens (creating when missing) the events table at `path`. Null, with an error-log line,
  // when the database cannot be opened or the table cannot be created.
  static std::unique_ptr<EventLog> Open(const std::string& path);
  static std::unique_ptr<EventLog> InMemory();
  // Opens the events table at `path` only to read it (`chapak events`, beside a running game, or
  // on a read-only disk): creates, changes and prunes nothing in its directory. Null, with an
  // error-log line, when it cannot.
  static std::unique_ptr<EventLog> OpenToRead(const std::string& path);

  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // The log of the current run (RunContext::events); while that slot is empty, an in-memory log
  // the run owns.
  static EventLog& Current();

  // Writes one `analytics` trace line and appends the event to the current run's log, stamped
  // with the engine's UTC clock; without an engine there is no run to keep it.
  static void Record(const std::string& service, const std::string& name, const nlohmann::ordered_json& params);

  // A failed write is logged and the event kept in memory for the rest of the run.
  void Append(double utc, const std::string& service, const std::string& name, const std::string& params);
  // Events at or after `sinceUtc`, oldest first, one at a time (nothing is collected).
  void ForEach(double sinceUtc, const std::function<void(const Event&)>& visit) const;
  // The same, collected.
  std::vector<Event> List(double sinceUtc = -1e300) const;

private:
  EventLog() = default;
  // Deletes the events outside the window.
  void Prune();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::string path_;
  std::string copyDir_;  // the temporary copy read instead of a read-only directory's files
  std::deque<Event> memory_;
  std::int64_t memoryIds_ = 0;
  int appendsSincePrune_ = 0;
};
