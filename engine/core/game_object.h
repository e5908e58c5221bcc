// GameObject: a named, tagged node of the scene tree that owns its Transform and components.
//
// Ownership: the Scene owns every GameObject; a GameObject owns its components. Create objects
// with Scene::CreateObject or Instantiate, remove them with Destroy (deferred to the end of the
// frame, children included). Hold them across frames through Ref<GameObject>.
//
// Activation: `activeSelf` is the object's own flag; `activeInHierarchy` is true when it and all
// its ancestors are self-active (and it is not part of a template). SetActive changes only the
// own flag and runs the enable/disable steps of every behaviour whose effective state changed,
// inside the call.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace zv {

class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Templates are kept by the scene for instantiation only: no steps, no contacts, not found.
  bool isTemplate() const { return isTemplate_; }
  // Marked for removal at the end of this frame.
  bool isDestroyMarked() const { return destroyMarked_; }

  // Adds a component; on a started scene its creation and enable steps run inside the call
  // when the object is active. Returns the new component (owned by this object).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyMarked_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyMarked_) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first, children in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene* scene, std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) {
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
  }
  void Attach(std::unique_ptr<Component> c);

  Scene* scene_;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool destroyMarked_ = false;
  bool removed_ = false;
};

}  // namespace zv
