// Small geometry and list helpers shared by the level generator's files.
// Angles are degrees about +z, counter-clockwise positive (a positive lean points toward -x).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/det_math.h"

namespace zv::level_math {

// v turned `degrees` about +z: (0, d, 0) by a gives (-d sin a, d cos a, 0).
inline glm::vec3 RotateZ(const glm::vec3& v, float degrees) {
  const float r = glm::radians(degrees);
  const float c = dm::Cos(r);
  const float s = dm::Sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The rotation of `degrees` about +z.
inline glm::quat RotationZ(float degrees) {
  return dm::AngleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// The signed angle about +z from straight up (0, 1, 0) to `v` (its z ignored), in (-180, 180];
// 0 for a zero vector.
inline float SignedAngleFromUp(const glm::vec3& v) {
  if (v.x == 0.0f && v.y == 0.0f) return 0.0f;
  return glm::degrees(dm::Atan2(-v.x, v.y));
}

inline bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace zv::level_math
