/*
 * Runs bot and backend in turn until a level start is counted, then the backend alone until the
 * menu rests.
 */
#include "sim/level_start.h"

#include <glm/glm.hpp>

#include "game/bot/bot.h"
#include "game/core/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/scene/game_scene.h"
#include "platform/headless/headless_backend.h"

namespace zv {

int StartLevelAsPlayer(GameScene& scene, HeadlessBackend& backend, Bot& bot, std::int32_t level) {
  scene.level->currentLevel = level;
  scene.data->settingData.tutorialOn = level == 0;
  const auto& counts = scene.game->flowCounts();
  int settle = 0;
  for (; settle < kMaxSettleFrames && counts.levelStarts == 0; ++settle) {
    bot.Think();
    backend.RunFrame();
  }
  // The menu slides away: wait until it has stood still for two frames.
  const auto menuAt = [&scene] {
    // With no menu the position is constant, so two frames settle it.
    return scene.ui.mainMenu ? scene.ui.mainMenu->transform().localPosition() : glm::vec3(0.0f);
  };
  glm::vec3 was = menuAt();
  // settle carries on from the first loop: a start after 100 frames leaves at most 140 for the
  // slide.
  for (int still = 0; settle < kMaxSettleFrames && still < 2; ++settle) {
    backend.RunFrame();
    const glm::vec3 now = menuAt();
    still = now == was ? still + 1 : 0;
    was = now;
  }
  // Running out of frames during the slide still counts as started.
  return counts.levelStarts == 0 ? -1 : settle;
}

}  // namespace zv
