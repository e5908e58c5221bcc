// `zorvane render --level L [--seed S] [--frames N] [--size WxH] [--overlays LIST] -o FILE.png
// [--json]`:
// builds the game scene headless on a fresh temporary save folder (the player's progress is
// never touched), starts level L through the main menu's play control, lets the bot play N
// frames (0 by default) and draws one frame offscreen with the software renderer into FILE.
// --overlays draws the designers' overlays over the frame (game/debug/level_overlay.h): a comma
// list of triggers, orbits, zones, forecast, deadzone, or all.
// No display is needed. With --json a line of JSON describes the picture and the game's state.
// Exit status: 0 written; 1 the scene could not be drawn or the file written; 2 bad arguments.
#pragma once

#include "app/commands.h"

namespace zv::app {

void RegisterRenderCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
