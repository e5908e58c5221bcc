// `zorvane view --level N [--seed S]`: the designers' view of a generated level in a window,
// with overlays switched by keys (sim/level_viewer.h lists them): every trigger, the orbit
// each planet gives, the feature zones with their labels, the bot's forecast from the ship and
// the camera's dead zone. Shots (K) are PNG files in --shots DIR.
//
//   zorvane view --level N [--seed S] [--size WxH] [--data DIR] [--overlays LIST]
//                [--shots DIR] [--frames N] [--screenshot FILE] [--software] [--bot] [--json]
//
// --data DIR: the scene-data files to watch (default: the assets' data folder when there is
// one); they are polled once a second, a good edit rebuilds the level with its values, a broken
// one keeps the last good values and shows the reader's message. --frames N quits after N
// frames; --screenshot FILE saves frame N. --json prints the level and the overlay geometry of
// the first frame as one line of JSON and exits without opening a window.
// The player's progress is never touched: the view plays on a temporary save folder.
// Exit status: 0 closed normally; 1 the window could not be opened or the level did not start;
// 2 bad arguments.
#pragma once

#include "app/commands.h"

namespace zv::app {

void RegisterViewCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
