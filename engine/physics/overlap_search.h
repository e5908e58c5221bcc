// OverlapSearch: the pairs of world volumes that overlap, found by sweep and prune.
//
// Volumes are sorted along the axis (x, y or z) over which their boxes spread the most, so a
// tall column of volumes prunes as well as a wide row; each volume is then tested only against
// the ones whose range on that axis starts before its own ends, first by bounding box, then by
// the exact shape test (ShapesOverlap). Touching counts as overlapping.
//
// The pairs come out in one fixed order whatever axis was swept: the order a sweep along x
// gives, that is by the earlier of the two volumes along x, then the later (volumes starting at
// the same x keep their input order). Contacts are delivered in that order, so the choice of
// axis never changes what the game does.
//
// Each volume carries a body key: two volumes without a body (key 0) never pair, nor do two
// volumes of one body. The search keeps its buffers between calls (no allocation once warm).
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"

namespace zv {

class OverlapSearch {
 public:
  struct Volume {
    Collider::WorldShape shape;
    std::uintptr_t body = 0;  // 0: no rigid body
  };
  // Indices into `volumes`, each pair (first, second) with first earlier along x. The span
  // stays valid until the next call.
  std::span<const std::pair<std::uint32_t, std::uint32_t>> Find(std::span<const Volume> volumes);
  // The axis the last call swept (0 x, 1 y, 2 z).
  int sweptAxis() const { return axis_; }

  // Every pair tested against every other, in the same order: the reference for tests and
  // benchmarks.
  static std::vector<std::pair<std::uint32_t, std::uint32_t>> BruteForce(
      std::span<const Volume> volumes);

 private:
  struct Box {
    glm::vec3 min, max;
    std::uintptr_t body;
    std::uint32_t index;
  };
  std::vector<std::uint32_t> byX_, bySweep_, rankX_;
  std::vector<Box> boxes_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> found_;
  int axis_ = 0;
};

}  // namespace zv
