/*
 * Assembles the playable scene in one pass and returns pointers to what it made. The manager
 * objects come first, then the level templates, the ship with its camera, the effects, the
 * screens, the audio visuals and the tutorial level. Later steps take what earlier ones left in
 * the GameScene `s`, so the order is part of the wiring: a step moved ahead of its source would
 * get a null pointer or empty data. One flag, taken from loadSceneData, picks between compiled-in
 * values and files for the scene data read here.
 */
#include "game/scene/game_scene.h"

#include "engine/core/time.h"
#include "engine/data/scene_data.h"
#include "engine/render/light.h"
#include "engine/ui/focus_handler.h"
#include "engine/ui/graphic.h"
#include "game/audio_visuals/audio_visuals.h"
#include "game/core/game_manager.h"
#include "game/core/test_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/effects/effect_templates.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/color_blind_look.h"
#include "game/level/play_level_manager.h"
#include "game/level/tutorial_level.h"
#include "game/player/camera_movement.h"
#include "game/player/player_manager.h"
#include "game/replay/ghost_ship.h"
#include "game/replay/replay_recorder.h"
#include "game/services/access_scene_data.h"
#include "game/services/ads_manager.h"
#include "game/services/sound_manager.h"
#include "game/tasks/task_list_manager.h"
#include "game/tasks/task_manager.h"
#include "game/tasks/task_table.h"
#include "game/ui/carousel_ui.h"
#include "game/ui/character_ui.h"
#include "game/ui/character_ui_manager.h"
#include "game/ui/code_entry_ui.h"
#include "game/ui/code_entry_ui_manager.h"
#include "game/ui/color_board_strollview_controller.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/info_message_ui_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/setting_ui.h"
#include "game/ui/setting_ui_manager.h"
#include "game/ui/shop_ui.h"
#include "game/ui/shop_ui_manager.h"
#include "game/ui/space_ship_board_strollview_controller.h"
#include "game/ui/statistic_shop_layout.h"
#include "game/ui/statistic_ui.h"
#include "game/ui/statistic_ui_manager.h"
#include "game/ui/switch_scanner.h"
#include "game/ui/task_list_ui.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {

// Gives T an object of its own, named by T::kTypeName, and returns the component. The `template`
// before AddComponent is required because the argument depends on T, which makes the type of the
// call's result dependent too.
template <class T>
T* Manager(Scene& scene) {
  return scene.CreateObject(T::kTypeName)->template AddComponent<T>();
}

// A scene-data file as shipped (compiled in), or as read from assets/data.
template <class T>
T SceneData(bool shipped, std::string_view resource) {
  return shipped ? ShippedSceneData<T>(resource) : LoadSceneData<T>(resource);
}

}  // namespace

GameScene BuildGameScene(Engine& engine, const GameSceneOptions& options) {
  Scene& scene = engine.scene();
  Utility::gameStage = GameStage::Stop;
  Time::SetTimeScale(1.0f);

  GameScene s;
  // The data manager first: its creation step loads what every other first start reads.
  s.data = Manager<GameDataManager>(scene);
  s.test = Manager<TestManager>(scene);
  s.level = Manager<PlayLevelManager>(scene);
  s.tasks = Manager<TaskManager>(scene);
  s.taskList = Manager<TaskListManager>(scene);
  s.sound = Manager<SoundManager>(scene);
  s.effects = Manager<VisualEffectManager>(scene);
  s.ads = Manager<AdsManager>(scene);
  s.hud = Manager<UIManager>(scene);
  s.board = Manager<GameStopUIManager>(scene);
  s.menu = Manager<MainMenuUIManager>(scene);
  s.setting = Manager<SettingUIManager>(scene);
  s.statistics = Manager<StatisticUIManager>(scene);
  s.shop = Manager<ShopUIManager>(scene);
  s.codeEntry = Manager<CodeEntryUIManager>(scene);
  s.character = Manager<CharacterUIManager>(scene);
  s.galaxyInfo = Manager<GalaxyInfoUI>(scene);
  s.infoMessage = Manager<InfoMessageUIManager>(scene);
  s.game = Manager<GameManager>(scene);

  // Without loadSceneData the scene takes the shipped values compiled in, whatever is on disk.
  const bool shipped = !options.loadSceneData;
  s.templates = BuildLevelTemplates(scene, LoadLevelSceneData(shipped));
  AssignLevelTemplates(*s.level, s.templates);
  // Kept in a local because the tutorial level at the end is built from the same ship data as the
  // ship itself.
  const ShipSceneData shipData = SceneData<ShipSceneData>(shipped, kShipSceneResource);
  s.ship = BuildShipAndCamera(scene, shipData);
  s.player = s.ship.player;
  s.camera = s.ship.cameraMovement;
  // The tint joins the player to the ending area's particles and flash, so it has to wait until
  // both the templates and the ship exist.
  if (s.player) {
    LinkEndingAreaTint(*s.player, s.templates.endingAreaParticles, s.templates.endingAreaFlash);
  }
  s.game->directionalLight = s.ship.lightComponent;
  if (s.ship.ship) s.recorder = s.ship.ship->AddComponent<ReplayRecorder>();
  s.ghost = BuildGhostShip(scene);

  if (options.effects) {
    const EffectSceneData effectData = SceneData<EffectSceneData>(shipped, kEffectSceneResource);
    s.effectObjects = BuildEffects(scene, effectData, s.ship);
    AssignEffects(*s.effects, s.effectObjects);
    // The player is passed as a pointer, unchecked here, so LinkEffects receives null when the
    // ship build gave none.
    LinkEffects(s.player, s.level, s.effectObjects);
  }
  s.ui = BuildGameUI(scene, *s.hud, *s.board, *s.menu);
  // Read once and handed to each screen builder below. From disk the kit goes through
  // LoadUIKitData, not the LoadSceneData that the layouts use.
  const UIKitData kit = shipped ? ShippedSceneData<UIKitData>(kUIKitResource) : LoadUIKitData();
  BuildTaskListUI(scene, s.ui, *s.hud, *s.taskList,
                  SceneData<TaskListLayout>(shipped, kTaskListLayoutResource), kit);
  BuildSettingUI(s.ui, *s.setting, SceneData<MenusLayout>(shipped, kMenusLayoutResource).settings,
                 LoadMenuSettings(shipped), kit);
  BuildStatisticUI(scene, s.ui, *s.statistics,
                   SceneData<StatisticLayout>(shipped, kStatisticLayoutResource), kit);
  BuildShopUI(scene, s.ui, *s.shop, SceneData<ShopLayout>(shipped, kShopLayoutResource), kit);
  BuildCodeEntryUI(s.ui, *s.codeEntry,
                   SceneData<CodeEntryLayout>(shipped, kCodeEntryLayoutResource), kit);
  BuildCollectionUI(scene, s.ui, *s.hud, {s.character, s.galaxyInfo, s.infoMessage},
                    SceneData<CollectionLayout>(shipped, kCollectionLayoutResource), kit);
  // The carousels are built under the character screen's area. Without one, the page keys and the
  // showCoins callback below are not set up either, and the rest of the scene is still built.
  if (GameObject* area = s.character->carouselArea.get()) {
    const CarouselUI carousels = BuildCarousels(
        &area->transform(), SceneData<CarouselLayout>(shipped, kCarouselLayoutResource), kit);
    // Keys: left and right turn a carousel's page, Enter buys or earns the item shown.
    for (StrollviewController* c : {static_cast<StrollviewController*>(carousels.ships),
                                    static_cast<StrollviewController*>(carousels.colors)}) {
      if (!c) continue;
      // Each callback captures c by value because it runs after the loop variable is gone. It is a
      // bare pointer, so the controller must outlive its keys, which are added to the controller's
      // own object.
      AddPageKeys(
          *c->gameObject(), [c](int d) { c->MovePage(d); }, [c] { c->ActivateShownPage(); });
    }
    // A purchase in the grid lowers the diamonds the carousels show.
    const Ref<Text> coins = carousels.totalCoinText;
    // The callback goes through the Ref at each call and skips the update when get() gives null. A
    // balance of 250 is shown as "250".
    s.character->showCoins = [coins](std::int32_t c) {
      if (Text* t = coins.get()) t->text = std::to_string(c);
    };
  }
  // Accessibility: the settings screen switches these; the stored settings reach them when its
  // switches are set at first start.
  const AccessSceneData access = LoadAccessSceneData(shipped);
  s.setting->largeTextScale = access.largeTextScale;
  // Configure takes the looks held in s.templates, so the level templates must be built by now.
  scene.CreateObject(ColorBlindLook::kTypeName)
      ->AddComponent<ColorBlindLook>()
      ->Configure(s.templates.looks, access.colorBlind);
  scene.CreateObject(SwitchScanner::kTypeName)->AddComponent<SwitchScanner>()->stepSeconds =
      access.scanStepSeconds;
  s.level->galaxyNameText = s.ui.galaxyNameText;
  // The task table is scene data: with the built-in values the scene has none (tests set theirs).
  if (options.loadSceneData) s.tasks->allTasks = LoadTaskTable();
  // Receives the whole GameScene, so it runs once the managers, ship and UI are in place.
  // tutorialLevel is still null at this point.
  BuildAudioVisuals(scene, s, SceneData<AudioVisualsData>(shipped, kAudioVisualsResource));
  if (options.tutorialLevel) {
    s.tutorialLevel = BuildTutorialLevel(scene, s.templates, shipData);
    s.level->tutorialLevel = s.tutorialLevel;
  }
  return s;
}

}  // namespace zv
