// The script format of `zorvane script`: one command a line, `#` starts a comment (to the end
// of the line), words separated by spaces or tabs, blank lines ignored.
//
//   wait S                 run round(S * 60) frames (S: seconds, 0 or more)
//   press                  press and release the play area (the HUD's touch area)
//   key NAME               escape space enter tab shift+tab up down left right f11
//   pad NAME               a b start up down left right (a gamepad's buttons)
//   click NAME             tap the control NAME ("GameStopUIManager.playButton", or a scene
//                          path such as "GameStopBoard/PlayButton")
//   drag NAME DX DY S      press on NAME, move by (DX, DY) screen pixels (x right, y down)
//                          over S seconds, release
//   bot on | bot off       the bot plays (it presses for the flight and answers the screens)
//   video complete | skip | unready    what every later rewarded video does
//   shot NAME              NAME.png of this frame in the shots folder
//   controls               one JSON line: the controls shown now
//   state                  one JSON line: the game's state
//
// Parsing checks everything that can be known before the game runs: the command, the number
// and form of its arguments, key names, shot names (letters, digits, '_', '-', '.'; no folder
// part), and that a "Singleton.field" name is a field a screen manager declares. Whether a
// control is shown is only known while the script runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct ScriptCommand {
  enum class Kind { Wait, Press, Key, Pad, Click, Drag, Bot, Video, Shot, Controls, State };
  enum class Video { Complete, Skip, Unready };

  Kind kind = Kind::Wait;
  int line = 0;                // 1-based line of the file
  std::int64_t frames = 0;     // wait, drag: frames at 60 per second (a drag moves over at least 1)
  std::string name;            // key, pad: the key's name; click, drag: the control; shot: the file
  float dx = 0.0f, dy = 0.0f;  // drag, screen pixels with y down
  bool on = false;             // bot
  Video video = Video::Complete;
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  // Empty when the whole text parsed; else the first bad line and what is wrong with it.
  std::string error;
  int errorLine = 0;
  bool ok() const { return error.empty(); }
};

// The longest wait or drag one line may ask for, in seconds (an hour of play).
inline constexpr double kMaxScriptSeconds = 3600.0;

ScriptParseResult ParseScript(std::string_view text);

}  // namespace zv
