// TestManager: developer overrides of the start-up data, set on the scene and all off in the
// shipped game.
//
// - editLevel: a hand-built level is in the scene (set by TestLevel); level starts generate
//   nothing.
// - testThisSkybox: the sky is forced to `testSkybox` when first started and at the end of
//   every sky setup.
// - testMode: the data manager plays `testLevel` instead of the saved level and never writes
//   the level number.
// - testThisPlayerStatus: the data manager hands `playerStatus` to the player manager instead
//   of the saved record; the record is then the one saved at the save points.
// - ResetLevel(): a developer action that wipes the saved progress (not the ship and info-item
//   lists) and starts the player over.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/singleton.h"
#include "game/player/player_data.h"

namespace zv {

class Material;

class TestManager : public Singleton<TestManager> {
  ZV_COMPONENT(TestManager)

 public:
  TestManager() = default;
  TestManager(const TestManager&) = default;

  bool editLevel = false;
  bool testMode = false;
  std::int32_t testLevel = 0;
  bool testThisPlayerStatus = false;
  std::shared_ptr<PlayerData> playerStatus = std::make_shared<PlayerData>();
  bool testThisSkybox = false;
  std::shared_ptr<Material> testSkybox;

  // Forces the test sky when asked to.
  void Start() override;

  // Deletes the saved "CurrentLevel", "SavePlayerDataKey", "SaveColorDatakey",
  // "SaveGalaxyDatakey" and "SaveSettingDatakey", sets the current level to 1 and gives the
  // player manager a new default record. Nothing is written: the next save points store the
  // fresh state. The ship is disabled and the level on screen cleared.
  void ResetLevel();
};

}  // namespace zv
