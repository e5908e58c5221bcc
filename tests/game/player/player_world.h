// A small play scene for the ship tests: an engine whose save folder is a fresh temporary folder,
// the managers the ship talks to, the level templates, the real ship, camera and light from the
// ship template, and helpers that lay planets out by hand (no generator), put the ship in play
// and run real frames through the headless backend.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/scene_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/storage_service.h"
#include "engine/storage/temp_folder.h"
#include "engine/tween/element_animation.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/level_templates.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/player/ship_template.h"
#include "game/services/sound_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/headless/headless_backend.h"

namespace zv::test {

class PlayerWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  PlayerWorld() {
    Log::SetEcho(false);
    StorageService::Get().SetFolder(folder.path());
    GameObject* managers = engine.scene().CreateObject("Managers");
    data = managers->AddComponent<GameDataManager>();
    level = managers->AddComponent<PlayLevelManager>();
    tasks = managers->AddComponent<TaskManager>();
    game = managers->AddComponent<GameManager>();
    ui = managers->AddComponent<UIManager>();
    sound = managers->AddComponent<SoundManager>();
    effects = managers->AddComponent<VisualEffectManager>();
    templates = BuildLevelTemplates(engine.scene(), LoadLevelSceneData(/*shipped=*/true));
    AssignLevelTemplates(*level, templates);
    objects =
        BuildShipAndCamera(engine.scene(), ShippedSceneData<ShipSceneData>(kShipSceneResource));
    player = objects.player;
    // The revive offer slides in to its local origin when it opens.
    GameObject* popUp = engine.scene().CreateObject("AdsPopUp");
    ElementAnimation::AddMove(*popUp, glm::vec3(0.0f, -2000.0f, 0.0f), 0.3f);
    popUp->transform().SetLocalPosition(glm::vec3(0.0f, -2000.0f, 0.0f));
    ui->adsPopUpUI = popUp;
    backend.RunFrame();  // creation and first-start steps
    data->settingData.tutorialOn = false;
    level->currentLevel = 5;
  }

  // A level start as the game flow makes it, without generating planets: the ship back at its
  // start, stage Play, waiting for the first press.
  void StartLevel(bool win = false) {
    player->ResetPlayer(win);
    Utility::gameStage = GameStage::Play;
    game->levelStart = true;
  }

  // An ordinary planet of template `templateIndex` with `_index` = `index` at `position`; it is
  // also entered in the level's planet list at its index.
  Planet* AddPlanet(std::int32_t index, const glm::vec3& position, float speed = 1.0f,
                    float gravity = 1.0f, int templateIndex = 0) {
    return Place(templates.planets[static_cast<size_t>(templateIndex)], index, position, speed,
                 gravity);
  }
  Planet* AddPowerUp(std::int32_t index, const glm::vec3& position, float gravity) {
    return Place(templates.powerUp, index, position, 1.0f, gravity);
  }
  // A chain of `count` planets straight up, `gap` units apart, the first at `first`.
  void AddChain(std::int32_t count, const glm::vec3& first, float gap,
                std::int32_t powerUpIndex = -1, float powerUpGravity = 10.0f) {
    for (std::int32_t i = 0; i < count; ++i) {
      const glm::vec3 p = first + glm::vec3(0.0f, gap * static_cast<float>(i), 0.0f);
      if (i == powerUpIndex) {
        AddPowerUp(i, p, powerUpGravity);
      } else {
        AddPlanet(i, p);
      }
    }
    level->planetNumInLevel = count;
  }
  Planet& planet(size_t i) { return *level->planetList.at(i).get(); }
  GameObject* field(size_t i) { return planet(i).inGravityCollider->gameObject(); }

  // A plain trigger volume with `tag`, not under any planet.
  GameObject* AddVolume(const std::string& tag, const glm::vec3& position, float radius = 0.3f,
                        Transform* parent = nullptr) {
    GameObject* v = engine.scene().CreateObject(tag + "Volume", parent);
    v->SetTag(tag);
    v->transform().SetPosition(position);
    v->AddComponent<SphereCollider>()->radius = radius;
    return v;
  }

  // Puts the ship at `position` moving with `velocity`, detached and flying.
  void Fly(const glm::vec3& position, const glm::vec3& velocity) {
    player->PlanetGravityOff();
    ship().transform().SetPosition(position);
    body().velocity = velocity;
  }

  void Run(double seconds) { backend.RunSeconds(seconds); }
  void Frames(int n) { backend.RunFrames(n); }
  // Runs frames until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      backend.RunFrame();
    }
    return done();
  }

  GameObject& ship() { return *objects.ship; }
  Rigidbody& body() { return *objects.ship->GetComponent<Rigidbody>(); }
  BoxCollider& box() { return *objects.ship->GetComponent<BoxCollider>(); }
  glm::vec3 shipPosition() { return ship().transform().position(); }
  PlayerData& record() { return *player->playerStatus; }
  TaskTargetData& counters() { return *tasks->targetData; }
  bool reviveOffered() { return ui->IsAdsPopUpOpen(); }
  // The game over clears the level: the list empties.
  bool gameOver() { return level->planetList.empty(); }

  TempFolder folder;  // declared first: it outlives the engine and its store
  struct LogFolderReset {
    ~LogFolderReset() { Log::SetFolder({}); }
  } logFolderReset;
  struct StageReset {
    ~StageReset() { Utility::gameStage = GameStage::Stop; }
  } stageReset;
  Engine engine;
  HeadlessBackend backend{engine, kFrame};
  GameDataManager* data = nullptr;
  PlayLevelManager* level = nullptr;
  TaskManager* tasks = nullptr;
  GameManager* game = nullptr;
  UIManager* ui = nullptr;
  SoundManager* sound = nullptr;
  VisualEffectManager* effects = nullptr;
  LevelTemplates templates;
  ShipObjects objects;
  PlayerManager* player = nullptr;

 private:
  Planet* Place(GameObject* tmpl, std::int32_t index, const glm::vec3& position, float speed,
                float gravity) {
    GameObject* go = engine.scene().Instantiate(tmpl, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Planet* p = go->GetComponent<Planet>();
    p->_index = index;
    p->_speed = speed;
    p->_gravity = gravity;
    // In force at once (the planet's first start would do the same one frame later).
    p->InitPlanetWithSpeedAndGravity(speed, gravity);
    auto& list = level->planetList;
    if (list.size() <= static_cast<size_t>(index)) list.resize(static_cast<size_t>(index) + 1);
    list[static_cast<size_t>(index)] = p;
    return p;
  }
};

}  // namespace zv::test
