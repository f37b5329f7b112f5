#pragma once
// `chapak sim`: runs the game's real scenes headless with a bot, at a fixed frame step, and
// prints a summary. main() parses the command line into SimCommandArgs and calls RunSimCommand.
#include <cstdint>
#include <ostream>
#include <string>

struct SimCommandArgs {
  std::uint64_t seed = 1;
  int matches = 1;
  std::string bot = "perfect";
  std::string mode = "single";
  std::string dataDir;  // empty: a fresh in-memory store
  std::string tracePath;
  std::string remoteConfigPath;
  std::string servicesPath;
  std::string contentDir;  // empty: the game's own assets
  bool checkInvariants = false;
  bool quiet = false;  // no progress line, even when standard error is a terminal
};

// While the run goes, a progress line is redrawn on standard error when it is a terminal (unless
// `quiet`), and Ctrl-C stops the run after the frame it is in; the summary is printed either way.
// Returns the process exit code: 0 when the run finished its matches (and, with the invariant
// checks, broke none), 1 when it stalled or broke an invariant, 2 for a bad option or a content
// file error (reported on `err`; nothing is written then), 130 when Ctrl-C stopped it (and no
// invariant broke before).
int RunSimCommand(const SimCommandArgs& args, std::ostream& out, std::ostream& err);
