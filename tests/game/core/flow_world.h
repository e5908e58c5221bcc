// The real game scene for the game-flow tests: a fresh save folder, an Engine, BuildGameScene
// (built-in scene data, so no test depends on the shipped files) and the headless backend, with
// helpers that put the game where a test needs it.
#pragma once

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/storage/storage_service.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/scene/game_scene.h"
#include "game/services/ads_manager.h"
#include "platform/headless/headless_backend.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv::test {

class FlowWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `width` x `height`: the screen the scene is built for (0: the engine's default).
  explicit FlowWorld(bool tutorialLevel = true, int width = 0, int height = 0) {
    Log::SetEcho(false);
    if (width > 0 && height > 0) Screen::SetSize(width, height);
    StorageService::Get().SetFolder(folder.path());
    GameSceneOptions options;
    options.loadSceneData = false;
    options.tutorialLevel = tutorialLevel;
    scene = BuildGameScene(engine, options);
    backend.RunFrame();  // creation and first starts
    // Videos are over as they start: the flow's tests need no sponsor clip's frames (the
    // clip's own tests switch this off).
    RewardedVideoService::Get().SetAtOnce(true);
  }
  ~FlowWorld() { Log::SetFolder({}); }

  void Frames(int n) { backend.RunFrames(n); }
  void Seconds(double s) { backend.RunSeconds(s); }

  // A level start as the main menu's play makes it, at `level`, outside the tutorial.
  void StartLevel(std::int32_t level) {
    scene.level->currentLevel = level;
    scene.data->settingData.tutorialOn = false;
    scene.game->LevelStart(false);
  }
  // The ship reaching the ending area: the contact code disables the ship, then wins.
  void Win() {
    scene.player->DisablePlayer();
    scene.game->LevelWin();
  }

  SaveStore& store() { return StorageService::Get().store(); }
  const GameManager::FlowCounts& counts() const { return scene.game->flowCounts(); }

  TempFolder folder;  // outlives the engine
  Engine engine;
  GameScene scene;
  HeadlessBackend backend{engine, kFrame};
};

}  // namespace zv::test
