#include "app/commands.h"

#include <cstdio>

#include <CLI/CLI.hpp>

namespace zv::app {

void RegisterCommands(CLI::App& /*app*/, CommandSet& /*set*/) {}

int RunCommands(CLI::App& app, CommandSet& set) {
  for (const auto& e : set.entries) {
    if (e.sub->parsed()) return e.run();
  }
  // No sub-command: the desktop game would open here; until the window backend is built, say so.
  std::fprintf(stderr, "zorvane: the game window is not part of this build yet; see zorvane --help\n");
  (void)app;
  return 1;
}

}  // namespace zv::app
