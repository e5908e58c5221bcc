// BuildGameScene: the whole game scene, as the app, the sim and the scenario tests run it —
// every manager on its own object (named after its class), the level templates and the ending
// area, the ship with the main camera and the light, the particle effects, the UI canvas and
// the hand-built tutorial level.
//
// Call it on a fresh Engine whose save folder is already set (StorageService::Get().SetFolder):
// the data manager loads the saved records at the scene's creation step, on the first frame.
// The game stage is put back to Stop and the time scale to 1, since both outlive an engine.
//
// Ownership: the scene owns every object; the pointers returned are for wiring, tools and tests
// and stay valid while the objects live (managers and UI are never destroyed).
#pragma once

#include "engine/core/engine.h"
#include "game/effects/effect_templates.h"
#include "game/level/level_templates.h"
#include "game/player/ship_template.h"
#include "game/ui/game_ui.h"

namespace zv {

class AdsManager;
class CameraMovement;
class CharacterUIManager;
class GalaxyInfoUI;
class InfoMessageUIManager;
class GameDataManager;
class GameManager;
class GameStopUIManager;
class MainMenuUIManager;
class PlayLevelManager;
class PlayerManager;
class ShopUIManager;
class SoundManager;
class StatisticUIManager;
class CodeEntryUIManager;
class TaskListManager;
class SettingUIManager;
class TaskManager;
class TestManager;
class UIManager;
class ReplayRecorder;
class GhostShip;
class VisualEffectManager;

struct GameSceneOptions {
  // Scene data from assets/data/level.json, ship.json and tasks.json; false: the built-in
  // values (the same numbers, without reading files) and no task table.
  bool loadSceneData = true;
  // The hand-built tutorial level of level 0.
  bool tutorialLevel = true;
  // The particle effects of the visual-effect manager (templates and scene effects), from
  // assets/data/effects.json when loadSceneData is set.
  bool effects = true;
};

struct GameScene {
  GameDataManager* data = nullptr;
  GameManager* game = nullptr;
  TestManager* test = nullptr;
  PlayLevelManager* level = nullptr;
  TaskManager* tasks = nullptr;
  TaskListManager* taskList = nullptr;
  SoundManager* sound = nullptr;
  VisualEffectManager* effects = nullptr;
  AdsManager* ads = nullptr;
  UIManager* hud = nullptr;
  GameStopUIManager* board = nullptr;
  MainMenuUIManager* menu = nullptr;
  SettingUIManager* setting = nullptr;
  StatisticUIManager* statistics = nullptr;
  CodeEntryUIManager* codeEntry = nullptr;
  ShopUIManager* shop = nullptr;
  CharacterUIManager* character = nullptr;
  GalaxyInfoUI* galaxyInfo = nullptr;
  InfoMessageUIManager* infoMessage = nullptr;
  PlayerManager* player = nullptr;
  CameraMovement* camera = nullptr;
  LevelTemplates templates;
  ShipObjects ship;
  EffectObjects effectObjects;  // empty without options.effects
  GameUI ui;
  GameObject* tutorialLevel = nullptr;
  ReplayRecorder* recorder = nullptr;  // on the ship
  GhostShip* ghost = nullptr;
};

GameScene BuildGameScene(Engine& engine, const GameSceneOptions& options = {});

}  // namespace zv
