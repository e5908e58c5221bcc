// KeepOriginalPosition: pins its object to the world position it had when first started, every
// frame while `keepOriginalPos` is set, so it keeps its place even when its parent moves.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"

namespace zv {

class KeepOriginalPosition : public Behaviour {
  ZV_COMPONENT(KeepOriginalPosition)

 public:
  KeepOriginalPosition() = default;
  KeepOriginalPosition(const KeepOriginalPosition&) = default;

  bool keepOriginalPos = true;
  glm::vec3 originalPos{0.0f};  // world position when first started

  void Start() override { originalPos = transform().position(); }
  void Update() override {
    if (keepOriginalPos) transform().SetPosition(originalPos);
  }
};

}  // namespace zv
