// The game stage: whether the ship is in play, stopped, paused or in the short win sequence.
// Stored as a 32-bit signed integer; the one live value is Utility::gameStage.
#pragma once

#include <cstdint>

namespace zv {

enum class GameStage : int32_t {
  Play = 0,   // a level is running and the ship obeys the player
  Stop = 1,   // nothing is being played (before the first level, after a loss, while charging)
  Pause = 2,  // the player paused, or a revive waits for the resume button; time scale 0
  Win = 3,    // the level was won; lasts until the next level starts 1.5 s later
};

const char* GameStageName(GameStage stage);

}  // namespace zv
