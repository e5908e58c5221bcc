// One headless frame of the real game scene on a level-50 chain: every manager, the HUD, the
// ship waiting at its start and the planets of level 50 on screen, no one listening (the sound
// is not mixed). Target: at most 0.03 ms per frame (median). A second case measures frames of play,
// with the bot orbiting and launching.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/storage_service.h"
#include "game/bot/bot.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/scene/game_scene.h"
#include "platform/headless/headless_backend.h"

namespace zv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int32_t kLevel = 50;

// A fresh save folder for the run, removed afterwards.
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-bench-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

struct Level50 {
  Folder folder;
  Engine engine;
  GameScene scene;
  HeadlessBackend backend{engine, kFrame};

  Level50() {
    Log::SetEcho(false);
    StorageService::Get().SetFolder(folder.path);
    Random::InitState(50);
    scene = BuildGameScene(engine);
    // A headless frame: no one hears it, as in a sim (sim_runner.cpp).
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetListened(false);
    engine.SetFramesDrawn(false);  // nor seen
    backend.RunFrame();
    StartLevel();
    backend.RunFrames(30);  // the menu has gone, the level settled
  }
  ~Level50() { Log::SetFolder({}); }

  void StartLevel() {
    scene.level->currentLevel = kLevel;
    scene.data->settingData.tutorialOn = false;
    scene.game->LevelStart(false);
  }
};

void BM_FrameLevel50Waiting(benchmark::State& state) {
  Level50 w;
  for (auto _ : state) w.backend.RunFrame();
  state.counters["planets"] = static_cast<double>(w.scene.level->planetList.size());
}
BENCHMARK(BM_FrameLevel50Waiting)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FrameLevel50Playing(benchmark::State& state) {
  Level50 w;
  Bot bot;
  for (auto _ : state) {
    bot.Think();
    w.backend.RunFrame();
    // A won level moves on to 51: play level 50 again, so every frame is a level-50 one.
    if (w.scene.level->currentLevel != kLevel && Utility::gameStage == GameStage::Play) {
      state.PauseTiming();
      w.scene.game->ResetBeforeStart();
      w.StartLevel();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameLevel50Playing)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
