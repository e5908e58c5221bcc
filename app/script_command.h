// `zorvane script FILE [--save-dir DIR] [--size WxH] [--seed N] [--date YYYY-MM-DD] [--lang CODE]
// [--shots DIR] [--json]`: plays the whole game headless from a script of inputs
// (sim/script_parser.h gives the format, sim/script_runner.h the run). `state` and `controls` lines
// print one JSON line each on stdout; the run ends with a summary line (JSON with --json).
//
// --date fixes the day the game takes for today (the daily level); without it the system's.
// The save goes to --save-dir, or to a fresh temporary folder removed at the end: never the
// player's own progress.
// Exit status: 0 every command ran; 1 a command failed while running ("zorvane script: line N:
// ..." on stderr, e.g. a control that is not shown); 2 bad arguments or a bad line, found
// before anything runs.
#pragma once

#include "app/commands.h"

namespace zv::app {

void RegisterScriptCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
