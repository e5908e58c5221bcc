// Utility: the game's one global switch besides the time scale.
#pragma once

#include "game/core/game_stage.h"

namespace zv {

struct Utility {
  // Initially Stop, set before any code reads it (constant initialisation).
  static inline GameStage gameStage = GameStage::Stop;
};

}  // namespace zv
