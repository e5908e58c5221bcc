// `zorvane sim`: the bot plays the real game scene headless and reports every attempt.
//
//   zorvane sim [--start-level L] [--levels N] [--seed S] [--save-dir DIR]
//               [--revive accept|decline] [--replays DIR] [--json]
//               [--human [--reaction-mean MS] [--reaction-spread MS] [--misjudge PERCENT]]
//
// Plays until N levels (default 1) counting from L (default: the saved level; 0 is the
// tutorial) are won, retrying a lost level from the end-of-run board up to 20 times. Without
// --save-dir the run uses a fresh temporary folder, removed afterwards; with it the player's
// progress there is played on and saved as the game would. --revive accept watches the revive
// video when it is offered (the headless video completes at once); decline, the default,
// cancels the offer. --human plays like a person (HumanTouch, game/bot/human_touch.h): every
// press of the touch area late by a reaction time (normal, mean 250 ms, spread 60 ms, never
// below 0) and a launch pressed past its window now and then (PERCENT, default 10, for a window
// of a quarter second or less, falling as the window widens); its random stream is its own,
// from the same seed, so the levels are drawn as without it. The screens' controls are clicked
// at once either way.
// cancels the offer. --replays DIR writes the replay of every attempt into DIR (made when
// missing) as level-0040-attempt-02.json, each file written whole or not at all.
//
// Output: with --json one object {"seed": S, "attempts": [...], "final": {...}} (the fields of
// an attempt and of the final state: sim_runner.h — boost hops, portals, reward zones, info
// items and tasks per attempt; the unlocked galaxies and active tasks at the end); otherwise
// one line per attempt and a summary; with --human, the hand's options and tally besides.
// Same options and seed => byte-identical output.
// Exit status: 0 all levels won; 1 the run stopped early (a level not won in 20 attempts, a
// stuck game, an unusable save folder; the attempts played are still printed); 2 bad input.
#pragma once

#include "app/commands.h"
#include "sim/sim_runner.h"

namespace zv::app {

void RegisterSimCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
