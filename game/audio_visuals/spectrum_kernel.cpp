/*
 * Keeps the shared spectrum array filled and answers bounds-checked queries on it for the other
 * components.
 */
#include "game/audio_visuals/spectrum_kernel.h"

#include "engine/audio/audio_system.h"

namespace zv {

void SpectrumKernel::Awake() {
  spects.assign(kBins, 0.0f);
}

void SpectrumKernel::Update() {
  // The array is public and static, so its size is restored before the fill. Without an audio
  // system the last values stay.
  if (spects.size() != static_cast<std::size_t>(kBins)) spects.assign(kBins, 0.0f);
  if (AudioSystem* audio = AudioSystem::Current()) audio->GetSpectrumData(spects);
}

float SpectrumKernel::Value(int channel) {
  if (channel < 0 || channel >= static_cast<int>(spects.size())) return 0.0f;
  return spects[static_cast<std::size_t>(channel)];
}

bool SpectrumKernel::Beats(int channel, float audioSensibility) {
  if (channel < 0 || channel >= static_cast<int>(spects.size())) return false;
  // At threshold 3, a bin of 0.06 gives 0.18 and reaches a sensitivity of 0.15; 0.04 gives 0.12
  // and does not.
  return spects[static_cast<std::size_t>(channel)] * threshold >= audioSensibility;
}

}  // namespace zv
