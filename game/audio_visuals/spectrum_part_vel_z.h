// SpectrumPartVelZ: on a beat of one spectrum bin the emitter's particles are pushed along z
// at particleVelocity units per second (the velocity-over-lifetime z multiplier), otherwise
// not at all. The emitter's velocity-over-lifetime module is switched on when first started:
// the multiplier does nothing without it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace zv {

class SpectrumPartVelZ : public Behaviour {
  ZV_COMPONENT(SpectrumPartVelZ)

 public:
  bool LooksOnly() const override { return true; }
  SpectrumPartVelZ() = default;
  SpectrumPartVelZ(const SpectrumPartVelZ&) = default;

  Ref<ParticleSystem> partEmitter;  // when unset, the particle system on this object
  int audioChannel = 3;
  float audioSensibility = 0.1f;
  float particleVelocity = 50.0f;

  void Start() override;
  void Update() override;
};

}  // namespace zv
