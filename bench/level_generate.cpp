// Laying out one level with every zone feature: GenerateLevel for level 100 (44 planets, with
// meteors, lightning, diamonds, moving and bouncy planets, reward zones, portals and the info
// item; target <= 1 ms) and level 1,000 (224 planets; target <= 10 ms), with the shipped
// templates and skies and a new player. One untimed generation first unlocks the galaxies up
// to that level (a one-off that saves the records); clearing the level between runs is not
// timed either. Run with --benchmark_repetitions to read medians.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/storage_service.h"
#include "game/data/game_data_manager.h"
#include "game/level/level_templates.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"

namespace {

std::filesystem::path MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zv-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

void BM_GenerateLevel(benchmark::State& state) {
  zv::Log::SetEcho(false);
  const std::filesystem::path folder = MakeTempFolder();
  {
    zv::Engine engine;
    zv::StorageService::Get().SetFolder(folder);
    zv::GameObject* managers = engine.scene().CreateObject("Managers");
    managers->AddComponent<zv::GameDataManager>();
    managers->AddComponent<zv::PlayerManager>();
    auto* level = managers->AddComponent<zv::PlayLevelManager>();
    zv::AssignLevelTemplates(*level, zv::BuildLevelTemplates(engine.scene()));
    engine.Frame(0.0f);
    level->currentLevel = static_cast<std::int32_t>(state.range(0));
    const auto clear = [&] {
      level->ClearLevel();
      // Removes the cleared planets, then lets their endless tweens (moving planets, meteors)
      // notice and drop.
      engine.Frame(1.0f / 60.0f);
      engine.Frame(1.0f / 60.0f);
    };
    level->GenerateLevel();  // unlocks the galaxies of the levels up to this one
    clear();
    std::uint64_t seed = 1;
    double features = 0.0;
    for (auto _ : state) {
      zv::Random::InitState(seed++);
      level->GenerateLevel();
      benchmark::DoNotOptimize(level->planetList.data());
      state.PauseTiming();
      features += static_cast<double>(
          level->bouncyPlanetIndexList.size() + level->rewardZoneIndexList.size() +
          level->portalIndexList.size() + level->lightningObstacleIndexList.size() +
          level->movingPlanetIndexList.size());
      clear();
      state.ResumeTiming();
    }
    state.counters["planets"] = static_cast<double>(level->planetNumInLevel);
    state.counters["featuresPerLevel"] =
        state.iterations() ? features / static_cast<double>(state.iterations()) : 0.0;
  }
  zv::Log::SetFolder({});
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_GenerateLevel)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
