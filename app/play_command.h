// `zorvane play` (and `zorvane` with no arguments): the game in a window.
//
//   zorvane play [--fullscreen] [--lang CODE] [--save-dir DIR] [--seed N] [--software]
//                [--autoplay] [--size WxH] [--frames N] [--state-file FILE] [--caption]
//                [--screenshot FILE] [--code CODE] [--date YYYY-MM-DD]
//
// --code plays the level of a level code right after start-up (beside the main progression, as
// the main menu's code entry does); --date fixes the day the game takes for today (the daily
// level, its record and streak);
// --autoplay lets the bot play; --frames quits after N drawn frames (start-up measurements);
// --state-file keeps FILE holding the game's state as one JSON object (frame, stage, level,
// ship position and velocity, the control a press would reach now and where it is in the
// window, the control the keys' focus is on and whether its ring shows), rewritten atomically every
// few frames and at exit, for tests and tools that drive the window from outside; --caption draws a
// thin caption line (level, fuel, stage);
// --screenshot saves the last frame of a --frames run as a PNG (read before it is shown).
// Exit status: 0 closed normally; 1 the window or the save folder could not be opened;
// 2 bad arguments.
#pragma once

#include "app/commands.h"

namespace zv::app {

void RegisterPlayCommand(CLI::App& app, CommandSet& set);
// Opens the window with the default options (no sub-command given).
int RunDefaultPlay();

}  // namespace zv::app
