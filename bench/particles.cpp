// Particle simulation cost: 5,000 live particles with every per-particle module on, stepped
// one 60 Hz frame at a time. Target: at most 0.5 ms per frame (median), and no allocation in
// a steady-state frame (the "allocs/frame" counter must read 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting every allocation of the process: the benchmark reads the count around its loop.
// GCC takes our own malloc-backed pair for a mismatch once it inlines them; it is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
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

// A busy effect: a sphere in a turned, moving parent, local space, gravity, a three-key
// gradient, a size curve, velocity over lifetime and spin. `count` particles stay alive.
ParticleSystem* BusySystem(Engine& engine, int count, Transform* parent) {
  GameObject* go = engine.scene().CreateObject("fx", parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.maxParticles = count;
  ps->main.startLifetime = MinMaxFloat(1.5f, 2.5f);
  ps->main.startSpeed = MinMaxFloat(1.0f, 3.0f);
  ps->main.startSize = MinMaxFloat(0.1f, 0.3f);
  ps->main.startColor = MinMaxColor(glm::vec4(1, 0.3f, 0.2f, 0.3f), glm::vec4(1, 1, 0.5f, 0.3f));
  ps->main.gravityModifier = 0.2f;
  ps->emission.rateOverTime = static_cast<float>(count);  // more than enough to stay full
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color =
      Gradient({{glm::vec3(1, 0.3f, 0.2f), 0.0f}, {glm::vec3(1.0f), 1.0f}},
               {{0.0f, 0.0f}, {1.0f, 0.15f}, {0.0f, 1.0f}});
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = Curve{{0.0f, 0.2f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
  ps->velocityOverLifetime.enabled = true;
  ps->velocityOverLifetime.zMultiplier = 50.0f;
  ps->rotationOverLifetime.enabled = true;
  return ps;
}

void RunFramesUntilFull(Engine& engine, const std::vector<ParticleSystem*>& systems) {
  for (int i = 0; i < 600; ++i) {
    engine.Frame(kFrame);
    bool full = true;
    for (ParticleSystem* ps : systems) full = full && ps->particleCount() == ps->main.maxParticles;
    if (full && i > 180) return;
  }
}

// Allocations per frame over ten seconds of steady-state frames, counted outside the timed
// loop so the benchmark library's own bookkeeping does not show.
template <class Fn>
double AllocationsPerFrame(Fn&& frame) {
  constexpr int kFrames = 600;
  const long before = g_allocations.load();
  for (int i = 0; i < kFrames; ++i) frame();
  return static_cast<double>(g_allocations.load() - before) / kFrames;
}

// `systems` effects sharing 5,000 particles, advanced through the engine's frame (the real
// path: LateFrame walks the systems).
void BM_Simulate5000(benchmark::State& state) {
  Log::SetEcho(false);
  const int systems = static_cast<int>(state.range(0));
  Engine engine;
  GameObject* ship = engine.scene().CreateObject("ship");
  ship->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  std::vector<ParticleSystem*> list;
  for (int i = 0; i < systems; ++i)
    list.push_back(BusySystem(engine, 5000 / systems, &ship->transform()));
  RunFramesUntilFull(engine, list);

  float y = 0.0f;
  auto frame = [&] {
    y += 0.1f;
    ship->transform().SetPosition({0.0f, y, 0.0f});
    engine.Frame(kFrame);
  };
  for (auto _ : state) frame();
  long live = 0;
  for (ParticleSystem* ps : list) live += ps->particleCount();
  state.counters["particles"] = static_cast<double>(live);
  state.counters["allocs/frame"] = AllocationsPerFrame(frame);
  state.SetItemsProcessed(state.iterations() * live);
}
BENCHMARK(BM_Simulate5000)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The particle step alone, without the rest of the frame.
void BM_SimulateStepOnly(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  ParticleSystem* ps = BusySystem(engine, 5000, nullptr);
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  RunFramesUntilFull(engine, {ps});
  for (auto _ : state) ps->Simulate(kFrame);
  state.counters["particles"] = static_cast<double>(ps->particleCount());
  state.counters["allocs/frame"] = AllocationsPerFrame([&] { ps->Simulate(kFrame); });
}
BENCHMARK(BM_SimulateStepOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
