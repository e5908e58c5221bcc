// SpectrumPartStartColor: on a beat of one spectrum bin, particles born from the emitter take
// the beat colour and twice the size; otherwise the normal colour at size 1. Particles already
// alive keep what they were born with.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace zv {

class SpectrumPartStartColor : public Behaviour {
  ZV_COMPONENT(SpectrumPartStartColor)

 public:
  bool LooksOnly() const override { return true; }
  static constexpr float kBeatStartSize = 2.0f;
  static constexpr float kNormalStartSize = 1.0f;

  SpectrumPartStartColor() = default;
  SpectrumPartStartColor(const SpectrumPartStartColor&) = default;

  Ref<ParticleSystem> partEmitter;  // when unset, the particle system on this object
  int audioChannel = 3;
  float audioSensibility = 0.1f;
  glm::vec4 beatColor{1.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 normalColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Start() override;
  void Update() override;
};

}  // namespace zv
