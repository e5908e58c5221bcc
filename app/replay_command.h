// `zorvane replay FILE`: plays a recorded run again.
//
//   zorvane replay FILE [--json] [--verify] [--software] [--size WxH] [--verbose]
//
// Without --json or --verify the run plays in the game window, on its own (the player's input
// does not reach it), each frame as long as it was when recorded, and the window closes two
// seconds after its end with a line saying how the run ended. With --json it is simulated headless
// instead and one JSON object is printed:
//   {"file": F, "level": L, "recorded": {"outcome", "frames", "seconds", "xp"},
//    "outcome", "frames", "seconds", "xp", "reproduced": true|false}
// where the top-level outcome, frames, seconds and xp are the simulation's. --verify simulates
// headless too (a line per run without --json) and exits 1 when the simulation does not
// reproduce the recorded outcome, frames and XP.
//
// Never touches the player's progress: the run plays on a scratch save folder. A file that is
// not a replay, is damaged, or comes from another version of the game is refused whole with a
// clear message (exit 1) before anything is played.
// Exit status: 0 played (and, with --verify, reproduced); 1 refused, failed or not reproduced;
// 2 bad input.
#pragma once

#include "app/commands.h"

namespace zv::app {

void RegisterReplayCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
