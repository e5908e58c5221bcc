// RenderSimulation: the engine extension that advances every particle system and trail at the
// LateFrame phase (after LateUpdate, before deferred destruction and drawing), and the list
// the drawing backend walks to find them.
//
// Particle systems and trail renderers register themselves when they are made (on the engine
// current at that moment) and leave when they are deleted; the lists keep creation order.
// Entries may be inactive: a backend draws a system only when isActiveAndEnabled() and a
// trail only when isVisible(). While the engine's frames are not drawn (Time::framesDrawn) the
// phase steps nothing: systems and trails keep what they had.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

namespace zv {

class ParticleSystem;
class TrailRenderer;

class RenderSimulation : public EngineExtension {
 public:
  // The extension of the current engine, or nullptr when no engine is current.
  static RenderSimulation* Current();

  RenderSimulation() = default;
  // Detaches whatever is still registered, so no component points at a gone extension.
  ~RenderSimulation() override;
  RenderSimulation(const RenderSimulation&) = delete;
  RenderSimulation& operator=(const RenderSimulation&) = delete;

  void OnPhase(FramePhase phase) override;

  const std::vector<ParticleSystem*>& particleSystems();
  const std::vector<TrailRenderer*>& trails();

  // Registration, done by the components themselves.
  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  void Add(TrailRenderer* trail);
  void Remove(TrailRenderer* trail);

  // The seed for the next system made on this engine: a fixed function of how many came
  // before, so a scene built the same way seeds the same way.
  std::uint64_t NextSeed();

 private:
  void Compact();

  std::vector<ParticleSystem*> systems_;
  std::vector<TrailRenderer*> trails_;
  std::uint64_t seedCounter_ = 0;
  bool holes_ = false;
};

}  // namespace zv
