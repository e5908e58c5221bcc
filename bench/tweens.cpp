// Cost of one advance of the tween system in the steady state: 10,000 running tweens of
// different kinds, and 1,000 looping sequences. The target is 0.5 ms per frame for 10,000
// tweens. Each benchmark also counts heap allocations made during the timed advances
// ("allocs/frame"), which must stay 0: the advance allocates nothing once running.
//
// Side by side, 10,000 eased float values looping for 0.5 to 1 s, one 16 ms frame per
// iteration, out-quadratic:
// - BM_Eased10k/tweens: our tweens (a getter/setter value tween each);
// - BM_Eased10k/handOurEase: a hand-written loop calling our EaseProgress, the floor for any
//   tween system that calls the same ease;
// - BM_Eased10k/handInline: the same loop with the ease written in place, t (2 - t);
// - BM_Eased10k/tweeny: the tweeny library (tweeny::tween<float>, quadratic out, stepped in
//   whole milliseconds as it counts time), each seeking back to its start when done.
// Target: tweens at most 2 x handOurEase, and ahead of tweeny. scripts/bench --json prints the
// ratios.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

#include <tweeny/tweeny.h>
#include <vector>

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

// ---- 10,000 eased values, four ways ------------------------------------------------------

constexpr int kValues = 10000;
constexpr int kFrameMs = 16;
constexpr float kFrameSeconds = kFrameMs / 1000.0f;

int DurationMs(int i) {
  return 500 + i % 500;
}

enum class EasedWay { Tweens, HandOurEase, HandInline, Tweeny };

// A hand-written eased value: the least any tween needs to keep.
struct HandValue {
  float start, change, elapsed, duration;
};

template <class EaseFn>
void HandLoop(benchmark::State& state, EaseFn ease) {
  std::vector<HandValue> hand(kValues);
  std::vector<float> out(kValues, 0.0f);
  for (int i = 0; i < kValues; ++i) {
    hand[static_cast<size_t>(i)] = {0.0f, 1.0f, 0.0f, DurationMs(i) / 1000.0f};
  }
  for (auto _ : state) {
    for (size_t i = 0; i < hand.size(); ++i) {
      HandValue& h = hand[i];
      h.elapsed += kFrameSeconds;
      if (h.elapsed >= h.duration) h.elapsed -= h.duration;  // loops from the start
      out[i] = h.start + h.change * ease(h.elapsed / h.duration);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void BM_Eased10k(benchmark::State& state, EasedWay way) {
  Log::SetEcho(false);
  switch (way) {
    case EasedWay::Tweens: {
      Engine engine;
      engine.StartScene();
      TweenSystem& tweens = engine.Extension<TweenSystem>();
      std::vector<float> values(kValues, 0.0f);
      for (int i = 0; i < kValues; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationMs(i) / 1000.0f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1);
      }
      for (int i = 0; i < 10; ++i) tweens.Advance(kFrameSeconds, kFrameSeconds);
      for (auto _ : state) {
        tweens.Advance(kFrameSeconds, kFrameSeconds);
        benchmark::DoNotOptimize(values.data());
      }
      state.counters["tweens"] = static_cast<double>(tweens.activeCount());
      break;
    }
    case EasedWay::HandOurEase:
      HandLoop(state, [](float t) { return EaseProgress(Ease::OutQuad, t); });
      break;
    case EasedWay::HandInline:
      HandLoop(state, [](float t) { return t * (2.0f - t); });
      break;
    case EasedWay::Tweeny: {
      std::vector<tweeny::tween<float>> tweens;
      tweens.reserve(kValues);
      for (int i = 0; i < kValues; ++i) {
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(DurationMs(i)).via(tweeny::easing::quadraticOut));
      }
      std::vector<float> out(kValues, 0.0f);
      for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
          tweeny::tween<float>& t = tweens[i];
          out[i] = t.step(static_cast<int32_t>(kFrameMs));
          if (t.progress() >= 1.0f) t.seek(0);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
      }
      break;
    }
  }
}
#define ZV_EASED(label, way) \
  BENCHMARK_CAPTURE(BM_Eased10k, label, EasedWay::way)->Unit(benchmark::kMicrosecond)
ZV_EASED(tweens, Tweens);
ZV_EASED(handOurEase, HandOurEase);
ZV_EASED(handInline, HandInline);
ZV_EASED(tweeny, Tweeny);
#undef ZV_EASED

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
