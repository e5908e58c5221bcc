/*
 * Turns the beat test into an on/off push: each frame writes the full velocity or 0, so the push
 * ends on the first frame without a beat.
 */
#include "game/audio_visuals/spectrum_part_vel_z.h"

#include "engine/core/game_object.h"
#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {

void SpectrumPartVelZ::Start() {
  if (!partEmitter) partEmitter = gameObject()->GetComponent<ParticleSystem>();
  if (ParticleSystem* ps = partEmitter.get()) ps->velocityOverLifetime.enabled = true;
}

void SpectrumPartVelZ::Update() {
  ParticleSystem* ps = partEmitter.get();
  if (!ps) return;
  ps->velocityOverLifetime.zMultiplier =
      SpectrumKernel::Beats(audioChannel, audioSensibility) ? particleVelocity : 0.0f;
}

}  // namespace zv
