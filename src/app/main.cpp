// chapak: the one program. Subcommands are added as the game grows.
#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
  CLI::App app{"Chapak: a party chant game and its monetization SDK"};
  app.set_version_flag("--version", std::string("chapak ") + CHAPAK_VERSION);
  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);
  if (argc == 1) std::printf("%s", app.help().c_str());
  return 0;
}
