#include "engine/render/light.h"

#include <algorithm>

namespace zv {

glm::vec3 Light::IlluminationAt(const glm::vec3& worldPoint) const {
  if (!isOn()) return glm::vec3(0.0f);
  const glm::vec3 lit = glm::vec3(color) * intensity;
  if (type == LightType::Directional) return lit;
  if (range <= 0.0f) return glm::vec3(0.0f);
  const float d = glm::length(worldPoint - transform().position());
  // Linear fall-off reads well on small flat scenes and reaches exactly zero at the range.
  return lit * std::max(0.0f, 1.0f - d / range);
}

}  // namespace zv
