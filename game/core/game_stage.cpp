/*
 * Maps each stage to a fixed word; a value outside the enum falls through to "?".
 */
#include "game/core/game_stage.h"

namespace zv {

const char* GameStageName(GameStage stage) {
  switch (stage) {
    case GameStage::Play:
      return "Play";
    case GameStage::Stop:
      return "Stop";
    case GameStage::Pause:
      return "Pause";
    case GameStage::Win:
      return "Win";
  }
  return "?";
}

}  // namespace zv
