#include "app/commands.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/generate_command.h"
#include "app/play_command.h"
#include "app/render_command.h"
#include "app/replay_command.h"
#include "app/save_command.h"
#include "app/script_command.h"
#include "app/sim_command.h"
#include "app/view_command.h"

namespace zv::app {

// Each sub-command registers its own options and its run step; the order here is the order
// `zorvane --help` lists them in.
void RegisterCommands(CLI::App& app, CommandSet& set) {
  RegisterSaveCommand(app, set);
  RegisterGenerateCommand(app, set);
  RegisterSimCommand(app, set);
  RegisterPlayCommand(app, set);
  RegisterRenderCommand(app, set);
  RegisterScriptCommand(app, set);
  RegisterViewCommand(app, set);
  RegisterReplayCommand(app, set);
}

int RunCommands(CLI::App& app, CommandSet& set) {
  for (const auto& e : set.entries) {
    if (e.sub->parsed()) return e.run();
  }
  // No sub-command: the game window, with the default options.
  (void)app;
  return RunDefaultPlay();
}

}  // namespace zv::app
