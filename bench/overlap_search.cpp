// The trigger overlap search over N volumes (spheres and turned boxes, most on a body) laid out
// in a tall column like the game's chains, or in a square of the same density, against brute
// force over every pair. Target: 5,000 volumes in a column at most 2 ms (median), growing no
// faster than n log n from 50 to 5,000. Each case reports its ratio to brute force on the same
// layout as "vs_brute" (brute-force time / search time), measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/physics/overlap_search.h"
#include "tests/support/overlap_layouts.h"

namespace zv {
namespace {

using test::OverlapLayout;

double BruteSeconds(const std::vector<OverlapSearch::Volume>& v) {
  const auto start = std::chrono::steady_clock::now();
  const auto pairs = OverlapSearch::BruteForce(v);
  benchmark::DoNotOptimize(pairs.data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(benchmark::State& state, OverlapLayout layout) {
  const auto volumes = test::MakeOverlapVolumes(static_cast<int>(state.range(0)), layout, 7);
  OverlapSearch search;
  std::size_t pairs = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) pairs = search.Find(volumes).size();
  const double each =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["pairs"] = static_cast<double>(pairs);
  state.counters["vs_brute"] = BruteSeconds(volumes) / each;
  state.SetComplexityN(state.range(0));
}

void BM_OverlapColumn(benchmark::State& state) {
  Run(state, OverlapLayout::Column);
}
void BM_OverlapSquare(benchmark::State& state) {
  Run(state, OverlapLayout::Square);
}
void BM_OverlapBruteColumn(benchmark::State& state) {
  const auto volumes =
      test::MakeOverlapVolumes(static_cast<int>(state.range(0)), OverlapLayout::Column, 7);
  for (auto _ : state) benchmark::DoNotOptimize(OverlapSearch::BruteForce(volumes).size());
}

BENCHMARK(BM_OverlapColumn)
    ->RangeMultiplier(10)
    ->Range(50, 5000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_OverlapSquare)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlapBruteColumn)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
