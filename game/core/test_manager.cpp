/*
 * Forces the test sky at start and wipes saved progress on request. The reset first deletes the
 * keys from the store, then replaces the level number and player record held in memory, since a
 * later save of the old values would bring that progress back.
 */
#include "game/core/test_manager.h"

#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/storage/storage_service.h"
#include "game/core/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"

namespace zv {

void TestManager::Start() {
  if (testSkybox && testThisSkybox) RenderSettings::Current().SetSkybox(testSkybox);
}

void TestManager::ResetLevel() {
  // The ship and info-item lists survive on purpose: a reset replays the progress, not the
  // purchases of ships and the collection.
  SaveStore& store = StorageService::Get().store();
  for (const char* key : {GameDataManager::SAVELEVELDATAKEY, GameDataManager::SAVEPLAYERDATAKEY,
                          GameDataManager::SAVECOLORDATAKEY, GameDataManager::SAVEGALAXYDATAKEY,
                          GameDataManager::SAVESETTINGDATAKEY}) {
    store.DeleteKey(key);
  }
  if (PlayLevelManager* level = PlayLevelManager::instance()) level->currentLevel = 1;
  if (PlayerManager* player = PlayerManager::instance()) player->DisablePlayer();
  if (GameManager* game = GameManager::instance()) game->ResetBeforeStart();
  // The record is replaced by a new object, not cleared in place, so a pointer kept to the old one
  // no longer follows the player. DisablePlayer and ResetBeforeStart have already run with the old
  // record.
  if (PlayerManager* player = PlayerManager::instance()) {
    player->playerStatus = std::make_shared<PlayerData>();
  }
  Log::Info("test manager: saved progress reset");
}

}  // namespace zv
