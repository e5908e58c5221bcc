// What the game's particle effects cost per 60 Hz frame, on an engine holding only the ship, the
// camera and the effects (built-in looks), the camera climbing as in play:
//   Background — the zone's background and the distant planets, as on every frame of play.
//   Busiest    — the background plus the boost trail, the zone-pass burst, the galaxy title and
//                an explosion and a blast-off puff made every 30 frames (more than play ever
//                shows at once).
// Target: Background at most 0.02 ms and Busiest at most 0.1 ms per frame (median), so the
// effects stay a small part of the level-50 frame (bench_frame_level50).
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/scene_data.h"
#include "engine/render/particle_system.h"
#include "game/effects/effect_templates.h"
#include "game/effects/visual_effect_manager.h"
#include "game/player/player_manager.h"
#include "game/player/ship_template.h"
#include "platform/headless/headless_backend.h"

namespace zv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct EffectsWorld {
  EffectsWorld() {
    Log::SetEcho(false);
    ship = BuildShipAndCamera(engine.scene(), ShippedSceneData<ShipSceneData>(kShipSceneResource));
    effects =
        engine.scene().CreateObject("VisualEffectManager")->AddComponent<VisualEffectManager>();
    objects =
        BuildEffects(engine.scene(), ShippedSceneData<EffectSceneData>(kEffectSceneResource), ship);
    AssignEffects(*effects, objects);
    backend.RunFrames(2);
  }
  // The ship (and the camera after it) climbing at the blast-off speed.
  void Frame() {
    ship.ship->transform().SetPosition(ship.ship->transform().position() +
                                       glm::vec3(0.0f, 7.5f * kFrame, 0.0f));
    backend.RunFrame();
  }

  Engine engine;
  ShipObjects ship;
  VisualEffectManager* effects = nullptr;
  EffectObjects objects;
  HeadlessBackend backend{engine, kFrame};
};

void BM_EffectsBackground(benchmark::State& state) {
  EffectsWorld w;
  for (int i = 0; i < 120; ++i) w.Frame();  // the background settles to its steady count
  for (auto _ : state) w.Frame();
}
BENCHMARK(BM_EffectsBackground)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_EffectsBusiest(benchmark::State& state) {
  EffectsWorld w;
  w.ship.player->singleBoostTime = 1000.0f;  // the trail never runs out
  w.effects->BoostModeEffectOn();
  w.effects->WinEffectOn();
  long frame = 0;
  int particles = 0;
  for (auto _ : state) {
    if (frame % 30 == 0) {
      w.effects->PlayerExplodeEffect();
      w.effects->BlastOffEffectOn(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (frame % 180 == 0) {
      w.effects->canPlayGalaxyTitleEffect = true;
      w.effects->PlayGalaxyTitleEffect(0);
    }
    w.Frame();
    ++frame;
  }
  for (ParticleSystem* ps : w.engine.scene().FindObjectsOfType<ParticleSystem>())
    particles += ps->particleCount();
  state.counters["particles"] = particles;
}
BENCHMARK(BM_EffectsBusiest)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
