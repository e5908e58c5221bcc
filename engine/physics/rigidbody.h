// Rigidbody: marks an object as moved by the physics step. The code sets its velocity; there are
// no forces and no engine gravity. Every fixed step moves the object's world position by
// velocity * step and turns it by angularVelocity * step (radians per second about world axes);
// the world pose is the truth, so a body under a moving or spinning parent is carried along by
// the parent and still moves by its own velocity.
//
// Only pairs where at least one collider belongs to a rigid body produce trigger contacts.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace zv {

class Rigidbody : public Component {
  ZV_COMPONENT(Rigidbody)
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody&) = default;

  glm::vec3 velocity{0.0f};         // world units per second
  glm::vec3 angularVelocity{0.0f};  // radians per second
  // A kinematic body is not moved by its velocity (it is moved by code) but still takes part in
  // contacts.
  bool isKinematic = false;
  // Physics runs in the plane; kept for scene data that sets it.
  bool useGravity = false;
};

}  // namespace zv
