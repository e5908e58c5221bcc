// Colliders: trigger volumes in world space. Every collider is a trigger (the game moves
// everything by velocity and only needs overlaps). A collider takes part in contacts while it
// is enabled and its object is active in the hierarchy.
//
// Sizes are in the object's local units and follow the transform's world pose: a sphere's radius
// is scaled by the largest absolute axis of the lossy scale, a box's size by each axis.
// The rigid body a collider belongs to is the first Rigidbody on its object or an ancestor.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace zv {

class Rigidbody;

class Collider : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  bool isTrigger() const { return true; }
  // Enabled, on an object active in the hierarchy and not part of a template.
  bool isParticipating() const;
  Rigidbody* attachedRigidbody() const;

  // World-space description of the volume, used by the overlap search.
  struct WorldShape {
    enum class Kind { Sphere, Box } kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.0f;          // sphere
    glm::vec3 halfExtents{0.0f};  // box
    glm::mat3 axes{1.0f};         // box: columns are its unit axes in world space
    glm::vec3 aabbMin{0.0f}, aabbMax{0.0f};
  };
  // Kept until the collider's transform chain or its own sizes change (Transform::ChainStamp),
  // so colliders that do not move cost nothing per step.
  virtual WorldShape ComputeWorldShape() const = 0;

 protected:
  // The shape computed last and the stamp count when it was (0: none yet).
  mutable WorldShape shape_;
  mutable uint64_t shapeStamp_ = 0;
  bool ShapeHolds() const;

  Collider() = default;
  Collider(const Collider& o) : Component(o), enabled_(o.enabled_) {}

 private:
  bool enabled_ = true;
  // The body found last, valid while the scene's hierarchy version is bodyVersion_ (0: none
  // looked up yet). Not copied: a copy looks its own body up.
  mutable Rigidbody* body_ = nullptr;
  mutable uint64_t bodyVersion_ = 0;
};

class SphereCollider : public Collider {
  ZV_COMPONENT(SphereCollider)
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  WorldShape ComputeWorldShape() const override;

 private:
  mutable glm::vec3 shapeCenter_{0.0f};
  mutable float shapeRadius_ = 0.0f;
};

class BoxCollider : public Collider {
  ZV_COMPONENT(BoxCollider)
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  WorldShape ComputeWorldShape() const override;

 private:
  mutable glm::vec3 shapeCenter_{0.0f}, shapeSize_{0.0f};
};

// True when the two world volumes overlap (touching counts).
bool ShapesOverlap(const Collider::WorldShape& a, const Collider::WorldShape& b);

}  // namespace zv
