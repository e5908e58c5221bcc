/*
 * Polls one bin through SpectrumKernel each frame and sets or eases the intensity of the Light
 * found in Start.
 */
#include "game/audio_visuals/spectrum_light.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {

namespace {
// Where the light rests between beats.
constexpr float kRestIntensity = 1.0f;
}  // namespace

void SpectrumLight::Start() {
  lt = gameObject()->GetComponent<Light>();
  if (lt) oldIntensity = lt->intensity;
}

void SpectrumLight::Update() {
  Light* light = lt.get();
  if (!light) return;
  const float v = SpectrumKernel::Value(audioChannel);
  if (SpectrumKernel::Beats(audioChannel, audioSensibility)) {
    // With the default intensity and threshold, a bin of 0.2 gives 0.2 * (3 * 3) = 1.8.
    light->intensity = v * (intensity * SpectrumKernel::threshold);
  } else {
    // Closes a fraction of the remaining gap: lerpTime 2 and a 0.02 s frame close 4% of it.
    light->intensity = LerpClamped(light->intensity, kRestIntensity, lerpTime * Time::deltaTime());
    oldIntensity = light->intensity;
  }
}

}  // namespace zv
