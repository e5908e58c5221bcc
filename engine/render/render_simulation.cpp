#include "engine/render/render_simulation.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace zv {

RenderSimulation* RenderSimulation::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Extension<RenderSimulation>() : nullptr;
}

RenderSimulation::~RenderSimulation() {
  for (ParticleSystem* ps : systems_) {
    if (ps) ps->simulation_ = nullptr;
  }
  for (TrailRenderer* t : trails_) {
    if (t) t->simulation_ = nullptr;
  }
}

void RenderSimulation::OnPhase(FramePhase phase) {
  if (phase != FramePhase::LateFrame) return;
  Compact();
  // Particles and trails are only looked at: a frame nobody draws leaves them as they are.
  if (!Time::framesDrawn()) return;
  // Nothing in a step can create or delete a system or trail, so the lists hold still while
  // they are walked.
  for (ParticleSystem* ps : systems_) {
    if (!ps->isActiveAndEnabled()) continue;
    ps->Simulate(ps->FrameDeltaTime());
  }
  for (TrailRenderer* trail : trails_) trail->SimulateFrame();
}

const std::vector<ParticleSystem*>& RenderSimulation::particleSystems() {
  Compact();
  return systems_;
}

const std::vector<TrailRenderer*>& RenderSimulation::trails() {
  Compact();
  return trails_;
}

void RenderSimulation::Add(ParticleSystem* system) {
  systems_.push_back(system);
}
void RenderSimulation::Add(TrailRenderer* trail) {
  trails_.push_back(trail);
}

// Removal leaves a hole filled in at the next walk: a destruction pass may delete many
// systems, and shifting the list for each would be quadratic.
void RenderSimulation::Remove(ParticleSystem* system) {
  auto it = std::find(systems_.begin(), systems_.end(), system);
  if (it != systems_.end()) {
    *it = nullptr;
    holes_ = true;
  }
}

void RenderSimulation::Remove(TrailRenderer* trail) {
  auto it = std::find(trails_.begin(), trails_.end(), trail);
  if (it != trails_.end()) {
    *it = nullptr;
    holes_ = true;
  }
}

void RenderSimulation::Compact() {
  if (!holes_) return;
  std::erase(systems_, nullptr);
  std::erase(trails_, nullptr);
  holes_ = false;
}

std::uint64_t RenderSimulation::NextSeed() {
  // Spread consecutive counts over the seed space; RandomSource mixes further.
  return 0x5A0E7C1Dull + 0x9E3779B97F4A7C15ull * ++seedCounter_;
}

}  // namespace zv
