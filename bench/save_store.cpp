// One save point of a won level: the player record (~40 fields) and the level number.
// - BM_SavePoint: the two as separate saves, each its own synchronous=FULL transaction on disk
//   (how the game saved before SaveMany). Target: 2 ms or less.
// - BM_SavePointVsFileRewrite: in the same run, alternately, the save point as the game makes
//   it now (SaveMany: one transaction, one sync of the write-ahead log) and the alternative of
//   keeping the whole save as one JSON file, rewritten whole (temporary file, fsync, rename,
//   folder fsync). Counters: the median of each and "ratio" = one transaction / file rewrite.
//   Target: ratio 0.5 or less.
//
// Besides Google Benchmark's figures, the counters "median_ms" are medians of the individual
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
#include "engine/storage/file_util.h"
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

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A store in a fresh temporary folder; Ready skips the benchmark when it did not open.
struct OpenStore {
  OpenStore() { zv::Log::SetEcho(false); }
  bool Ready(benchmark::State& state) {
    if (!store.IsOpen()) state.SkipWithError("the save store did not open");
    return store.IsOpen();
  }
  TempSaveFolder folder;
  zv::SaveStore store{folder.path()};
};

// 64 player records of different levels, saved in turn.
std::vector<std::string> PlayerRecords() {
  std::vector<std::string> records;
  for (int i = 0; i < 64; ++i) records.push_back(PlayerRecord(i));
  return records;
}

void BM_SavePoint(benchmark::State& state) {
  OpenStore open;
  if (!open.Ready(state)) return;
  zv::SaveStore& store = open.store;
  const std::vector<std::string> records = PlayerRecords();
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
  if (!times.empty()) state.counters["median_ms"] = Median(times);
  state.counters["record_bytes"] = static_cast<double>(records[0].size());
}
BENCHMARK(BM_SavePoint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SavePointVsFileRewrite(benchmark::State& state) {
  OpenStore open;
  if (!open.Ready(state)) return;
  zv::SaveStore& store = open.store;
  const std::vector<std::string> records = PlayerRecords();
  // The rest of a player's save, so the whole file holds what the store holds.
  for (const char* key : {"SaveColorDataKey", "SaveSpaceShipDataKey", "SaveGalaxyDataKey",
                          "SaveInfoItemDataKey", "SaveSettingDataKey"}) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 24; ++i)
      list.push_back({{"index", i}, {"unlocked", i % 3 == 0}, {"seen", true}});
    store.Save(key, list.dump());
  }
  store.Save("SavePlayerDataKey", records[0]);
  store.SaveInt("CurrentLevel", 0);
  nlohmann::json whole = nlohmann::json::parse(store.ExportJson().value_or("{}"));
  const std::filesystem::path file = open.folder.path() / "save.json";
  std::vector<double> tx, rewrite;
  int level = 0;
  for (auto _ : state) {
    const std::string& record = records[static_cast<std::size_t>(level % 64)];
    const std::string levelText = std::to_string(level);
    const zv::SaveStore::Entry entries[] = {{"CurrentLevel", levelText},
                                            {"SavePlayerDataKey", record}};
    auto t0 = std::chrono::steady_clock::now();
    const bool saved = store.SaveMany(entries);
    auto t1 = std::chrono::steady_clock::now();
    whole["keys"]["CurrentLevel"] = level;
    whole["keys"]["SavePlayerDataKey"] = nlohmann::json::parse(record);
    const bool written = zv::storage::WriteFileAtomically(file, whole.dump());
    auto t2 = std::chrono::steady_clock::now();
    if (!saved || !written) {
      state.SkipWithError("a save failed");
      break;
    }
    tx.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    rewrite.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    ++level;
  }
  const double a = Median(tx), b = Median(rewrite);
  state.counters["tx_median_ms"] = a;
  state.counters["file_median_ms"] = b;
  state.counters["ratio"] = b > 0.0 ? a / b : 0.0;
  state.counters["file_bytes"] = static_cast<double>(whole.dump().size());
}
BENCHMARK(BM_SavePointVsFileRewrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
