// SpectrumKernel: samples the spectrum of everything the player hears (music, the source kept
// in step with it, the sound effects) once a frame into a shared array the other spectrum
// components read.
//
// `spects` holds 1024 magnitudes, bin 0 lowest; bin k covers k * mix rate / 2048 Hz (about
// 21.5 Hz per bin at 44.1 kHz, so bins 3 and 4 carry the kick drum). Values are the audio
// system's (engine/audio/spectrum_analyzer.h): a loud kick reads around 0.1 to 0.2.
//
// A bin beats when spects[channel] * threshold >= the watching component's sensitivity. A
// channel outside the array (or before any kernel has been created) reads as silence, so it
// never beats.
#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"

namespace zv {

// a moved toward b by the fraction t, t clamped to [0, 1].
inline float LerpClamped(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline glm::vec3 LerpClamped(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

class SpectrumKernel : public Behaviour {
  ZV_COMPONENT(SpectrumKernel)

 public:
  bool LooksOnly() const override { return true; }
  static constexpr int kBins = 1024;
  static constexpr float kDefaultThreshold = 3.0f;

  // The latest spectrum; empty until a kernel has been created.
  static inline std::vector<float> spects;
  // Gain applied to a bin before it is compared with a sensitivity.
  static inline float threshold = kDefaultThreshold;

  SpectrumKernel() = default;
  SpectrumKernel(const SpectrumKernel&) = default;

  // Allocates `spects` (silence).
  void Awake() override;
  // Fills `spects` from the engine's audio.
  void Update() override;

  // spects[channel], or 0 outside the array.
  static float Value(int channel);
  // True when spects[channel] * threshold reaches `audioSensibility`.
  static bool Beats(int channel, float audioSensibility);
};

}  // namespace zv
