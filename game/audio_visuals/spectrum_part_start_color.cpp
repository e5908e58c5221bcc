/*
 * Rewrites the emitter's start colour and size every frame from the beat test, with no easing, so
 * newborn particles are back to normal on the first frame without a beat.
 */
#include "game/audio_visuals/spectrum_part_start_color.h"

#include "engine/core/game_object.h"
#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {

void SpectrumPartStartColor::Start() {
  if (!partEmitter) partEmitter = gameObject()->GetComponent<ParticleSystem>();
}

void SpectrumPartStartColor::Update() {
  ParticleSystem* ps = partEmitter.get();
  if (!ps) return;
  if (SpectrumKernel::Beats(audioChannel, audioSensibility)) {
    ps->main.startColor = beatColor;
    ps->main.startSize = kBeatStartSize;
  } else {
    ps->main.startColor = normalColor;
    ps->main.startSize = kNormalStartSize;
  }
}

}  // namespace zv
