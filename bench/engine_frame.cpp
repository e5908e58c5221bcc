// One frame of a scene with 2,000 objects and 500 trigger volumes, 50 of which move with rigid
// bodies; each frame runs one fixed step, so the overlap search is always in the figure.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace {

class Spinner : public zv::Behaviour {
  ZV_COMPONENT(Spinner)
 public:
  Spinner() = default;
  Spinner(const Spinner&) = default;
  void Update() override { transform().Rotate({0, 0, 30.0f * zv::Time::deltaTime()}); }
};

void BuildScene(zv::Engine& engine) {
  zv::RandomSource rnd(1);
  zv::Scene& scene = engine.scene();
  int triggers = 0;
  for (int i = 0; i < 2000; ++i) {
    zv::GameObject* o = scene.CreateObject("o" + std::to_string(i));
    o->transform().SetPosition({rnd.Range(-50.0f, 50.0f), rnd.Range(0.0f, 400.0f), 0.0f});
    if (i % 4 == 0 && triggers < 500) {
      ++triggers;
      if (triggers <= 50) {
        auto* rb = o->AddComponent<zv::Rigidbody>();
        rb->velocity = {rnd.Range(-2.0f, 2.0f), rnd.Range(-2.0f, 2.0f), 0.0f};
        o->AddComponent<zv::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
      } else {
        o->AddComponent<zv::SphereCollider>()->radius = rnd.Range(0.5f, 3.0f);
      }
    }
    if (i % 10 == 0) o->AddComponent<Spinner>();
  }
}

void BM_EngineFrame(benchmark::State& state) {
  zv::Log::SetEcho(false);
  zv::Engine engine;
  BuildScene(engine);
  engine.Frame(zv::Time::kFixedDeltaTime);
  for (auto _ : state) {
    engine.Frame(zv::Time::kFixedDeltaTime);
  }
  state.counters["contacts"] = static_cast<double>(engine.physics().contactCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
