// PhysicsWorld: the fixed-step part of physics. `Step(dt)` moves every rigid body by its velocity,
// finds the overlapping collider pairs (overlap_search.h) and delivers
// trigger contacts: enter on the first step that finds a pair, stay on every later step while
// it lasts, exit on the step that finds it gone while both sides still take part. A collider
// that stops taking part (disabled, deactivated, destroyed) sends nothing; if it comes back
// while overlapping it gets enter on its next step.
//
// Contacts go to the active-and-enabled behaviours of both colliders' objects and, when a
// collider's rigid body is on another (ancestor) object, to that object's behaviours too.
// Overlaps are found per step, not swept: a collider that crosses another entirely between two
// steps gets nothing.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/overlap_search.h"

namespace zv {

class Scene;

class PhysicsWorld {
 public:
  void Step(Scene& scene, float dt);
  size_t contactCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Ref<Collider> a, b;
    uint64_t seenStep;
  };
  void MoveBodies(Scene& scene, float dt);
  void Deliver(Collider* a, Collider* b, int kind);

  std::vector<Collider*> entries_;  // this step's colliders, in the order of volumes_
  std::vector<OverlapSearch::Volume> volumes_;
  OverlapSearch search_;
  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<uint64_t> pairOrder_;  // insertion order, so delivery is deterministic
  uint64_t step_ = 0;
};

}  // namespace zv
