// Cost of one advance of the tween system in the steady state: 10,000 running tweens of
// different kinds, and 1,000 looping sequences. The target is 0.5 ms per frame for 10,000
// tweens. Each benchmark also counts heap allocations made during the timed advances
// ("allocs/frame"), which must stay 0: the advance allocates nothing once running.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

// The counting operator new below pairs malloc with free; GCC cannot see that the replaced
// operators match once they are inlined and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace zv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Mix { Moves, Everything };

// Runs timed advances and reports the time and the allocations per frame.
void RunAdvances(benchmark::State& state, TweenSystem& tweens) {
  for (int i = 0; i < 10; ++i) tweens.Advance(kFrame, kFrame);  // every tween has started
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    tweens.Advance(kFrame, kFrame);
    ++frames;
  }
  const long allocations = g_allocations.load() - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
  if (allocations != 0) state.SkipWithError("the steady-state advance allocated");
}

void BM_Advance10kTweens(benchmark::State& state) {
  Log::SetEcho(false);
  const Mix mix = static_cast<Mix>(state.range(0));
  Engine engine;
  engine.StartScene();
  TweenSystem& tweens = engine.Extension<TweenSystem>();
  float values[2500] = {};
  for (int i = 0; i < 10000; ++i) {
    GameObject* go = engine.scene().CreateObject("t");
    Transform& t = go->transform();
    t.SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f});
    const float duration = 0.5f + 0.001f * static_cast<float>(i % 500);
    const int kind = mix == Mix::Moves ? 0 : i % 4;
    switch (kind) {
      case 0:  // a moving planet: relative sway, yoyo forever
        Tween::Move(t, {0.6f, 0.0f, 0.0f}, duration)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:  // a meteor spin: relative full turn, forever
        Tween::LocalRotate(t, {0.0f, 0.0f, 360.0f}, 30.0f)
            .SetRelative()
            .SetSpeedBased()
            .SetEase(Ease::Linear)
            .SetLoops(-1);
        break;
      case 2:  // a pulse
        Tween::Scale(t, 0.3f, duration).SetRelative().SetLoops(-1, LoopType::Yoyo);
        break;
      default: {  // a value with an update action
        float* v = &values[i / 4];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
            .SetLoops(-1, LoopType::Yoyo)
            .SetLink(go)
            .OnUpdate([v] { benchmark::DoNotOptimize(*v); });
        break;
      }
    }
  }
  RunAdvances(state, tweens);
}
BENCHMARK(BM_Advance10kTweens)
    ->Arg(static_cast<int>(Mix::Moves))
    ->Arg(static_cast<int>(Mix::Everything))
    ->ArgName("mix")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_Advance1kSequences(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  engine.StartScene();
  TweenSystem& tweens = engine.Extension<TweenSystem>();
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = engine.scene().CreateObject("s");
    Transform& t = go->transform();
    const glm::vec3 base(static_cast<float>(i % 40), static_cast<float>(i / 40), 0.0f);
    t.SetPosition(base);
    // Reward-zone style: a ring of short moves, with a callback, looping forever.
    Sequence s = Tween::NewSequence();
    for (int k = 0; k < 4; ++k) {
      const float a = static_cast<float>(k) * 1.5707963f;
      s.Append(Tween::Move(t, base + glm::vec3(std::cos(a), std::sin(a), 0.0f), 0.15f)
                   .SetEase(Ease::Linear));
    }
    s.AppendCallback([] {}).SetLoops(-1);
  }
  RunAdvances(state, tweens);
}
BENCHMARK(BM_Advance1kSequences)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
