#pragma once
// ReportRun: the sessions `chapak report` plays. Every session is a fresh launch of the program
// (`chapak sim` as a child process) on its own new data folder, so session counts, day-zero
// events and the session gate behave as for that many new players; sessions run in parallel and
// their seeds are the first seed, the next, and so on, the same for every variant. The variants
// are the baseline and, with a sweep, each value; a value that reads as the baseline's own (the
// value it sets, or else the key's default: RemoteKeyTable) is the baseline and is not played
// twice. The work folder holds, per variant, its remote values (the
// baseline's, the sweep value over them, and the SDK's log switched on unless they say otherwise,
// since the pacing windows are read from it) and, per session, the data folder, the trace and the
// child's output; a session's folder is made as it starts, and its data folder by the session
// itself. ReportCommand calls Run once, after every input has been checked.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/ReportVariant.h"
#include "report/Sweep.h"

class StopSignals;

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
    nlohmann::json baseline = nlohmann::json::object();  // the baseline's remote values
    std::optional<Sweep> sweep;
    double quitChance = 0;  // PlayerPatience: the chance to leave after each interruption
    int jobs = 1;
    std::string keepDir;  // empty: a temporary folder, removed at the end
  };

  enum class Status { Done, CannotStart, SessionFailed, Interrupted };

  // The variants the options make, in the page's order, without their sessions' figures.
  static std::vector<ReportVariant> Plan(const Options& options);
  // Fills `variants`, drawing the progress on the terminal open as `progressFd` (-1: none). With
  // another status than Done, `message` says what went wrong and, when interrupted, what was
  // removed or kept.
  static Status Run(const Options& options, StopSignals& stop, std::vector<ReportVariant>& variants, int progressFd,
                    std::string& message);
};
