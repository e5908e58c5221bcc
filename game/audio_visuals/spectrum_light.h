// SpectrumLight: flashes the light on its object with one spectrum bin. On a beat the light
// jumps to the bin's value times (intensity * threshold); between beats it settles back toward
// intensity 1 (not toward the intensity it started with), at lerpTime per second.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/light.h"

namespace zv {

class SpectrumLight : public Behaviour {
  ZV_COMPONENT(SpectrumLight)

 public:
  bool LooksOnly() const override { return true; }
  SpectrumLight() = default;
  SpectrumLight(const SpectrumLight&) = default;

  int audioChannel = 4;
  float audioSensibility = 0.15f;
  float intensity = 3.0f;
  float lerpTime = 2.0f;
  Ref<Light> lt;  // found on this object when first started
  float oldIntensity = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace zv
