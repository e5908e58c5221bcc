#include "game/scene/game_scene.h"

#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "game/core/test_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/level/visual_effect_manager.h"
#include "game/player/camera_movement.h"
#include "game/player/player_manager.h"
#include "game/scene/tutorial_level.h"
#include "game/services/ads_manager.h"
#include "game/services/sound_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {

// ---- particle effects (scene data) ----
struct BurstLook {
  const char* name;
  int count;
  float lifetime;
  float speed;
  float size;
  glm::vec4 color;
};
const BurstLook kCharacterExplode{"CharacterExplode", 40, 0.9f, 3.5f, 0.12f, {1.0f, 0.55f, 0.2f, 1}};
const BurstLook kPlanetExplode{"PlanetExplode", 60, 1.1f, 4.5f, 0.16f, {0.7f, 0.8f, 1.0f, 1}};
const BurstLook kBlastOff{"BlastOffEffect", 16, 0.4f, 2.0f, 0.1f, {1.0f, 0.9f, 0.6f, 1}};
const BurstLook kPortalFlash{"PortalEffect", 30, 0.7f, 2.5f, 0.12f, {0.6f, 0.4f, 1.0f, 1}};
const BurstLook kWinBurst{"WinEffect", 80, 1.4f, 6.0f, 0.14f, {1.0f, 0.85f, 0.3f, 1}};
const BurstLook kWinBurst2{"WinEffect2", 50, 1.8f, 3.0f, 0.2f, {0.4f, 1.0f, 0.6f, 1}};
constexpr float kBoostTrailRate = 60.0f;
constexpr float kBoostTrailLifetime = 0.35f;
constexpr float kTitleSeconds = 2.0f;

ParticleSystem* AddBurst(GameObject* object, const BurstLook& look) {
  auto* ps = object->AddComponent<ParticleSystem>();
  ps->main.duration = look.lifetime;
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = look.lifetime;
  ps->main.startSpeed = look.speed;
  ps->main.startSize = look.size;
  ps->main.startColor = look.color;
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->main.maxParticles = look.count;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {ParticleBurst{0.0f, look.count, 1, 0.01f}};
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radius = 0.1f;
  return ps;
}

GameObject* BurstTemplate(Scene& scene, const BurstLook& look) {
  GameObject* t = scene.CreateTemplate(look.name);
  AddBurst(t, look);
  return t;
}

ParticleSystem* AddTrail(GameObject* object, const glm::vec4& color) {
  auto* ps = object->AddComponent<ParticleSystem>();
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = kBoostTrailLifetime;
  ps->main.startSpeed = 0.2f;
  ps->main.startSize = 0.15f;
  ps->main.startColor = color;
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->main.maxParticles = 64;
  ps->emission.rateOverTime = kBoostTrailRate;
  ps->shape.radius = 0.05f;
  return ps;
}

void BuildEffects(Scene& scene, VisualEffectManager& effects, const ShipObjects& ship) {
  effects.characterExplode = BurstTemplate(scene, kCharacterExplode);
  effects.planetExplode = BurstTemplate(scene, kPlanetExplode);
  effects.blastOffEffect = BurstTemplate(scene, kBlastOff);
  effects.portalEffect = BurstTemplate(scene, kPortalFlash);

  Transform* shipTransform = ship.ship ? &ship.ship->transform() : nullptr;
  GameObject* boost = scene.CreateObject("BoostModeEffect", shipTransform);
  ParticleSystem* boostRoot = boost->AddComponent<ParticleSystem>();
  boostRoot->main.looping = false;
  boostRoot->main.playOnAwake = false;
  boostRoot->emission.rateOverTime = 0.0f;
  AddTrail(scene.CreateObject("BoostTrailCore", &boost->transform()), {1.0f, 0.85f, 0.3f, 1});
  AddTrail(scene.CreateObject("BoostTrailGlow", &boost->transform()), {1.0f, 0.5f, 0.2f, 0.6f});
  effects.boostModeEffect = boostRoot;

  GameObject* win = scene.CreateObject("WinEffect", shipTransform);
  effects.winEffect = AddBurst(win, kWinBurst);
  effects.winEffect2 = AddBurst(scene.CreateObject("WinEffect2", shipTransform), kWinBurst2);
  win->SetActive(false);

  Transform* cameraTransform = ship.camera ? &ship.camera->transform() : nullptr;
  GameObject* title = scene.CreateObject("GalaxyTitleEffect", cameraTransform);
  title->transform().SetLocalPosition(glm::vec3(0.0f, 2.5f, 10.0f));
  ParticleSystem* titleRoot = title->AddComponent<ParticleSystem>();
  titleRoot->main.duration = kTitleSeconds;
  titleRoot->main.looping = false;
  titleRoot->main.playOnAwake = false;
  titleRoot->main.useUnscaledTime = true;
  titleRoot->emission.rateOverTime = 0.0f;
  titleRoot->emission.bursts = {ParticleBurst{0.0f, 1, 1, 0.01f}};
  titleRoot->main.startLifetime = kTitleSeconds;
  titleRoot->main.startSpeed = 0.0f;
  scene.CreateObject("TitlePicture", &title->transform());
  effects.galaxyTitleEffect = titleRoot;
}

template <class T>
T* Manager(Scene& scene) {
  return scene.CreateObject(T::kTypeName)->template AddComponent<T>();
}

}  // namespace

GameScene BuildGameScene(Engine& engine, const GameSceneOptions& options) {
  Scene& scene = engine.scene();
  Utility::gameStage = GameStage::Stop;
  Time::set_timeScale(1.0f);

  GameScene s;
  // The data manager first: its creation step loads what every other first start reads.
  s.data = Manager<GameDataManager>(scene);
  s.test = Manager<TestManager>(scene);
  s.level = Manager<PlayLevelManager>(scene);
  s.tasks = Manager<TaskManager>(scene);
  s.sound = Manager<SoundManager>(scene);
  s.effects = Manager<VisualEffectManager>(scene);
  s.ads = Manager<AdsManager>(scene);
  s.hud = Manager<UIManager>(scene);
  s.board = Manager<GameStopUIManager>(scene);
  s.menu = Manager<MainMenuUIManager>(scene);
  s.game = Manager<GameManager>(scene);

  s.templates = options.loadSceneData ? BuildLevelTemplates(scene)
                                      : BuildLevelTemplates(scene, LevelSceneData::Defaults());
  AssignLevelTemplates(*s.level, s.templates);
  const ShipSceneData shipData =
      options.loadSceneData ? LoadShipSceneData() : ShipSceneData::Defaults();
  s.ship = BuildShipAndCamera(scene, shipData);
  s.player = s.ship.player;
  s.camera = s.ship.cameraMovement;
  if (s.player) {
    LinkEndingAreaTint(*s.player, s.templates.endingAreaParticles, s.templates.endingAreaFlash);
  }
  s.game->directionalLight = s.ship.lightComponent;

  if (options.effects) BuildEffects(scene, *s.effects, s.ship);
  s.ui = BuildGameUI(scene, *s.hud, *s.board, *s.menu);
  if (options.tutorialLevel) {
    s.tutorialLevel = BuildTutorialLevel(scene, s.templates, shipData);
    s.level->tutorialLevel = s.tutorialLevel;
  }
  return s;
}

}  // namespace zv
