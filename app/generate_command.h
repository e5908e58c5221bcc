// `zorvane generate --level L [--seed S] [--save-dir DIR] [--json]`, or `--code CODE` in place of
// the level and seed: builds level L headless and prints its layout with its share code (none
// for a seed wider than 32 bits), as a readable table or (--json) as JSON. The same level, seed
// and saved player give the same bytes; a code prints the same bytes as its level and seed.
// DIR is only read (see sim/level_generation.h).
// Exit status: 0 printed; 1 the generation could not run; 2 bad arguments.
#pragma once

#include "app/commands.h"

namespace zv::app {

void RegisterGenerateCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
