// ParticleSystem: creation, registration and the play / stop / clear controls. The per-frame
// simulation lives in particle_simulation.cpp.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_simulation.h"

namespace zv {
namespace {

// Systems made while no engine is current (tools, some tests) still get distinct, repeatable
// seeds within a run.
std::uint64_t DetachedSeed() {
  static std::atomic<std::uint64_t> counter{0};
  // Pre-incrementing makes the first detached seed use count 1. The multiplier is odd, so
  // different counts give different products modulo 2^64, and the atomic keeps two threads from
  // drawing the same count.
  return 0xD37AC4EDull + 0x9E3779B97F4A7C15ull * ++counter;
}

}  // namespace

ParticleSystem::ParticleSystem() {
  Register();
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      velocityOverLifetime(other.velocityOverLifetime),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      rotationOverLifetime(other.rotationOverLifetime),
      renderer(other.renderer) {
  // The copy registers for itself instead of taking over other's simulation_, so its destructor
  // clears its own list entry and not the original's.
  Register();
}

ParticleSystem::~ParticleSystem() {
  // Null when no engine was current at creation, or when the RenderSimulation was destroyed first
  // and cleared the pointer.
  if (simulation_) simulation_->Remove(this);
}

void ParticleSystem::Register() {
  simulation_ = RenderSimulation::Current();
  if (simulation_) {
    simulation_->Add(this);
    rng_.Seed(simulation_->NextSeed());
  } else {
    rng_.Seed(DetachedSeed());
  }
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(/*includeInactive=*/true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->particles_.clear();
}

void ParticleSystem::PlaySelf() {
  // Tests emitting_ rather than playing_, so a system that has finished emitting but still counts
  // as playing can be started again.
  if (emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  delayLeft_ = std::max(0.0f, main.startDelay);
  emitAccumulator_ = 0.0f;
  // Without a fixed seed the generator carries on from where it was, so a replay draws further
  // values.
  if (!main.useAutoRandomSeed) rng_.Seed(main.randomSeed);
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::OnEnable() {
  // Switching an effect's object off and on again restarts it.
  if (!main.playOnAwake) return;
  // The stop must come first: it clears emitting_, and PlaySelf would otherwise return early on a
  // system that was still emitting.
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
  PlaySelf();
}

float ParticleSystem::FrameDeltaTime() const {
  const float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A negative speed counts as 0, so it freezes the system instead of rewinding it; 0.02 s at
  // speed 1.5 gives 0.03 s.
  return dt * std::max(0.0f, main.simulationSpeed);
}

}  // namespace zv
