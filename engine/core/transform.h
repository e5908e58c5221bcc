// Transform: the pose of a GameObject in the scene tree. Every GameObject owns exactly one.
//
// Units: positions in world units, rotations as unit quaternions, Euler angles in degrees in
// the order z, then x, then y (q = qy * qx * qz), reported in [0, 360). Scale is per axis.
// Local values are stored; world values are computed through the parent chain on each call,
// so they are always consistent with the parents' current poses.
//
// Children keep their order (sibling index); `SetParent` keeps the world pose by default and
// recomputes the local values.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zv {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) { Touch(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Local pose, relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = QuatFromEuler(degrees);
    Touch();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }

  // World pose.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  // Product of the scales up the chain (exact without skew; approximate under rotated parents).
  glm::vec3 lossyScale() const;

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
  }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Moves this transform under `parent` (nullptr: to the root), appended as the last child.
  // With worldPositionStays the world pose is kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at `index` in sibling order, or nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // The direct child with this name, or nullptr. A '/' separated path walks down.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();

  static glm::quat QuatFromEuler(const glm::vec3& degrees);
  static glm::vec3 EulerFromQuat(const glm::quat& q);

 public:
  // Change stamps, for caches of world values: every change of a local value or of the parent
  // gives the transform a new stamp, larger than any handed out before (one count for the whole
  // process, main thread only). A world value computed when the count stood at S still holds
  // while ChainStamp() <= S.
  static uint64_t StampNow() { return stamps_; }
  uint64_t ChainStamp() const {
    uint64_t m = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) m = t->stamp_ > m ? t->stamp_ : m;
    return m;
  }

 private:
  friend class GameObject;
  friend class Scene;
  void Detach();
  void Touch() { stamp_ = ++stamps_; }

  static inline uint64_t stamps_ = 0;
  uint64_t stamp_ = 0;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace zv
