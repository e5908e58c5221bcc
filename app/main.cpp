// zorvane: the game and its command-line tools.
#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "app/commands.h"

namespace {

int Run(int argc, char** argv) {
  CLI::App app{"Zorvane: a one-touch space arcade game.", "zorvane"};
  app.set_version_flag("--version", std::string("zorvane ") + ZV_VERSION);
  app.require_subcommand(0, 1);
  zv::app::CommandSet commands;
  zv::app::RegisterCommands(app, commands);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help and --version
    std::fprintf(stderr, "zorvane: %s (see zorvane --help)\n", e.what());
    return 2;
  }
  return zv::app::RunCommands(app, commands);
}

}  // namespace

int main(int argc, char** argv) {
  // Every command reports its own failures; this is the last net for a fault, so the player
  // gets one line and an exit status rather than an abort.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvane: unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zorvane: unexpected error\n");
  }
  return 1;
}
