// `zorvane generate --level L [--seed S] [--save-dir DIR] [--json]`: builds level L headless and
// prints its layout, as a readable table or (--json) as JSON. The same level, seed and saved
// player give the same bytes. DIR is only read (see sim/level_generation.h).
// Exit status: 0 printed; 1 the generation could not run; 2 bad arguments.
#pragma once

#include "app/commands.h"

namespace zv::app {

void RegisterGenerateCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
