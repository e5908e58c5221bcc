/*
 * Changes the activation, components and parents of scene objects and passes the consequences to
 * the scene. Each change is stored first; the scene then recomputes activeInHierarchy where it may
 * differ, and only a started scene refreshes the behaviours affected. That order matters because
 * the refresh can run behaviour steps, which must find the new state in place.
 */
#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace zv {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene) {
  SetName(std::move(name));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* p = transform_.parent();
  // An object without a parent counts as having an active one, so its own flag decides.
  scene_->RecomputeActive(this, p ? p->gameObject()->activeInHierarchy_ : true);
  if (scene_->started_) scene_->RefreshTree(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The back pointer and ownership are set before the scene hears of the component, since its
  // steps may use its object at once.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  if (scene_->started_ && raw->IsBehaviour()) {
    scene_->RefreshBehaviour(static_cast<Behaviour*>(raw));
  }
}

std::size_t NextComponentTypeIndex() {
  static std::atomic<std::size_t> next{0};
  // Only uniqueness matters here, so relaxed ordering is enough.
  return next.fetch_add(1, std::memory_order_relaxed);
}

Transform& Component::transform() const {
  return gameObject_->transform();
}

bool Behaviour::isActiveAndEnabled() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject* go = gameObject();
  if (go) go->scene()->RunStateChanged();
  if (go && go->scene()->started()) go->scene()->RefreshBehaviour(this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // a transform can't move under its own subtree
  // The world pose must be read before Detach(), while the old parent still contributes to it.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  Detach();
  owner_->scene()->HierarchyChanged();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  Touch();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent scale of 3 becomes local 2. Under a parent scale of 0 the 6 is
    // kept, avoiding a division by zero.
    auto safeDiv = [](float v, float s) { return s == 0.0f ? v : v / s; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                   safeDiv(worldScale.z, ps.z)};
    Touch();
  }
  GameObject* go = owner_;
  Scene* scene = go->scene();
  scene->RecomputeActive(go, parent_ ? parent_->gameObject()->activeInHierarchy() : true);
  if (scene->started()) scene->RefreshTree(go);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  // For "a/b" this finds child "a", then "b" below it. The first sibling with a matching name
  // wins, inactive ones included, with no backtracking if the rest of the path fails. An empty
  // path returns this transform.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : cur->children_) {
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

}  // namespace zv
