// A small level scene for the level tests: an engine whose save folder is a fresh temporary
// folder, the data manager (loading the shipped tables there), the player manager, the level
// generator with every level template and sky, the managers the galaxies call (effects, HUD,
// test manager), started up. Generate() lays a level out with a seed.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/scene_data.h"
#include "engine/storage/storage_service.h"
#include "engine/storage/temp_folder.h"
#include "game/core/test_manager.h"
#include "game/data/game_data_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/level_templates.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/ui/ui_manager.h"

namespace zv::test {

class LevelScene {
 public:
  explicit LevelScene(const LevelSceneData& data = LoadLevelSceneData(/*shipped=*/true),
                      bool start = true) {
    Log::SetEcho(false);
    StorageService::Get().SetFolder(folder.path());
    GameObject* managers = engine.scene().CreateObject("Managers");
    dataManager = managers->AddComponent<GameDataManager>();
    players = managers->AddComponent<PlayerManager>();
    level = managers->AddComponent<PlayLevelManager>();
    effects = managers->AddComponent<VisualEffectManager>();
    hud = managers->AddComponent<UIManager>();
    testManager = managers->AddComponent<TestManager>();
    templates = BuildLevelTemplates(engine.scene(), data);
    AssignLevelTemplates(*level, templates);
    if (start) engine.Frame(0.0f);
  }

  // Lays out a level; a level still on screen is cleared (and removed) first.
  void Generate(std::int32_t levelNumber, std::uint64_t seed) {
    if (!level->planetList.empty()) {
      level->ClearLevel();
      engine.Frame(0.0f);
    }
    level->currentLevel = levelNumber;
    Random::InitState(seed);
    level->GenerateLevel();
  }
  // Runs `seconds` of frames of 1/60 s.
  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  }

  PlayerData& player() { return *players->playerStatus; }
  Planet& planet(size_t i) { return *level->planetList.at(i).get(); }
  glm::vec3 position(size_t i) { return planet(i).transform().position(); }
  size_t count() const { return level->planetList.size(); }
  // Empty space between the gravity fields of planets i - 1 and i.
  float Gap(size_t i) {
    return glm::length(position(i) - position(i - 1)) - planet(i - 1).TriggerRadius() -
           planet(i).TriggerRadius();
  }
  // The gap drawn for link i (from planet i - 1 to i), read back from the layout: the link's
  // length (a bouncy link is 1.6 times longer) less the spacing radii of its two ends — the
  // radius beside a meteor widened by 0.65 / 2.25 (also planets 2 and 3 of level 4), the
  // radius of the planet at powerUpIdx the power-up template's times the zone's factor.
  float LinkGap(size_t i) {
    const std::int32_t L = level->currentLevel;
    const float widen = 1.0f + PlayLevelManager::kObstacleWidening;
    float length = glm::length(position(i) - position(i - 1));
    const auto at = static_cast<std::int32_t>(i);
    if (level->bouncyPlanetEnable && Contains(level->bouncyPlanetIndexList, at)) {
      length /= PlayLevelManager::kBouncyLinkStretch;
    }
    float current = planet(i - 1).TriggerRadius();
    if (planet(i - 1).hasObstacle || (i == 3 && L == 4)) current *= widen;
    float next = 0.0f;
    if (at == level->powerUpIdx) {
      next =
          templates.data.powerUp.fieldRadius * PlayLevelManager::PowerUpRadiusFactor(level->zone);
    } else {
      next = planet(i).TriggerRadius();
      if (planet(i).hasObstacle || (i == 2 && L == 4)) next *= widen;
    }
    return length - current - next;
  }
  static bool Contains(const std::vector<std::int32_t>& list, std::int32_t v) {
    for (std::int32_t x : list) {
      if (x == v) return true;
    }
    return false;
  }
  // Lean of link i (from planet i - 1 to i), degrees; positive leans toward -x.
  float Lean(size_t i) {
    const glm::vec3 s = position(i) - position(i - 1);
    return glm::degrees(std::atan2(-s.x, s.y));
  }

  TempFolder folder;  // declared first: it outlives the engine and its store
  struct LogFolderReset {
    ~LogFolderReset() { Log::SetFolder({}); }
  } logFolderReset;
  Engine engine;
  GameDataManager* dataManager = nullptr;
  PlayerManager* players = nullptr;
  PlayLevelManager* level = nullptr;
  VisualEffectManager* effects = nullptr;
  UIManager* hud = nullptr;
  TestManager* testManager = nullptr;
  LevelTemplates templates;
};

}  // namespace zv::test
