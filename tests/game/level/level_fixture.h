// A small level scene for the level tests: an engine whose save folder is a fresh temporary
// folder, the data manager (loading the shipped tables there), the player manager, the level
// generator with every level template, started up. Generate() lays a level out with a seed.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/storage_service.h"
#include "engine/storage/temp_folder.h"
#include "game/data/game_data_manager.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/scene/level_templates.h"

namespace zv::test {

class LevelScene {
 public:
  explicit LevelScene(const LevelSceneData& data = LevelSceneData::Defaults(),
                      bool start = true) {
    Log::SetEcho(false);
    StorageService::Get().SetFolder(folder.path());
    GameObject* managers = engine.scene().CreateObject("Managers");
    dataManager = managers->AddComponent<GameDataManager>();
    players = managers->AddComponent<PlayerManager>();
    level = managers->AddComponent<PlayLevelManager>();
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
  LevelTemplates templates;
};

}  // namespace zv::test
