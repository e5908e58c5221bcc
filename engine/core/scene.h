// Scene: owns every GameObject and dispatches the behaviours' lifecycle steps.
//
// Objects are kept in creation order; finds return the first match in that order. Objects made
// before `Start()` get their creation and enable steps there, all of them before any first-start
// step; objects made afterwards get them inside the creating call. Destroy marks an object and
// its descendants; they are removed by `FlushDestroyed` (the engine calls it after the
// after-frame phase), after their behaviours get disable then destroy.
//
// The scene is driven by an Engine (engine.h), which owns it and runs the frame.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace zv {

class Collider;
class Rigidbody;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene of the current Engine; nullptr when none exists.
  static Scene* Current();

  // A new active object at the root (or under `parent`, keeping local values at the origin).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A template root: kept for instantiation only; children made under it are templates too.
  GameObject* CreateTemplate(std::string name);

  // Deep copy of `original` and its tree with every component's values; the copy's creation and
  // enable steps run inside the call. The copy is a live object even when `original` is a
  // template. With a parent, the copy keeps the original's local pose under that parent.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                          const glm::quat& rotation, Transform* parent = nullptr);

  // Marks the object (and its descendants) or the component for removal at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys after `delay` seconds of scaled time.
  void Destroy(GameObject* object, float delay);

  // Changes whenever a component is added, marked for removal or removed, and whenever an object
  // is made, marked for removal, moved to another parent or among its siblings; activation does
  // not change it. Lets lookups that depend only on the tree's shape (a collider's rigid body,
  // a canvas's layout groups) keep their answer until it changes.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  // First object (creation order) with this name that is active in the hierarchy.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // First component of type T on an object active in the hierarchy, in creation order.
  template <class T>
  T* FindObjectOfType() const {
    const std::vector<Component*>& found = Cached<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  // Every such component, in creation order. Results are cached per type until the scene's
  // objects, components or activation change, so per-frame lookups stay cheap.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    const std::vector<Component*>& found = Cached<T>();
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  // Lifecycle dispatch, called by the Engine's frame loop.
  void Start();
  bool started() const { return started_; }
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void SendFocus(bool hasFocus);
  void AdvanceDelayedDestroys(float scaledDelta);
  void FlushDestroyed();
  // Removes every object now (disable and destroy steps run); used when the engine shuts down.
  void Clear();

  // Colliders and bodies registered for the physics step, in creation order (may hold nulls).
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }

  // Runs `step` on `b`, logging and swallowing what it throws, so one faulty behaviour never
  // stops the frame.
  static void Dispatch(Behaviour* b, const char* stepName, const std::function<void()>& step);
  // Whether the behaviour's first-start step has run.
  static bool HasStarted(const Behaviour* b);

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend class Engine;

  GameObject* NewObject(std::string name, Transform* parent, bool asTemplate);
  GameObject* CloneTree(const GameObject* original, Transform* parent);
  void Register(Component* c);
  void Unregister(Component* c);
  // Brings the behaviours of `root`'s tree in line with their effective state: creation steps
  // for newly active ones, enable/disable where it changed.
  void RefreshTree(GameObject* root);
  void RefreshBehaviour(Behaviour* b);
  void RecomputeActive(GameObject* o, bool parentActive);
  void MarkDestroyed(GameObject* o);
  void RemoveObject(GameObject* o);

  template <class T>
  const std::vector<Component*>& Cached() const {
    TypeCache& entry = typeCache_[std::type_index(typeid(T))];
    if (entry.version != version_) {
      entry.found.clear();
      for (const auto& o : objects_) {
        if (!o->activeInHierarchy_ || o->destroyMarked_) continue;
        for (T* t : o->GetComponents<T>()) entry.found.push_back(t);
      }
      entry.version = version_;
    }
    return entry.found;
  }
  void Changed() {
    ++version_;
    ++runVersion_;
  }
  void HierarchyChanged() { ++hierarchyVersion_; }
  // Anything that can change which behaviours get per-frame steps: activation, enabling, a
  // first start, registration (Changed() covers the ones it sees), whether frames are drawn.
  void RunStateChanged() { ++runVersion_; }
  // Runs `step` on every registered behaviour that is active, enabled and started when reached.
  template <class Step>
  void RunStarted(int list, uint8_t stepBit, const char* name, Step step);
  // Dispatch for the walks' hot path, without wrapping the step in a std::function.
  template <class Step>
  static void Run(Behaviour* b, const char* stepName, Step& step) {
    try {
      step(b);
    } catch (const std::exception& ex) {
      Failed(b, stepName, ex.what());
    } catch (...) {
      Failed(b, stepName, nullptr);
    }
  }
  // Logs a step that threw (`what` is null for something other than a std::exception).
  static void Failed(Behaviour* b, const char* stepName, const char* what);

  struct TypeCache {
    uint64_t version = 0;
    std::vector<Component*> found;
  };
  mutable std::unordered_map<std::type_index, TypeCache> typeCache_;
  uint64_t version_ = 1;
  uint64_t hierarchyVersion_ = 1;
  // Per step (fixed, per-frame, after-frame), the indices into behaviours_ of the ones a walk
  // would run, as of runVersion_ == version, less those whose step was seen to do nothing.
  // Many behaviours sit on inactive objects (closed panels, parked copies) and most leave
  // some steps empty; the walks skip them without touching them.
  struct RunList {
    uint64_t version = 0;
    bool learnt = false;  // a step was seen to do nothing since the list was made
    std::vector<uint32_t> indices;
  };
  RunList runLists_[3];
  uint64_t runVersion_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    float remaining;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  bool started_ = false;
  bool holesInLists_ = false;
};

// Shorthands on the current scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(GameObject* object, float delay);
void Destroy(Component* component);

}  // namespace zv
