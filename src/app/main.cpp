// chapak: the one program. Subcommands are added as the game grows.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <vector>

#include <unistd.h>

#include "app/EventsCommand.h"
#include "app/ReportCommand.h"
#include "app/SeedOption.h"
#include "app/SimCommand.h"
#include "app/WindowModule.h"
#include "engine/DataDirectory.h"
#include "sim/BotStrategy.h"

namespace {
int Run(int argc, char** argv) {
  CLI::App app{"Chapak: a party chant game and its monetization SDK"};
  app.set_version_flag("--version", std::string("chapak ") + CHAPAK_VERSION);
  app.require_subcommand(0, 1);

  std::string dataDir;
  std::string since;
  bool json = false;
  CLI::App* events = app.add_subcommand("events", "List the analytics events the game has sent, newest last");
  events->add_option("--data-dir", dataDir, "Data directory (default: $XDG_DATA_HOME/chapak or ~/.local/share/chapak)");
  events->add_option("--since", since, "Only events at or after this UTC time (2026-12-23T10:00:00Z) or epoch seconds");
  events->add_flag("--json", json, "One JSON object per line");

  SimCommandArgs simArgs;
  CLI::App* sim = app.add_subcommand("sim", "Run the game headless with a bot at accelerated game time");
  AddSeedOption(sim, [&](std::uint64_t seed) { simArgs.seed = seed; }, "Seed of the game's random source (same seed and options: same trace)");
  sim->add_option("--matches", simArgs.matches, "Finished matches to play, across scene reloads");
  sim->add_option("--bot", simArgs.bot, BotStrategy::Usage());
  sim->add_option("--mode", simArgs.mode, "single | online: the mode the bot starts on the menu");
  sim->add_option("--data-dir", simArgs.dataDir, "Keep the store and the events here (default: a fresh in-memory store)");
  sim->add_option("--trace", simArgs.tracePath, "Write the JSON Lines trace to this file");
  sim->add_option("--remote-config", simArgs.remoteConfigPath,
                  "Remote configuration values (JSON object); a comma-separated list of such files plays the\n"
                  "server with one file per launch on the --data-dir, in order, the last for later launches");
  sim->add_option("--services", simArgs.servicesPath,
                  "Scenario of the outside-service stand-ins (JSON). Its \"ads\" section may script the player\n"
                  "leaving the app: \"away\": {\"after\": A, \"every\": E, \"seconds\": S} leaves after A game\n"
                  "seconds, then E game seconds after each return, for S seconds of wall-clock time each.\n"
                  "\"launch\": {\"after\": S} starts this launch's clock S seconds after the last launch on the\n"
                  "--data-dir stopped");
  sim->add_option("--content-dir", simArgs.contentDir, "Read the content files from here instead of the game's assets");
  sim->add_flag("--check-invariants", simArgs.checkInvariants,
                "Check the coin, level, turn and bus invariants as the run goes; exit 1 on a violation");
  sim->add_flag("--quiet", simArgs.quiet, "No progress line, even when standard error is a terminal");
  sim->footer("On a terminal, one line on standard error shows the run's progress: matches finished, time left,\n"
              "wins and failures, game time and speed. Nothing else changes with it: the trace and the summary\n"
              "are the same without a terminal or with --quiet. Ctrl-C stops the run after the frame it is in:\n"
              "the trace ends on a whole line, the summary of what was played is printed, and the exit status\n"
              "is 130.");

  PlayCommandArgs playArgs;
  CLI::App* play = app.add_subcommand("play", "Open the game window (the default command)");
  play->add_option("--data-dir", playArgs.dataDir, "Data directory (default: $XDG_DATA_HOME/chapak or ~/.local/share/chapak)");
  AddSeedOption(play, [&](std::uint64_t seed) { playArgs.seed = seed; }, "Seed of the game's random source (default: a new one each run)");
  play->add_option("--bot", playArgs.bot, std::string("Let a bot play in the window: ") + BotStrategy::Usage());
  play->add_option("--remote-config", playArgs.remoteConfigPath,
                   "Remote configuration values (JSON object), or a comma-separated list, one per launch");
  play->add_option("--services", playArgs.servicesPath, "Scenario of the outside-service stand-ins (JSON)");
  play->add_option("--screenshot-dir", playArgs.screenshotDir, "Save a PNG of every new screen in this directory");
  play->add_option("--quit-after", playArgs.quitAfter, "Close the window after this many seconds");
  play->add_flag("--fullscreen", playArgs.fullscreen, "Start in fullscreen (F11 toggles)");

  ReportCommandArgs reportArgs;
  CLI::App* report = AddReportSubcommand(app, reportArgs);

  // Without a subcommand the program plays: `chapak --seed 3` is `chapak play --seed 3`.
  std::vector<char*> args(argv, argv + argc);
  char playName[] = "play";
  const bool named = argc > 1 && (argv[1][0] != '-' || !std::strcmp(argv[1], "--help") ||
                                  !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--version"));
  if (!named) args.insert(args.begin() + 1, playName);

  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    // --help and --version end here with 0; a usage error prints what was wrong and exits 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  if (*events) return RunEventsCommand(DataDirectory::Resolve(dataDir), since, json, std::cout);
  if (*sim) return RunSimCommand(simArgs, std::cout, std::cerr);
  if (*report) return RunReportCommand(reportArgs, ThisProgram(argv[0]), std::cerr, isatty(STDERR_FILENO));
  if (*play) return WindowModule::RunPlay(playArgs, std::cout, std::cerr);
  std::printf("%s", app.help().c_str());
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  // The last guard: whatever still escapes the commands ends the program with one line and
  // status 2, never an abort.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chapak: stopped on an unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "chapak: stopped on an unexpected error\n");
  }
  return 2;
}
