/*
 * Checks how instance() finds its component: one already in the scene is returned and kept,
 * another is looked up once that one is destroyed, and a new one is created when no active one
 * exists. The tests use ProbeManager, whose sceneValue tells a component set up by the scene from
 * one made by the lookup. The last test is separate: it builds the game scene and follows
 * Utility::gameStage, which is static and so is shared by successive engines.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/storage_service.h"
#include "game/core/singleton.h"
#include "game/core/utility.h"
#include "game/scene/game_scene.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

class ProbeManager : public Singleton<ProbeManager> {
  ZV_COMPONENT(ProbeManager)
 public:
  ProbeManager() = default;
  ProbeManager(const ProbeManager&) = default;
  int sceneValue = 0;  // set by the scene; a manager made by the lookup has the default
};

TEST(Singleton, ReturnsTheScenesComponentAndThenAlwaysTheSameOne) {
  Engine engine;
  auto* inScene = engine.scene().CreateObject("Managers")->AddComponent<ProbeManager>();
  inScene->sceneValue = 7;
  engine.Frame(0.016f);
  EXPECT_EQ(ProbeManager::instance(), inScene);
  EXPECT_EQ(ProbeManager::instance(), inScene);
  EXPECT_EQ(ProbeManager::instance()->sceneValue, 7);
}

TEST(Singleton, AMissingManagerIsCreatedOnAnObjectNamedAfterTheClass) {
  Engine engine;
  engine.Frame(0.016f);
  ProbeManager* made = ProbeManager::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "ProbeManager");
  EXPECT_EQ(made->sceneValue, 0);
  EXPECT_EQ(ProbeManager::instance(), made);
  // Two lookups have run by now, so a count of 1 shows that the second reused the created
  // component instead of adding another.
  EXPECT_EQ(engine.scene().FindObjectsOfType<ProbeManager>().size(), 1u);
}

TEST(Singleton, AfterTheCachedOneIsDestroyedTheNextLookupFindsAnotherOrCreatesOne) {
  Engine engine;
  auto* first = engine.scene().CreateObject("First")->AddComponent<ProbeManager>();
  auto* second = engine.scene().CreateObject("Second")->AddComponent<ProbeManager>();
  engine.Frame(0.016f);
  ASSERT_EQ(ProbeManager::instance(), first);
  // A frame runs between Destroy and the next lookup, so the test fixes the result after that
  // frame and says nothing about a lookup made in between.
  Destroy(first->gameObject());
  engine.Frame(0.016f);
  EXPECT_EQ(ProbeManager::instance(), second);
  Destroy(second->gameObject());
  engine.Frame(0.016f);
  ProbeManager* made = ProbeManager::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "ProbeManager");
}

TEST(Singleton, AnInactiveComponentIsNotFound) {
  Engine engine;
  GameObject* hidden = engine.scene().CreateObject("Hidden");
  hidden->AddComponent<ProbeManager>();
  hidden->SetActive(false);
  // The comparison is by owning object: the lookup must hand back a component that sits somewhere
  // other than on the inactive object.
  EXPECT_NE(ProbeManager::instance()->gameObject(), hidden);
}

TEST(GameStage, IsStopBeforeAnyLevelAndStoredAs32Bits) {
  static_assert(sizeof(GameStage) == 4);
  // The stage outlives an engine: a game won before this scene was built must not leak in.
  Utility::gameStage = GameStage::Win;
  Log::SetEcho(false);
  test::TempFolder folder;
  Engine engine;
  StorageService::Get().SetFolder(folder.path());
  GameSceneOptions light;
  light.loadSceneData = false;
  light.tutorialLevel = false;
  light.effects = false;
  BuildGameScene(engine, light);
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  engine.Frame(0.016f);  // creation and first starts: still no level
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  // The numbers are pinned as well as the names, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(GameStage::Play), 0);
  EXPECT_EQ(static_cast<int>(GameStage::Win), 3);
}

}  // namespace
}  // namespace zv
