// RunScript: plays the whole game headless (main menu, HUD, boards, pop-ups: the scene of
// `zorvane play`, game/scene/game_scene.h) at the fixed 60 Hz step, driven by the commands of a
// parsed script (script_parser.h). Shared by `zorvane script` and the scenario tests.
//
// Input goes the way a player's does: taps and drags are pointer events routed by the UI
// (engine/ui/ui_access.h), keys and gamepad buttons are SDL events turned into the game's input
// by the window's own translator (platform/sdl/sdl_input.h), pressing where `zorvane play`
// presses. A command that presses runs the frames until its release has been handled (two
// frames for a tap or key; a drag's frames plus two).
//
// Output: `state` and `controls` each hand one JSON line (no line feed) to `print`. Screen
// positions there are pixels from the top-left corner, y down, rounded to 0.01:
//   controls: {"controls": [{"name", "rect": [x, y, w, h], "interactable"}, ...]} for every
//             control shown now (active, and on the screen: panels rest off it when closed);
//             interactable: it would respond and a press at its centre reaches it.
//   state:    {"t", "stage", "timeScale", "level", "open", "texts", "player", "ship", "hud",
//             "focus", "focusShown", "sfx", "settings", "applied"}; focus names the control
//             Enter would press now (engine/ui/focus_navigator.h; null when none can take the
//             focus), focusShown whether its ring is drawn; hud maps each UIManager element
//             drawn now that draws
//             something itself or is a control to its rect (the HUD's root and the flying icons'
//             holder, which only hold others, and the invisible touch area are not listed); t
//             counts frames (frames / 60, to the millisecond); sfx lists the effects started since
//             the last state, in order (effects started in the same frame: by identifier, the
//             frame's last one last); settings holds the stored switches (soundOn, musicOn,
//             viberationOn, colorBlindOn, reducedMotionOn, largeTextOn, scanModeOn), applied
//             what the audio channels, the haptics and the looks do now (sfxMuted, musicMuted,
//             hapticsEnabled, textScale of the game's canvas, colorBlindLook).
// Shots are drawn with the software renderer only when a `shot` asks for one.
//
// Deterministic: the same commands, options and save folder content give the same lines and
// pictures. The language is the one asked for, else the saved setting, else English: the
// environment's locale is not read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/script_parser.h"

namespace zv {

// How often the ship lies under the HUD: per frame run (commands' frames, not the start-up one),
// whether the ship is shown and whether its screen point lies inside one of the rectangles the
// `state` line lists under "hud". Frames in play (stage Play) are counted apart: the frames
// behind the revive offer or the pause board are not flown.
struct HudCover {
  std::int64_t shipFrames = 0, coveredFrames = 0;
  std::int64_t playFrames = 0, coveredPlayFrames = 0;
  // Of the covered frames, those covered only by an element that fills the whole screen (the
  // win flash): the picture itself flashes then, no layout leaves the ship under it.
  std::int64_t fullScreenFrames = 0;
  std::map<std::string, std::int64_t> byElement;  // covered frames by the first covering element
  double CoveredShare() const {
    return shipFrames ? static_cast<double>(coveredFrames) / static_cast<double>(shipFrames) : 0;
  }
};

struct ScriptRunOptions {
  std::filesystem::path saveDir;  // must exist; the caller makes and removes temporary ones
  int width = 540, height = 960;  // screen pixels
  std::uint64_t seed = 1;
  std::optional<std::int64_t> day;  // the Clock's day (days since 1970-01-01); none: the system's
  std::string language;             // a code such as "de"; empty: the saved setting or English
  std::filesystem::path shotsDir;   // made when missing; empty: `shot` draws and writes nothing
  std::function<void(const std::string&)> print;  // each state or controls line
  bool measureHudCover = false;                   // fills ScriptRunResult::hudCover
  // When set, `shot NAME` calls it with NAME instead of drawing a picture (no folder needed):
  // the scene is as the shot would draw it, so CollectUIDrawList() lists the shown UI.
  std::function<void(const std::string&)> onShot;
};

struct ScriptRunResult {
  // 0: every command ran; 1: a command failed while running (errorLine says which); 2: the
  // options are unusable (an unknown language: errorLine 0).
  int exitCode = 0;
  int errorLine = 0;
  std::string error;
  std::int64_t frames = 0;  // frames run, the start-up frame included
  std::int32_t commands = 0;
  std::vector<std::filesystem::path> shots;  // in the order written
  std::string stage;                         // at the end
  std::int32_t level = 0;
  // The game quit (the back key on the first main menu) at the command of line quitLine; the
  // commands after it did not run, as a closed window takes no more input.
  bool quit = false;
  int quitLine = 0;
  HudCover hudCover;  // with measureHudCover
};

ScriptRunResult RunScript(const std::vector<ScriptCommand>& commands,
                          const ScriptRunOptions& options);

}  // namespace zv
