/*
 * Switches the target's scale between a jump on the beat and an ease back to the scale saved in
 * Start.
 */
#include "game/audio_visuals/spectrum_size.h"

#include "engine/core/time.h"
#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {

void SpectrumSize::Start() {
  if (!theObject) theObject = gameObject();
  oldLocalScale = theObject->transform().localScale();
}

void SpectrumSize::Update() {
  GameObject* target = theObject.get();
  if (!target) return;
  Transform& t = target->transform();
  if (SpectrumKernel::Beats(audioChannel, audioSensibility)) {
    t.SetLocalScale({scaleFactorX, scaleFactorY, scaleFactorZ});
  } else {
    // With lerpTime 5 and a 0.02 s frame a tenth of the gap closes: a scale of 4 resting at 1 goes
    // to 3.7.
    t.SetLocalScale(LerpClamped(t.localScale(), oldLocalScale, lerpTime * Time::deltaTime()));
  }
}

}  // namespace zv
