// chapak sim as a person runs it: on a terminal a progress line is redrawn on standard error,
// without one (or with --quiet) the output is exactly what it always was, and Ctrl-C stops the
// run with a whole trace, the summary of what was played and exit status 130.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FileContents.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The summary without its one line of wall-clock time, which differs from run to run.
std::string WithoutWallTime(const std::string& summary) {
  return std::regex_replace(summary, std::regex("wall time [^\n]*\n"), "");
}

int SummaryMatches(const std::string& summary) {
  std::smatch m;
  return std::regex_search(summary, m, std::regex("\nmatches +([0-9]+)\n")) ? std::stoi(m[1]) : -1;
}

// One `chapak sim` process. Standard output goes to a file; standard error to a pseudo-terminal
// or to a file.
class SimProcess {
public:
  SimProcess(const std::vector<std::string>& options, bool onTerminal, const fs::path& dir)
      : out_(dir / "stdout"), err_(dir / "stderr") {
    std::vector<std::string> args{CHAPAK_BINARY, "sim"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Everything the child needs is ready before the fork: after it, only exec-safe calls.
    const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = onTerminal ? -1 : ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    // Wide enough that the progress line of a long run is never cut.
    winsize size{};
    size.ws_row = 24, size.ws_col = 160;
    pid_ = onTerminal ? ::forkpty(&terminal_, nullptr, nullptr, &size) : ::fork();
    if (pid_ == 0) {
      // As a shell starts a command in the foreground, whatever the test runner ignores.
      ::signal(SIGINT, SIG_DFL);
      ::dup2(out, STDOUT_FILENO);
      if (!onTerminal) ::dup2(err, STDERR_FILENO), ::dup2(in, STDIN_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out);
    if (err >= 0) ::close(err);
    ::close(in);
  }
  ~SimProcess() {
    if (pid_ > 0 && !ended_) ::kill(pid_, SIGKILL), ::waitpid(pid_, nullptr, 0);
    if (terminal_ >= 0) ::close(terminal_);
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Reads what reaches the terminal until `done` says yes or `seconds` have passed.
  bool PumpUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Pump(50);
    }
    return true;
  }
  // Ctrl-C typed on the terminal: the terminal sends SIGINT.
  void PressCtrlC() const { ASSERT_EQ(::write(terminal_, "\x03", 1), 1); }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // The exit status once the process ends; -1 when it does not end in `seconds` or is killed.
  int Wait(double seconds) {
    int status = 0;
    if (!PumpUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, seconds)) return -1;
    ended_ = true;
    // What the process wrote just before it ended.
    while (terminal_ >= 0 && Pump(0)) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& Terminal() const { return shown_; }
  std::string Stdout() const { return Contents(out_); }
  std::string Stderr() const { return Contents(err_); }

private:
  // Returns whether anything was read.
  bool Pump(int timeoutMs) {
    if (terminal_ < 0) {
      ::poll(nullptr, 0, timeoutMs);
      return false;
    }
    pollfd p{terminal_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(terminal_, buffer, sizeof buffer);
    if (n <= 0) return false;
    shown_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  fs::path out_, err_;
  pid_t pid_ = -1;
  int terminal_ = -1;
  bool ended_ = false;
  std::string shown_;  // everything the terminal received
};

// Matches finished so far, as the progress lines on the terminal say.
int ShownMatches(const std::string& terminal) {
  int shown = -1;
  const std::regex progress("\r([0-9]+)/[0-9]+ matches");
  for (auto it = std::sregex_iterator(terminal.begin(), terminal.end(), progress); it != std::sregex_iterator(); ++it)
    shown = std::stoi((*it)[1]);
  return shown;
}
}  // namespace

TEST(SimCommandTerminalTest, CtrlCStopsTheRunWithAWholeTraceTheSummaryAndStatus130) {
  struct Case {
    const char* name;
    bool onTerminal;
  };
  // Typed on the terminal the run shows, or sent by whatever started a run without one.
  for (const Case c : {Case{"Ctrl-C on a terminal", true}, Case{"SIGINT without a terminal", false}}) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path trace = dir.path / "trace.jsonl";
    SimProcess sim({"--matches", "2000", "--seed", "3", "--bot", "mistakes:0.3", "--trace", trace.string()},
                   c.onTerminal, dir.path);
    // Mid-run: a match or two are over.
    auto aMatchIsOver = [&] {
      return c.onTerminal ? ShownMatches(sim.Terminal()) >= 1
                          : Contents(trace).find("\"kind\":\"screen\",\"name\":\"Win\"") != std::string::npos;
    };
    ASSERT_TRUE(sim.PumpUntil(aMatchIsOver, 120)) << sim.Terminal();
    if (c.onTerminal) sim.PressCtrlC();
    else sim.Signal(SIGINT);
    ASSERT_EQ(sim.Wait(120), 130) << sim.Stdout();

    const std::string written = Contents(trace);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n');
    const std::vector<std::string> lines = Lines(written);
    int outcomes = 0;
    for (const std::string& line : lines) {
      const auto json = nlohmann::json::parse(line, nullptr, false);
      ASSERT_FALSE(json.is_discarded()) << "not a whole line of JSON: " << line;
      if (json["kind"] == "screen" && (json["name"] == "Win" || json["name"] == "Fail")) ++outcomes;
    }

    // The summary tells what the trace shows was played, and that it was cut short.
    const std::string summary = sim.Stdout();
    EXPECT_EQ(SummaryMatches(summary), outcomes) << summary;
    EXPECT_GE(outcomes, 1);
    EXPECT_LT(outcomes, 2000);
    EXPECT_NE(summary.find("\ninterrupted  "), std::string::npos) << summary;
    if (c.onTerminal) {
      EXPECT_GE(ShownMatches(sim.Terminal()), 1);
      // The progress line is erased before the summary is printed.
      const std::string erase = "\r\x1b[K";
      EXPECT_EQ(sim.Terminal().substr(sim.Terminal().size() - erase.size()), erase) << sim.Terminal();
    } else {
      EXPECT_EQ(sim.Stderr().find_first_of("\r\x1b"), std::string::npos) << "no progress line without a terminal";
    }
  }
}

TEST(SimCommandTerminalTest, TheProgressLineIsRedrawnInPlaceWithTimeLeftWinsFailuresGameTimeAndSpeed) {
  ScratchDir dir;
  // A run no machine finishes while it is watched: it is stopped once the line has shown a
  // finished match, however fast the matches go.
  SimProcess sim({"--matches", "1000000", "--bot", "mistakes:0.5"}, true, dir.path);
  const std::regex line("\r[1-9][0-9]*/1000000 matches, [0-9hms]+ left \\| [0-9]+ won, [0-9]+ failed \\| game "
                        "time [0-9hms]+ at [0-9]+x\x1b\\[K");
  ASSERT_TRUE(sim.PumpUntil([&] { return std::regex_search(sim.Terminal(), line); }, 120)) << sim.Terminal();
  sim.PressCtrlC();
  ASSERT_EQ(sim.Wait(120), 130) << sim.Terminal();
  const std::string& shown = sim.Terminal();
  // The line never moves down the terminal: the error lines the run prints go above it, each on a
  // line the progress was first erased from.
  std::vector<std::string> printed;
  for (std::size_t from = 0, end; (end = shown.find("\r\n", from)) != std::string::npos; from = end + 2)
    printed.push_back(shown.substr(from, end - from));
  for (const std::string& p : printed) {
    const std::size_t erased = p.rfind("\r\x1b[K");
    EXPECT_EQ(p.compare(erased == std::string::npos ? 0 : erased + 4, 7, "error: "), 0) << p;
  }
}

TEST(SimCommandTerminalTest, WithQuietOrWithoutATerminalTheOutputAndTraceAreTheSame) {
  struct Run {
    std::string out, err, trace;
  };
  auto run = [](bool onTerminal, bool quiet) {
    ScratchDir dir;
    const fs::path trace = dir.path / "trace.jsonl";
    std::vector<std::string> options{"--matches", "2", "--seed", "5", "--bot", "mistakes:0.5", "--trace",
                                     trace.string()};
    if (quiet) options.push_back("--quiet");
    SimProcess sim(options, onTerminal, dir.path);
    EXPECT_EQ(sim.Wait(120), 0);
    // A terminal shows a new line as "\r\n".
    const std::string err = onTerminal ? std::regex_replace(sim.Terminal(), std::regex("\r\n"), "\n") : sim.Stderr();
    return Run{WithoutWallTime(sim.Stdout()), err, Contents(trace)};
  };
  const Run plain = run(false, false);
  EXPECT_EQ(plain.err.find_first_of("\r\x1b"), std::string::npos) << plain.err;
  EXPECT_EQ(SummaryMatches(plain.out), 2) << plain.out;
  EXPECT_EQ(plain.out.find("interrupted"), std::string::npos);
  for (const Run& other : {run(false, true), run(true, true)}) {
    EXPECT_EQ(other.out, plain.out);
    EXPECT_EQ(other.err, plain.err);
    EXPECT_EQ(other.trace, plain.trace);
  }
}
