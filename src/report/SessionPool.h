#pragma once
// SessionPool: runs the report's sessions as child processes (`chapak sim ...`), each a fresh
// launch of the program, at most `parallel` at a time. Each child's standard output and error go
// to its own log file. Every child leads a process group of its own, so a Ctrl-C on the terminal
// reaches the report alone, and is killed with its parent (PR_SET_PDEATHSIG), even when the
// report itself is killed outright. Each of the `parallel` slots is a thread of its own that starts
// a child (vfork: nothing of the report is copied) and waits for it, so one slot's start never
// holds up another's. The outcomes come back in job order, so what the report makes of them does
// not depend on how many ran at once. ReportRun calls it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class StopSignals;

class SessionPool {
public:
  struct Job {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string folder;             // made just before the child starts (its parent must exist); may be empty
    std::string logPath;
  };
  struct Outcome {
    int exitCode = -1;   // the child's exit code; -1 when it did not exit by itself
    int signal = 0;      // the signal that ended it
    std::string failure; // why it could not be started
    bool Exited(int code) const { return failure.empty() && signal == 0 && exitCode == code; }
  };

  // Blocks until every job has ended, or until `stop` hears SIGINT or SIGTERM: then it kills the
  // children still running (their whole groups), waits for them, starts no more and returns at
  // once; the jobs not run keep exit code -1. `ended` hears each job as it ends or fails to
  // start, with its outcome, in the order they end, one call at a time, on the slots' threads; the
  // children killed on a stop are not heard.
  static std::vector<Outcome> Run(const std::vector<Job>& jobs, int parallel, StopSignals& stop,
                                  const std::function<void(std::size_t job, const Outcome& outcome)>& ended);
};
