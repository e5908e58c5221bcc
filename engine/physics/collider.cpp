/*
 * Turns sphere and box colliders into world-space shapes with axis-aligned bounds, and tests two
 * such shapes for overlap. Each collider keeps its last shape and rebuilds it only when its
 * transform chain or its own dimensions have changed; the rigidbody lookup is cached likewise,
 * against the scene's hierarchy version. ShapesOverlap works on finished shapes alone, choosing a
 * test by their kinds, and does not look at the bounds.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"

namespace zv {

bool Collider::isParticipating() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy() && !go->isTemplate();
}

Rigidbody* Collider::attachedRigidbody() const {
  // Asked for every collider at every step; the answer changes only with the tree's shape.
  const GameObject* go = gameObject();
  if (!go) return nullptr;
  const uint64_t version = go->scene()->hierarchyVersion();
  if (bodyVersion_ != version) {
    body_ = nullptr;
    // Starts at the collider's own object and climbs, so the nearest body wins over one further
    // up.
    for (Transform* t = &transform(); t; t = t->parent()) {
      if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) {
        body_ = rb;
        break;
      }
    }
    // Recorded even when no body was found, so a null answer is cached too.
    bodyVersion_ = version;
  }
  return body_;
}

// A zero stamp means no shape has been computed yet.
bool Collider::ShapeHolds() const {
  return shapeStamp_ != 0 && transform().ChainStamp() <= shapeStamp_;
}

Collider::WorldShape SphereCollider::ComputeWorldShape() const {
  // The stamp covers only the transform chain, so the collider's own fields are compared by value.
  if (ShapeHolds() && center == shapeCenter_ && radius == shapeRadius_) return shape_;
  shapeStamp_ = Transform::StampNow();
  shapeCenter_ = center;
  shapeRadius_ = radius;
  WorldShape& s = shape_;
  s = WorldShape{};
  s.kind = WorldShape::Kind::Sphere;
  const Transform& t = transform();
  s.center = t.TransformPoint(center);
  const glm::vec3 sc = glm::abs(t.lossyScale());
  // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale (1,
  // -3, 2) gives 1.5.
  s.radius = radius * std::max({sc.x, sc.y, sc.z});
  s.aabbMin = s.center - glm::vec3(s.radius);
  s.aabbMax = s.center + glm::vec3(s.radius);
  return s;
}

Collider::WorldShape BoxCollider::ComputeWorldShape() const {
  if (ShapeHolds() && center == shapeCenter_ && size == shapeSize_) return shape_;
  shapeStamp_ = Transform::StampNow();
  shapeCenter_ = center;
  shapeSize_ = size;
  WorldShape& s = shape_;
  s = WorldShape{};
  s.kind = WorldShape::Kind::Box;
  const Transform& t = transform();
  s.center = t.TransformPoint(center);
  s.axes = glm::mat3_cast(t.rotation());
  // The absolute value keeps extents non-negative under mirrored scale, which the clamp in
  // SphereBox relies on.
  s.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
  // The box's extent along each world axis is the sum of its axes' projections.
  glm::vec3 reach(0.0f);
  // For example, half extents (1, 1, 1) turned 45 degrees about z reach about 1.41 along x and y,
  // and 1 along z.
  for (int i = 0; i < 3; ++i) reach += glm::abs(s.axes[i]) * s.halfExtents[i];
  s.aabbMin = s.center - reach;
  s.aabbMax = s.center + reach;
  return s;
}

namespace {

using Shape = Collider::WorldShape;

bool SphereSphere(const Shape& a, const Shape& b) {
  const glm::vec3 d = a.center - b.center;
  const float r = a.radius + b.radius;
  // Compares squares to avoid a root; touching counts as overlap.
  return glm::dot(d, d) <= r * r;
}

bool SphereBox(const Shape& s, const Shape& box) {
  // Closest point of the box to the sphere's centre, in the box's frame.
  const glm::vec3 d = s.center - box.center;
  glm::vec3 closest = box.center;
  for (int i = 0; i < 3; ++i) {
    // A centre inside the box is not clamped, so the distance comes out as about zero and the
    // shapes overlap.
    const float along =
        std::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
    closest += box.axes[i] * along;
  }
  const glm::vec3 e = s.center - closest;
  return glm::dot(e, e) <= s.radius * s.radius;
}

bool BoxBox(const Shape& a, const Shape& b) {
  // Separating axis test over the 15 candidate axes of two oriented boxes.
  glm::mat3 r, absR;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // For nearly parallel edges the cross product almost vanishes and both sides of the test
      // approach zero; the small margin stops rounding from reporting a false gap.
      absR[i][j] = std::abs(r[i][j]) + 1e-6f;
    }
  }
  const glm::vec3 dw = b.center - a.center;
  // The offset in a's frame, where a's axes are the unit axes.
  const glm::vec3 t(glm::dot(dw, a.axes[0]), glm::dot(dw, a.axes[1]), glm::dot(dw, a.axes[2]));
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(dist) > ra + eb[j]) return false;
  }
  // The nine cross products of an axis of a with an axis of b catch boxes separated only edge to
  // edge.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(dist) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool ShapesOverlap(const Shape& a, const Shape& b) {
  using K = Shape::Kind;
  if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b);
  if (a.kind == K::Sphere) return SphereBox(a, b);
  // Swapped because SphereBox takes the sphere first.
  if (b.kind == K::Sphere) return SphereBox(b, a);
  return BoxBox(a, b);
}

}  // namespace zv
