// Layouts of trigger volumes for the overlap search's tests and benchmarks: spheres and turned
// boxes of about one unit, each on its own body except every fifth (no body), placed either in
// a tall column (the game's chains of planets: narrow in x, long in y) or in a square of the
// same density. Deterministic for a seed.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/overlap_search.h"

namespace zv::test {

enum class OverlapLayout { Column, Square };

inline std::vector<OverlapSearch::Volume> MakeOverlapVolumes(int n, OverlapLayout layout,
                                                             std::uint32_t seed) {
  std::mt19937 rng(seed);
  auto unit = [&] { return static_cast<float>(rng() % 100000) / 100000.0f; };
  // About 0.6 volumes per square unit either way, so both layouts hold as many true pairs.
  const float area = static_cast<float>(n) / 0.6f;
  const float width = layout == OverlapLayout::Column ? 6.0f : std::sqrt(area);
  const float height = area / width;
  std::vector<OverlapSearch::Volume> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Collider::WorldShape s;
    s.center = {(unit() - 0.5f) * width, unit() * height, (unit() - 0.5f) * 0.2f};
    if (i % 3 == 0) {
      s.kind = Collider::WorldShape::Kind::Box;
      s.halfExtents = glm::vec3(0.2f + 0.4f * unit(), 0.2f + 0.4f * unit(), 0.3f);
      s.axes = glm::mat3_cast(glm::angleAxis(unit() * 6.28f, glm::vec3(0.0f, 0.0f, 1.0f)));
      glm::vec3 reach(0.0f);
      for (int k = 0; k < 3; ++k) reach += glm::abs(s.axes[k]) * s.halfExtents[k];
      s.aabbMin = s.center - reach;
      s.aabbMax = s.center + reach;
    } else {
      s.radius = 0.2f + 0.4f * unit();
      s.aabbMin = s.center - glm::vec3(s.radius);
      s.aabbMax = s.center + glm::vec3(s.radius);
    }
    out.push_back({s, i % 5 == 0 ? 0u : static_cast<std::uintptr_t>(i / 2 + 1)});
  }
  return out;
}

}  // namespace zv::test
