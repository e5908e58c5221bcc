// One save point of a won level: the player record (~40 fields) and then the level number, two
// separate saves, each its own synchronous=FULL transaction on disk. Target: 2 ms or less.
//
// Besides Google Benchmark's figures, the counter "median_ms" is the median of the individual
// save points of a run, which the occasional slow fsync does not move.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/save_store.h"

namespace {

std::string PlayerRecord(int level) {
  nlohmann::json j;
  j["playerLevel"] = level;
  j["diamond"] = 1250 + level;
  j["xp"] = 40 * level;
  j["currentSpaceShipIndex"] = 2;
  j["playerColorType"] = 1;
  for (int i = 0; j.size() < 40; ++i) {
    if (i % 3 == 0)
      j["statCounter" + std::to_string(i)] = level * 17 + i;
    else if (i % 3 == 1)
      j["statRatio" + std::to_string(i)] = 0.5 + i;
    else
      j["achievementFlag" + std::to_string(i)] = (i % 2) == 0;
  }
  return j.dump();
}

// The store lives on the real disk (the system temporary folder), not in memory, so the figure
// includes the syncs that make a save survive a power cut.
class TempSaveFolder {
 public:
  TempSaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-bench-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TempSaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_SavePoint(benchmark::State& state) {
  zv::Log::SetEcho(false);
  TempSaveFolder folder;
  zv::SaveStore store(folder.path());
  if (!store.IsOpen()) {
    state.SkipWithError("the save store did not open");
    return;
  }
  std::vector<std::string> records;
  for (int i = 0; i < 64; ++i) records.push_back(PlayerRecord(i));
  std::vector<double> times;
  int level = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool ok = store.Save("SavePlayerDataKey", records[static_cast<std::size_t>(level % 64)]) &&
              store.SaveInt("CurrentLevel", level);
    auto end = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError("a save failed");
      break;
    }
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    ++level;
  }
  if (!times.empty()) {
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                     times.end());
    state.counters["median_ms"] = times[times.size() / 2];
  }
  state.counters["record_bytes"] = static_cast<double>(records[0].size());
}
BENCHMARK(BM_SavePoint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
