// Light: a light source on its object, as data for the drawing backend.
//
// A directional light shines along its object's forward axis (transform().forward()) from
// infinitely far; a point light shines from its object's world position and fades to nothing
// at `range` world units. Intensity is a plain multiplier (1 = the colour as given; the music
// pulses push it higher). A light is on when enabled and its object is active in the
// hierarchy.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace zv {

enum class LightType { Directional, Point };

class Light : public Component {
  ZV_COMPONENT(Light)
 public:
  Light() = default;
  Light(const Light&) = default;
  explicit Light(LightType t) : type(t) {}

  LightType type = LightType::Directional;
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights only

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool isOn() const {
    const GameObject* go = gameObject();
    return enabled_ && go && go->activeInHierarchy() && !go->isTemplate();
  }

  // What the light adds at `worldPoint`, before the surface's own colour: colour × intensity,
  // faded linearly to zero at `range` for point lights; zero when the light is off. A
  // backend's shading and the tests share this one formula.
  glm::vec3 IlluminationAt(const glm::vec3& worldPoint) const;

 private:
  bool enabled_ = true;
};

}  // namespace zv
