// Kills a process that is writing to the store and to the events table beside it at random
// moments and checks that the file stays sound and keeps every write and event the process
// reported as done.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/SqlitePrefs.h"
#include "platform/Log.h"
#include "services/EventLog.h"
#include "support/ScratchDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A running prefs_writer and the last value it reported.
class Writer {
public:
  explicit Writer(const std::string& storePath) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = CHAPAK_TEST_HELPERS_DIR "/prefs_writer";
    char* argv[] = {program.data(), const_cast<char*>(storePath.c_str()), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  ~Writer() {
    if (pid_ > 0) Kill();
    close(out_);
  }

  // Reads what the writer prints until `deadline`, or until its first value when
  // `untilFirst`; false at end of output.
  bool ReadUntil(Clock::time_point deadline, bool untilFirst = false) {
    while (!(untilFirst && printedAny)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd fd{out_, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) return true;
      if (!ReadSome()) return false;
    }
    return true;
  }

  // Kills the writer and takes in everything it printed before dying.
  void Kill() {
    kill(pid_, SIGKILL);
    while (ReadSome()) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own, status " << status;
  }

  int first = 0;
  int reported = 0;
  bool printedAny = false;

private:
  bool ReadSome() {
    char buffer[4096];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        reported = std::stoi(line_);
        if (!printedAny) first = reported;
        printedAny = true;
        line_.clear();
      } else {
        line_ += buffer[i];
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string line_;  // a partly printed value does not count as reported
};

std::string IntegrityCheck(const fs::path& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  sqlite3_stmt* statement = nullptr;
  std::string result = "no result";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

TEST(SqlitePrefsCrashTest, KilledWriterLosesNoReportedWriteOrEventAndLeavesASoundFile) {
  ScratchDir temp;
  const fs::path& dir = temp.path;
  const fs::path path = dir / "prefs.sqlite3";
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> runMs(2, 50);

  int stored = 0;
  for (int iteration = 0; iteration < 50; ++iteration) {
    SCOPED_TRACE("iteration " + std::to_string(iteration));
    Writer writer(path.string());
    // Start the clock at the first write, so every kill lands while writes are going on.
    writer.ReadUntil(Clock::now() + std::chrono::seconds(10), true);
    ASSERT_TRUE(writer.printedAny) << "the writer never wrote";
    ASSERT_EQ(writer.first, stored + 1);
    ASSERT_TRUE(writer.ReadUntil(Clock::now() + std::chrono::milliseconds(runMs(rng))));
    writer.Kill();

    ASSERT_EQ(IntegrityCheck(path), "ok");
    LogCapture log;
    auto prefs = SqlitePrefs::Open(path.string());
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(log.Errors().empty());
    stored = prefs->GetInt("Counter", -1);
    EXPECT_GE(stored, writer.reported);
    EXPECT_LE(stored, writer.reported + 1);

    // Each event follows its store write: the last one kept is the last reported value, or the
    // one after it when the kill came between that event's append and its report.
    auto events = EventLog::Open(path.string());
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(log.Errors().empty());
    const std::vector<EventLog::Event> kept = events->List();
    ASSERT_FALSE(kept.empty());
    EXPECT_GE(kept.back().utc, writer.reported);
    EXPECT_LE(kept.back().utc, stored);
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
