// SpectrumSize: on a beat of one spectrum bin the object's local scale jumps to
// (scaleFactorX, scaleFactorY, scaleFactorZ); between beats it eases back to the scale it had
// when first started, at lerpTime per second.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace zv {

class SpectrumSize : public Behaviour {
  ZV_COMPONENT(SpectrumSize)

 public:
  bool LooksOnly() const override { return true; }
  SpectrumSize() = default;
  SpectrumSize(const SpectrumSize&) = default;

  Ref<GameObject> theObject;  // when unset, this object
  int audioChannel = 4;
  float audioSensibility = 0.15f;
  float scaleFactorX = 4.0f;
  float scaleFactorY = 4.0f;
  float scaleFactorZ = 4.0f;
  float lerpTime = 5.0f;
  glm::vec3 oldLocalScale{1.0f};

  void Start() override;
  void Update() override;
};

}  // namespace zv
