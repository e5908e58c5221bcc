// Start-up and save-point costs of the saved data, on a save folder that already holds every
// key (a returning player). Targets: LoadAllData <= 20 ms; one save point (the player record,
// then the level number) <= 2 ms. Both include the disk syncs the save store makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/storage_service.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"

namespace zv {
namespace {

// A save folder with everything a player who has played a while has stored.
class ExistingSave {
 public:
  ExistingSave() {
    Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-bench-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) folder_ = made;
    StorageService::Get().SetFolder(folder_);
    data_ = GameDataManager::instance();  // the scene is not started: loads run by hand
    data_->LoadAllData();                 // first launch writes the four lists
    PlayerData& player = *PlayerManager::instance()->playerStatus;
    player.coins = 2480;
    player.playerlevels = 8;
    player.skyboxesIndexList = {0, 1, 2, 3};
    PlayLevelManager::instance()->currentLevel = 23;
    for (auto& g : data_->galaxyDataList) g.isRead = true;
    data_->SavePlayerData();
    data_->SaveLevelData();
    data_->SaveSettingData();
    data_->SaveGalaxyData();
  }
  ~ExistingSave() {
    Log::SetFolder({});
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  GameDataManager& data() { return *data_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  Engine engine_;
  std::filesystem::path folder_;
  GameDataManager* data_ = nullptr;
};

// LoadAllData with the save store already open, as it is at creation.
void BM_LoadAllData(benchmark::State& state) {
  ExistingSave save;
  GameDataManager& data = save.data();
  for (auto _ : state) {
    // Like a fresh manager: the colour and ship lists come from the scene data files again.
    data.colorDataList.clear();
    data.spaceShipDataList.clear();
    data.LoadAllData();
    benchmark::DoNotOptimize(data.galaxyDataList.data());
  }
}
BENCHMARK(BM_LoadAllData)->Unit(benchmark::kMillisecond);

// The same with opening the save store (the first use of the folder at start-up) included.
void BM_OpenStoreAndLoadAllData(benchmark::State& state) {
  ExistingSave save;
  GameDataManager& data = save.data();
  for (auto _ : state) {
    StorageService::Get().SetFolder(save.folder());  // closes the store; LoadAllData reopens it
    data.colorDataList.clear();
    data.spaceShipDataList.clear();
    data.LoadAllData();
    benchmark::DoNotOptimize(data.galaxyDataList.data());
  }
}
BENCHMARK(BM_OpenStoreAndLoadAllData)->Unit(benchmark::kMillisecond);

// A won level's save point: the player record, then the level number.
void BM_SavePoint(benchmark::State& state) {
  ExistingSave save;
  GameDataManager& data = save.data();
  PlayerData& player = *PlayerManager::instance()->playerStatus;
  PlayLevelManager& level = *PlayLevelManager::instance();
  for (auto _ : state) {
    player.coins += 2;
    level.currentLevel += 1;
    data.SavePlayerData();
    data.SaveLevelData();
  }
}
BENCHMARK(BM_SavePoint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
