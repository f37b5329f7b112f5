#pragma once
// `chapak report`: plays seeded sessions (or reads traces) and writes one HTML page of what the
// SDK did to the player: a session's timeline, ads per format and network, interruptions,
// rewarded opt-ins, revenue and the level reached, per value of a swept remote key. main()
// parses the command line into ReportCommandArgs and calls RunReportCommand.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct ReportCommandArgs {
  int sessions = 8;
  int matches = 10;
  std::uint64_t seed = 1;
  std::string bot = "perfect";
  std::string mode = "single";
  std::string servicesPath;
  std::string remoteConfigPath;
  std::string sweep;               // KEY=V1,V2,...
  std::vector<std::string> traces; // read these instead of running sessions
  std::string output;
  int jobs = 0;                    // 0: one per core
  std::string keepDir;             // keep the sessions' folders here
};

// `program` is the chapak binary the sessions launch. Returns the exit code: 0 when the page was
// written, 1 when a session failed or the page could not be written, 2 for a bad option or an
// unreadable input (reported on `err`; no page is written then). Progress goes to `err` while the
// sessions run, when `terminal` says it is one.
int RunReportCommand(const ReportCommandArgs& args, const std::string& program, std::ostream& err, bool terminal);

// Adds the `report` subcommand and its options, parsed into `args`.
CLI::App* AddReportSubcommand(CLI::App& app, ReportCommandArgs& args);
// The path of the running program, for the sessions to launch.
std::string ThisProgram(const char* argv0);
