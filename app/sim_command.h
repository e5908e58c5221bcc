// `zorvane sim`: the bot plays the real game scene headless and reports every attempt.
//
//   zorvane sim [--start-level L] [--levels N] [--seed S] [--save-dir DIR]
//               [--revive accept|decline] [--replays DIR] [--json]
//
// Plays until N levels (default 1) counting from L (default: the saved level; 0 is the
// tutorial) are won, retrying a lost level from the end-of-run board up to 20 times. Without
// --save-dir the run uses a fresh temporary folder, removed afterwards; with it the player's
// progress there is played on and saved as the game would. --revive accept watches the revive
// video when it is offered (the headless video completes at once); decline, the default,
// cancels the offer. --replays DIR writes the replay of every attempt into DIR (made when
// missing) as level-0040-attempt-02.json, each file written whole or not at all.
//
// Output: with --json one object {"seed": S, "attempts": [...], "final": {...}} (the fields of
// an attempt and of the final state: sim_runner.h — boost hops, portals, reward zones, info
// items and tasks per attempt; the unlocked galaxies and active tasks at the end); otherwise
// one line per attempt and a summary. Same options and seed => byte-identical output.
// Exit status: 0 all levels won; 1 the run stopped early (a level not won in 20 attempts, a
// stuck game, an unusable save folder; the attempts played are still printed); 2 bad input.
#pragma once

#include "app/commands.h"
#include "sim/sim_runner.h"

namespace zv::app {

void RegisterSimCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
