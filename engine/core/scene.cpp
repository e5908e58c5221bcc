/*
 * Creates, copies, steps and removes the scene's objects. Objects live in objects_, while
 * behaviours, colliders and bodies are also held in flat lists of raw pointers filled by Register.
 * Activation flows from RecomputeActive, which only sets flags, to RefreshTree, which compares
 * them with what each behaviour was last told and runs the steps that are due. Enabling queues a
 * first start for RunPendingStarts, and only started behaviours get the per-frame passes. Removal
 * has two phases: Destroy marks and queues, then FlushDestroyed runs the final steps and frees
 * memory. Version counters tell cached lookups and run lists when to rebuild.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace zv {

Scene::Scene() = default;

Scene::~Scene() {
  // Runs the disable and destroy steps while the scene's members still exist.
  Clear();
}

Scene* Scene::Current() {
  Engine* e = Engine::Current();
  return e ? &e->scene() : nullptr;
}

void Scene::Dispatch(Behaviour* b, const char* stepName, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& ex) {
    Failed(b, stepName, ex.what());
  } catch (...) {
    Failed(b, stepName, nullptr);
  }
}

void Scene::Failed(Behaviour* b, const char* stepName, const char* what) {
  if (!what) {
    Log::Error(std::string(b->TypeName()) + ": " + stepName + " failed");
    return;
  }
  Log::Error(std::string(b->TypeName()) + " on \"" +
             (b->gameObject() ? b->gameObject()->name() : std::string("?")) + "\": " + stepName +
             " failed: " + what);
}

// Puts the object in objects_ and sets its active flag, but runs no lifecycle steps. The scene
// owns the result; callers get a plain pointer.
GameObject* Scene::NewObject(std::string name, Transform* parent, bool asTemplate) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* o = owned.get();
  objects_.push_back(std::move(owned));
  HierarchyChanged();
  // Being a template is inherited, so even a copy made under a template parent becomes one and
  // stays inactive.
  o->isTemplate_ = asTemplate || (parent && parent->gameObject()->isTemplate_);
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
    o->transform_.Touch();
  }
  RecomputeActive(o, parent ? parent->gameObject()->activeInHierarchy_ : true);
  return o;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

GameObject* Scene::CreateTemplate(std::string name) {
  return NewObject(std::move(name), nullptr, true);
}

// Copies parent before children, so objects_ receives the tree in that order. No steps run here:
// callers finish the whole tree first, so an Awake in the copy can already reach all of it.
GameObject* Scene::CloneTree(const GameObject* original, Transform* parent) {
  GameObject* copy = NewObject(original->name(), parent, false);
  copy->tag_ = original->tag_;
  // NewObject computed activeInHierarchy_ before this value was copied, so callers must run
  // RecomputeActive once the tree is complete.
  copy->activeSelf_ = original->activeSelf_;
  copy->transform_.localPosition_ = original->transform_.localPosition_;
  copy->transform_.localRotation_ = original->transform_.localRotation_;
  copy->transform_.localScale_ = original->transform_.localScale_;
  copy->transform_.Touch();
  for (const auto& c : original->components_) {
    if (c->destroyMarked_) continue;
    std::unique_ptr<Component> cc = c->CloneComponent();
    // The owner is set before Register, which already calls into the component through LooksOnly.
    cc->gameObject_ = copy;
    Component* raw = cc.get();
    copy->components_.push_back(std::move(cc));
    Register(raw);
  }
  for (const Transform* child : original->transform_.children_) {
    if (child->gameObject()->destroyMarked_) continue;
    CloneTree(child->gameObject(), &copy->transform_);
  }
  return copy;
}

GameObject* Scene::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate called without an original");
    return nullptr;
  }
  GameObject* copy = CloneTree(original, parent);
  RecomputeActive(copy, parent ? parent->gameObject()->activeInHierarchy_ : true);
  // Flags must be current before RefreshTree reads them. Before Start() no steps run here; Start()
  // reaches the copy through its root.
  if (started_) RefreshTree(copy);
  return copy;
}

GameObject* Scene::Instantiate(const GameObject* original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate called without an original");
    return nullptr;
  }
  GameObject* copy = CloneTree(original, parent);
  // The pose is set before RefreshTree, so Awake and OnEnable already see the copy in its final
  // place.
  copy->transform_.SetPosition(position);
  copy->transform_.SetRotation(rotation);
  RecomputeActive(copy, parent ? parent->gameObject()->activeInHierarchy_ : true);
  if (started_) RefreshTree(copy);
  return copy;
}

// Adds at the end of the lists, which keeps registration order and leaves the indices held by a
// running pass valid. One component may enter more than one list.
void Scene::Register(Component* c) {
  Changed();
  HierarchyChanged();
  if (c->IsBehaviour()) {
    auto* b = static_cast<Behaviour*>(c);
    // Asked once and stored, because the passes test it for every behaviour they consider.
    b->looksOnly_ = b->LooksOnly();
    behaviours_.push_back(b);
  }
  if (auto* col = dynamic_cast<Collider*>(c)) colliders_.push_back(col);
  if (auto* rb = dynamic_cast<Rigidbody*>(c)) bodies_.push_back(rb);
}

// Leaves nulls instead of erasing, so indices used by a running pass do not shift. FlushDestroyed
// closes the holes later. It must run while the component still exists, as the casts read its
// type.
void Scene::Unregister(Component* c) {
  Changed();
  HierarchyChanged();
  auto clear = [&](auto& list) {
    for (auto& p : list) {
      if (static_cast<Component*>(p) == c) p = nullptr;
    }
  };
  if (c->IsBehaviour()) clear(behaviours_);
  if (dynamic_cast<Collider*>(c)) clear(colliders_);
  if (dynamic_cast<Rigidbody*>(c)) clear(bodies_);
  holesInLists_ = true;
}

void Scene::RecomputeActive(GameObject* o, bool parentActive) {
  Changed();
  // An object is active only if it and all its ancestors are, and it is no template. With a parent
  // off and a child's activeSelf_ on, the child gets false here but keeps activeSelf_ for when the
  // parent returns.
  o->activeInHierarchy_ = parentActive && o->activeSelf_ && !o->isTemplate_;
  for (Transform* child : o->transform_.children_) {
    RecomputeActive(child->gameObject(), o->activeInHierarchy_);
  }
}

// Moves one behaviour to its current state and does nothing if it is already there. Each flag is
// set before its step is dispatched, so a nested refresh from inside that step does not run it
// again.
void Scene::RefreshBehaviour(Behaviour* b) {
  Ref<Behaviour> ref(b);
  const bool objectActive = b->gameObject()->activeInHierarchy_ && !b->destroyMarked_;
  // On an object that has never been active, Awake waits for the first activation. Once the object
  // is active it runs even if the behaviour itself is disabled.
  if (!objectActive && !b->awoken_) return;
  if (objectActive && !b->awoken_) {
    b->awoken_ = true;
    Dispatch(b, "Awake", [&] { b->Awake(); });
    if (!ref) return;
  }
  // Read after Awake, which may have disabled the behaviour or its object.
  const bool effective = b->isActiveAndEnabled() && !b->destroyMarked_;
  if (effective && !b->enableNotified_) {
    b->enableNotified_ = true;
    Dispatch(b, "OnEnable", [&] { b->OnEnable(); });
    // startQueued_ prevents a second entry when a behaviour is disabled and enabled again before
    // its first start.
    if (ref && !b->started_ && !b->startQueued_) {
      b->startQueued_ = true;
      pendingStart_.push_back(ref);
    }
  } else if (!effective && b->enableNotified_) {
    b->enableNotified_ = false;
    Dispatch(b, "OnDisable", [&] { b->OnDisable(); });
  }
}

void Scene::RefreshTree(GameObject* root) {
  // Creation steps of one activation all run before its enable steps, object by object in tree
  // order, as at scene start.
  Ref<GameObject> keep(root);
  // Collected in full before any step runs, because steps may add or delete objects. The Refs let
  // the loop below skip behaviours that are gone.
  std::vector<Ref<Behaviour>> list;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components_) {
      if (c->IsBehaviour()) list.emplace_back(static_cast<Behaviour*>(c.get()));
    }
    const auto& ch = o->transform_.children_;
    // Pushed in reverse so siblings pop in order: for children A and B, B goes on first, then A is
    // taken with its whole subtree before B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (auto& b : list) {
    if (b) RefreshBehaviour(b.get());
  }
}

void Scene::Start() {
  if (started_) return;
  // Set before the walk, so an object instantiated inside an Awake gets its own steps in that
  // call; it is not in the roots collected below.
  started_ = true;
  // Every active object's creation and enable steps run before any first-start step.
  std::vector<Ref<GameObject>> roots;
  for (const auto& o : objects_) {
    if (!o->transform_.parent_) roots.emplace_back(o.get());
  }
  for (auto& r : roots) {
    if (r) RefreshTree(r.get());
  }
}

void Scene::RunPendingStarts() {
  // Starts queued while starting (objects made inside a Start) run in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    // Copied by value, since a Start that enables another behaviour can grow pendingStart_ and
    // move its storage.
    Ref<Behaviour> ref = pendingStart_[i];
    Behaviour* b = ref.get();
    if (!b) continue;
    // Cleared before the checks, so a behaviour skipped for being disabled can be queued again at
    // its next OnEnable.
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled() || b->destroyMarked_) continue;
    b->started_ = true;
    // started_ is one of the conditions for the per-frame passes, so the run lists must be
    // rebuilt.
    RunStateChanged();
    Dispatch(b, "Start", [&] { b->Start(); });
  }
  pendingStart_.clear();
}

// Behaviours added during a pass (index past the snapshot) wait for the next frame; ones removed
// during it are nulls until the end-of-frame flush. Each behaviour is checked when it is reached,
// so one that a step before it disabled, or enabled, is skipped or run as such. The run list
// only saves looking at behaviours that cannot run: as long as nothing that decides it has
// changed, the list holds exactly those a full walk would run; once a step changes anything,
// the rest of the pass is the full walk.
template <class Step>
void Scene::RunStarted(int which, uint8_t stepBit, const char* name, Step step) {
  const bool drawn = Time::framesDrawn();
  const auto runs = [drawn](const Behaviour* b) {
    return b && b->isActiveAndEnabled() && b->started_ && (drawn || !b->looksOnly_);
  };
  RunList& list = runLists_[which];
  // Rebuilds after a state change, or when the previous pass found steps that do nothing and can
  // now be left out.
  if (list.version != runVersion_ || list.learnt) {
    list.indices.clear();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      const Behaviour* b = behaviours_[i];
      if (runs(b) && !(b->emptySteps_ & stepBit)) list.indices.push_back(static_cast<uint32_t>(i));
    }
    list.version = runVersion_;
    list.learnt = false;
  }
  // The end is fixed here: with 5 behaviours, one registered during the pass lands at index 5 and
  // is not reached.
  const size_t n = behaviours_.size();
  const uint64_t version = runVersion_;
  // Indexed, not iterated: nothing rebuilds the list during the pass, but a step may query
  // anything of the scene.
  for (size_t k = 0; k < list.indices.size(); ++k) {
    const size_t i = list.indices[k];
    Behaviour* b = behaviours_[i];
    if (!runs(b)) continue;
    Run(b, name, step);
    if (b->emptySteps_ & stepBit) list.learnt = true;
    // The list may now miss behaviours, so the rest is walked directly. With indices {1, 4} and n
    // = 6, if the step of 1 enables 3, the loop visits 2 to 5 and runs both 3 and 4. The changed
    // version makes the next pass rebuild.
    if (runVersion_ != version) {
      for (size_t j = i + 1; j < n; ++j) {
        Behaviour* later = behaviours_[j];
        if (!runs(later) || (later->emptySteps_ & stepBit)) continue;
        Run(later, name, step);
      }
      return;
    }
  }
}

bool Scene::HasStarted(const Behaviour* b) {
  // Set just before Start is dispatched, so this is already true inside Start and stays true if
  // Start throws.
  return b->started_;
}

void Scene::RunFixedUpdate() {
  RunStarted(0, Behaviour::kFixedStep, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
}

void Scene::RunUpdate() {
  RunStarted(1, Behaviour::kUpdateStep, "Update", [](Behaviour* b) { b->Update(); });
}

void Scene::RunLateUpdate() {
  RunStarted(2, Behaviour::kLateStep, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}

// Does not require started_, unlike the per-frame passes, so a behaviour still waiting for its
// first start is told too.
void Scene::SendFocus(bool hasFocus) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->isActiveAndEnabled()) continue;
    Dispatch(b, "OnApplicationFocus", [&] { b->OnApplicationFocus(hasFocus); });
  }
}

void Scene::Destroy(GameObject* object) {
  // Descendants are marked with their root, so a later Destroy on one of them is ignored and only
  // the root is queued.
  if (!object || object->destroyMarked_) return;
  MarkDestroyed(object);
  destroyQueue_.emplace_back(object);
}

void Scene::MarkDestroyed(GameObject* o) {
  Changed();
  HierarchyChanged();
  o->destroyMarked_ = true;
  for (Transform* child : o->transform_.children_) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyMarked_) return;
  component->destroyMarked_ = true;
  Changed();
  HierarchyChanged();
  componentDestroyQueue_.emplace_back(component);
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  // The object is not marked yet, so finds still return it until the delay runs out.
  delayedDestroys_.push_back({Ref<GameObject>(object), delay});
}

// With a delay of 1.0 and steps of 0.25, the fourth call reaches 0 and queues the object. A delta
// of 0 leaves the countdown where it is.
void Scene::AdvanceDelayedDestroys(float scaledDelta) {
  for (auto& d : delayedDestroys_) {
    d.remaining -= scaledDelta;
    if (d.remaining <= 0.0f && d.object) Destroy(d.object.get());
  }
  std::erase_if(delayedDestroys_,
                [](const DelayedDestroy& d) { return d.remaining <= 0.0f || !d.object; });
}

void Scene::RemoveObject(GameObject* o) {
  // Children first, so every descendant gets its steps before its parent disappears.
  while (!o->transform_.children_.empty()) {
    // The loop relies on Detach, inside the recursive call, taking the child out of children_.
    RemoveObject(o->transform_.children_.back()->gameObject());
  }
  o->transform_.Detach();
  for (auto& c : o->components_) Unregister(c.get());
  o->removed_ = true;  // deleted in one pass at the end of the flush
}

// Handles single components first, then whole object trees. It must not run inside a RunStarted
// pass, because closing the holes shifts the indices that pass uses.
void Scene::FlushDestroyed() {
  // A destroy step may destroy more objects; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    // Swapped out so that steps can queue further components without disturbing this loop; the
    // outer loop picks those up.
    comps.swap(componentDestroyQueue_);
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        if (b->enableNotified_) {
          b->enableNotified_ = false;
          Dispatch(b, "OnDisable", [&] { b->OnDisable(); });
        }
        if (b->awoken_) Dispatch(b, "OnDestroy", [&] { b->OnDestroy(); });
      }
      // The steps above may have deleted the component, so the Ref is tested again before it is
      // touched.
      if (!ref) continue;
      GameObject* go = c->gameObject();
      // Must come before the erase, which deletes the component that the lists still point to.
      Unregister(c);
      auto& list = go->components_;
      list.erase(std::find_if(list.begin(), list.end(),
                              [c](const std::unique_ptr<Component>& p) { return p.get() == c; }));
    }

    std::vector<Ref<GameObject>> queue;
    queue.swap(destroyQueue_);
    for (auto& ref : queue) {
      GameObject* root = ref.get();
      if (!root) continue;
      std::vector<Ref<Behaviour>> list;
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) {
          if (c->IsBehaviour()) list.emplace_back(static_cast<Behaviour*>(c.get()));
        }
        // Pushed in forward order, so the last sibling's subtree is handled first, the opposite of
        // RefreshTree. Parents still come before their children.
        for (Transform* ch : o->transform_.children_) stack.push_back(ch->gameObject());
      }
      // Every OnDisable in the tree runs before the first OnDestroy, so no OnDestroy here meets a
      // behaviour still waiting for its disable step.
      for (auto& b : list) {
        if (b && b->enableNotified_) {
          b->enableNotified_ = false;
          Dispatch(b.get(), "OnDisable", [&] { b->OnDisable(); });
        }
      }
      for (auto& b : list) {
        if (b && b->awoken_) Dispatch(b.get(), "OnDestroy", [&] { b->OnDestroy(); });
      }
      // A removed object stays allocated until the erase below, so its Ref still tests alive;
      // removed_ keeps it from being removed twice.
      if (ref && !ref->removed_) RemoveObject(ref.get());
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
  if (holesInLists_) {
    std::erase(behaviours_, nullptr);
    std::erase(colliders_, nullptr);
    std::erase(bodies_, nullptr);
    holesInLists_ = false;
    // Erasing nulls moves entries, for example index 2 to 1 in {a, null, c}, so run lists built
    // from the old positions must not be used.
    RunStateChanged();
  }
}

void Scene::Clear() {
  for (const auto& o : objects_) {
    if (!o->transform_.parent_) Destroy(o.get());
  }
  FlushDestroyed();
  // Also drops objects that a destroy step created during the flush, without running steps for
  // them.
  objects_.clear();
  behaviours_.clear();
  RunStateChanged();
  colliders_.clear();
  bodies_.clear();
  pendingStart_.clear();
  delayedDestroys_.clear();
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    // Templates never match, because RecomputeActive keeps them inactive. Objects marked for
    // removal are hidden at once, before the flush.
    if (o->activeInHierarchy_ && !o->destroyMarked_ && o->name() == name) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyMarked_ && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyMarked_ && o->tag_ == tag) out.push_back(o.get());
  }
  return out;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  // This and the shorthands below need an Engine to exist, since Current() returns null without
  // one.
  return Scene::Current()->Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
  return Scene::Current()->Instantiate(original, position, rotation, parent);
}
void Destroy(GameObject* object) {
  Scene::Current()->Destroy(object);
}
void Destroy(GameObject* object, float delay) {
  Scene::Current()->Destroy(object, delay);
}
void Destroy(Component* component) {
  Scene::Current()->Destroy(component);
}

}  // namespace zv
