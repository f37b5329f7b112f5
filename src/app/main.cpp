// chapak: the one program. Subcommands are added as the game grows.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "app/EventsCommand.h"
#include "engine/DataDirectory.h"

int main(int argc, char** argv) {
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

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here with 0; a usage error prints what was wrong and exits 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  if (*events) return RunEventsCommand(DataDirectory::Resolve(dataDir), since, json, std::cout);
  std::printf("%s", app.help().c_str());
  return 0;
}
