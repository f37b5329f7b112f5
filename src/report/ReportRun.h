#pragma once
// ReportRun: the sessions `chapak report` plays. Every session is a fresh launch of the program
// (`chapak sim` as a child process) on its own new data folder, so session counts, day-zero
// events and the session gate behave as for that many new players; sessions run in parallel and
// their seeds are the first seed, the next, and so on, the same for every variant. The work
// folder holds, per variant, its remote configuration file (the given one, the sweep value on
// top, and the SDK's log switched on unless the given file says otherwise, since the pacing
// windows are read from it) and, per session, the data folder, the trace and the child's output.
// ReportCommand calls Run once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/ReportVariant.h"
#include "report/Sweep.h"

class ReportRun {
public:
  struct Options {
    std::string program;  // the chapak binary to launch
    int sessions = 8;
    int matches = 10;
    std::uint64_t seed = 1;
    std::string bot = "perfect";
    std::string mode = "single";
    std::string servicesPath;
    std::string remoteConfigPath;
    std::optional<Sweep> sweep;
    int jobs = 1;
    std::string keepDir;  // empty: a temporary folder, removed at the end
  };

  enum class Status { Done, BadInput, SessionFailed };

  // Fills `variants`, drawing the progress on the terminal open as `progressFd` (-1: none); with
  // another status than Done, `error` says what went wrong.
  static Status Run(const Options& options, std::vector<ReportVariant>& variants, int progressFd, std::string& error);
};
