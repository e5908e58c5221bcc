// Drawing and the desktop game's start-up:
// - BM_DrawFrameLevel50: one 540 x 960 frame of the real scene on level 50, the bot flying (so
//   particles, the trail and the HUD are all on screen), drawn by SDL's software renderer.
//   Target: at most 8 ms (median).
// - BM_StartToFirstFrame: `zorvane play --frames 1` from process start to its exit after the
//   first drawn frame (SDL's dummy video driver, software renderer). Target: at most 300 ms.
// - BM_PeakMemoryPlaying: the peak resident memory of `zorvane play --autoplay` over 1,200
//   frames of play (about ten seconds; the dummy driver claims vsync, so the window's pacing
//   cap of twice 60 Hz applies). Target: at most 100 MB.
// The last two run the zorvane executable built beside the benchmarks, on SDL's dummy video
// driver with the software renderer, so they need no display; a GPU driver's own memory (Mesa's
// under Xvfb adds some 80 MB) is not in these figures.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
#include "platform/sdl/offscreen.h"

extern char** environ;

namespace zv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kW = 540, kH = 960;

struct Folder {
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zv-bench-draw-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path = made;
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

void BM_DrawFrameLevel50(benchmark::State& state) {
  Log::SetEcho(false);
  Folder folder;
  {
    Engine engine;
    StorageService::Get().SetFolder(folder.path);
    Random::InitState(50);
    Screen::SetSize(kW, kH);
    GameScene scene = BuildGameScene(engine);
    HeadlessBackend backend(engine, kFrame);
    backend.RunFrame();
    scene.level->currentLevel = 50;
    scene.data->settingData.tutorialOn = false;
    Bot bot;
    // The bot starts the level through the menu and flies for five seconds.
    for (int i = 0; i < 300; ++i) {
      bot.Think();
      backend.RunFrame();
    }
    OffscreenRenderer renderer(kW, kH);
    renderer.Draw();  // the pictures of this level are painted once, up front
    for (auto _ : state) {
      state.PauseTiming();
      bot.Think();
      backend.RunFrame();
      state.ResumeTiming();
      renderer.Draw();
    }
    const FrameDrawer::Stats& s = renderer.drawer().stats();
    state.counters["meshes"] = s.meshes;
    state.counters["particles"] = s.particles;
    state.counters["uiItems"] = s.uiItems;
  }
  Log::SetFolder({});
}
BENCHMARK(BM_DrawFrameLevel50)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

std::filesystem::path Zorvane() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "zorvane";
}

struct Child {
  int status = -1;
  double seconds = 0.0;
  long maxRssKb = 0;
};

// Runs zorvane with `args` on SDL's dummy video driver and waits for it.
Child RunZorvane(const std::vector<std::string>& args) {
  Child c;
  std::vector<std::string> argText{Zorvane().string()};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    if (s.rfind("SDL_VIDEODRIVER=", 0) != 0 && s.rfind("SDL_AUDIODRIVER=", 0) != 0)
      envText.push_back(s);
  }
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return c;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  c.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  c.maxRssKb = usage.ru_maxrss;
  return c;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  Folder folder;
  Child last;
  for (auto _ : state) {
    last = RunZorvane({"play", "--frames", "1", "--software", "--save-dir", folder.path.string()});
    if (last.status != 0) {
      state.SkipWithError("zorvane play did not run");
      return;
    }
    state.SetIterationTime(last.seconds);
  }
  state.counters["maxRssMB"] = static_cast<double>(last.maxRssKb) / 1024.0;
}
BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_PeakMemoryPlaying(benchmark::State& state) {
  Folder folder;
  Child last;
  for (auto _ : state) {
    last = RunZorvane({"play", "--autoplay", "--frames", "1200", "--software", "--seed", "5",
                       "--save-dir", folder.path.string()});
    if (last.status != 0) {
      state.SkipWithError("zorvane play did not run");
      return;
    }
    state.SetIterationTime(last.seconds);
  }
  state.counters["peakRssMB"] = static_cast<double>(last.maxRssKb) / 1024.0;
}
BENCHMARK(BM_PeakMemoryPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
