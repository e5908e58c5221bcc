/*
 * Computes world poses by recursion up the parent links and turns world-space writes back into
 * local values. SetPosition and SetRotation undo the parent's pose, store the local result and
 * call Touch, so that cached world values can be seen to be stale; Translate and Rotate go through
 * them or do the same. The Euler helpers convert between degrees and quaternions with one shared
 * axis order, and the sibling methods reorder the parent's child list after telling the scene.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/det_math.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace zv {
namespace {

// fmod keeps the sign of its input, so negative results are moved up one turn: -30 becomes 330,
// and 725 becomes 5.
float WrapDegrees(float d) {
  float w = std::fmod(d, 360.0f);
  if (w < 0.0f) w += 360.0f;
  // In float, -1e-6 + 360 rounds to exactly 360, which would fall outside [0, 360).
  if (w >= 360.0f) w -= 360.0f;
  // -0.0001 wraps to 359.9999; snap values within rounding of a full turn back to 0.
  if (w > 360.0f - 1e-4f) w = 0.0f;
  return w;
}

}  // namespace

glm::quat Transform::QuatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = dm::AngleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = dm::AngleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = dm::AngleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& q) {
  // For R = Ry * Rx * Rz: R(1,2) = -sin x, R(1,0) = cos x sin z, R(1,1) = cos x cos z,
  // R(0,2) = sin y cos x, R(2,2) = cos y cos x. glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  float x, y, z;
  // Near x = 90 or -90 degrees cos x goes to 0, and both Atan2 calls below would work on rounding
  // noise.
  if (std::abs(r12) < 0.99999f) {
    x = dm::Asin(-r12);
    z = dm::Atan2(m[0][1], m[1][1]);
    y = dm::Atan2(m[2][0], m[2][2]);
  } else {
    // Looking straight up or down: z and y turn about the same axis; put it all on y.
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    z = 0.0f;
    // With z = 0, R(2,0) is -sin y and R(0,0) is cos y.
    y = dm::Atan2(-m[0][2], m[0][0]);
  }
  const glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  return {WrapDegrees(deg.x), WrapDegrees(deg.y), WrapDegrees(deg.z)};
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  // The inverse cancels the parent's rotation, which rotation() multiplies in again.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
  Touch();
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order: position, rotation, then scale. With position 5, scale
  // 2 and no rotation, 9 gives (9 - 5) / 2 = 2.
  const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // A zero scale axis has no inverse; such an axis maps to 0 instead of infinity.
  auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // The delta is turned but not scaled, so its length stays in world units.
    SetPosition(position() + rotation() * delta);
  }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat r = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    localRotation_ = glm::normalize(localRotation_ * r);
    Touch();
  } else {
    SetRotation(r * rotation());
  }
}

// Local values stay as they are, so the world pose changes unless the parent's was the identity.
void Transform::Detach() {
  if (!parent_) return;
  owner_->scene()->HierarchyChanged();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Touch();
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  owner_->scene()->HierarchyChanged();
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: with three children, the index 3 from SetAsLastSibling becomes 2,
  // the end of the remaining two.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

}  // namespace zv
