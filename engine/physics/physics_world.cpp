/*
 * Moves the bodies, then turns this step's overlaps into enter, stay and exit calls by comparing
 * them with the pairs remembered from earlier steps. Step works in two halves: it first brings
 * pairs_ and pairOrder_ fully up to date while gathering three lists of Ref pairs, and only then
 * passes those lists to Deliver, which reaches the behaviours through SendTo. A handler that
 * disables a collider therefore cannot disturb the bookkeeping, and the lists are checked again
 * before each call.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/det_math.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"

namespace zv {
namespace {

uint64_t PairKey(const Collider* a, const Collider* b) {
  // Slot indices are unique among live objects; the pair map is purged of dead entries each step.
  uint64_t x = a->instanceIndex(), y = b->instanceIndex();
  // The smaller index goes into the high 32 bits, so (7, 3) and (3, 7) give the same key. Sorting
  // by key thus sorts by the lower index, then by the higher.
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

enum ContactKind { kEnter, kStay, kExit };

void SendTo(GameObject* go, Collider* other, int kind) {
  // Copy first: a contact handler may add components to the object.
  std::vector<Behaviour*> targets;
  for (const auto& c : go->components()) {
    if (c->IsBehaviour()) targets.push_back(static_cast<Behaviour*>(c.get()));
  }
  for (Behaviour* raw : targets) {
    Ref<Behaviour> b(raw);
    Ref<Collider> o(other);
    // Tested for each target just before its call, so a behaviour that an earlier handler switched
    // off gets nothing.
    if (!b || !o || !b->isActiveAndEnabled()) continue;
    Scene::Dispatch(b.get(), "trigger contact", [&] {
      if (kind == kEnter)
        b->OnTriggerEnter(o.get());
      else if (kind == kStay)
        b->OnTriggerStay(o.get());
      else
        b->OnTriggerExit(o.get());
    });
  }
}

}  // namespace

void PhysicsWorld::MoveBodies(Scene& scene, float dt) {
  for (Rigidbody* rb : scene.bodies()) {
    if (!rb || rb->isKinematic) continue;
    GameObject* go = rb->gameObject();
    if (!go->activeInHierarchy() || go->isTemplate()) continue;
    Transform& t = go->transform();
    if (rb->velocity != glm::vec3(0.0f)) t.SetPosition(t.position() + rb->velocity * dt);
    const float w = glm::length(rb->angularVelocity);
    // The guard avoids a division by zero when the axis is normalised. A spin of 2 rad/s over a
    // 0.02 s step turns by 0.04 rad; multiplying on the left applies it about world axes.
    if (w > 0.0f) {
      const glm::quat turn = dm::AngleAxis(w * dt, rb->angularVelocity / w);
      t.SetRotation(turn * t.rotation());
    }
  }
}

void PhysicsWorld::Deliver(Collider* a, Collider* b, int kind) {
  Ref<Collider> ra(a), rbc(b);
  GameObject* ga = a->gameObject();
  GameObject* gb = b->gameObject();
  Rigidbody* bodyA = a->attachedRigidbody();
  Rigidbody* bodyB = b->attachedRigidbody();
  // Left null when the body sits on the collider's own object, so that object's behaviours are not
  // called twice for one contact.
  Ref<GameObject> bodyObjA(bodyA && bodyA->gameObject() != ga ? bodyA->gameObject() : nullptr);
  Ref<GameObject> bodyObjB(bodyB && bodyB->gameObject() != gb ? bodyB->gameObject() : nullptr);
  Ref<GameObject> rga(ga), rgb(gb);
  if (rga && rbc) SendTo(rga.get(), rbc.get(), kind);
  if (bodyObjA && rbc) SendTo(bodyObjA.get(), rbc.get(), kind);
  if (rgb && ra) SendTo(rgb.get(), ra.get(), kind);
  if (bodyObjB && ra) SendTo(bodyObjB.get(), ra.get(), kind);
}

void PhysicsWorld::Step(Scene& scene, float dt) {
  ++step_;
  MoveBodies(scene, dt);

  entries_.clear();
  volumes_.clear();
  for (Collider* c : scene.colliders()) {
    if (!c || !c->isParticipating()) continue;
    entries_.push_back(c);
    volumes_.push_back(
        {c->ComputeWorldShape(), reinterpret_cast<std::uintptr_t>(c->attachedRigidbody())});
  }

  std::vector<std::pair<Collider*, Collider*>> found;
  for (const auto& [i, j] : search_.Find(volumes_)) {
    Collider* a = entries_[i];
    Collider* b = entries_[j];
    // Order each pair by creation index so deliveries do not depend on positions.
    if (a->instanceIndex() < b->instanceIndex()) {
      found.emplace_back(a, b);
    } else {
      found.emplace_back(b, a);
    }
  }

  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> enters, stays;
  for (auto& [a, b] : found) {
    const uint64_t key = PairKey(a, b);
    auto it = pairs_.find(key);
    // A slot index can be reused, so an equal key does not prove the same pair; when the colliders
    // differ, the contact counts as a new enter.
    if (it != pairs_.end() && it->second.a == a && it->second.b == b) {
      it->second.seenStep = step_;
      stays.emplace_back(a, b);
    } else {
      pairs_[key] = Pair{a, b, step_};
      pairOrder_.push_back(key);
      enters.emplace_back(a, b);
    }
  }

  // Pairs not seen this step: exit if both still take part, silently dropped otherwise.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
  std::vector<uint64_t> keep;
  keep.reserve(pairOrder_.size());
  for (uint64_t key : pairOrder_) {
    auto it = pairs_.find(key);
    // A key can be listed twice after its pair was replaced; the first listing erases the entry
    // and the second ends here.
    if (it == pairs_.end()) continue;
    if (it->second.seenStep == step_) {
      keep.push_back(key);
      continue;
    }
    Pair p = it->second;
    pairs_.erase(it);
    if (p.a && p.b && p.a->isParticipating() && p.b->isParticipating()) {
      exits.emplace_back(p.a, p.b);
    }
  }
  pairOrder_.swap(keep);

  // Stays first in pair order, then new enters, then exits; never enter and stay on one step.
  std::sort(stays.begin(), stays.end(), [](const auto& x, const auto& y) {
    return PairKey(x.first.get(), x.second.get()) < PairKey(y.first.get(), y.second.get());
  });
  for (auto& [a, b] : stays) {
    if (a && b && a->isParticipating() && b->isParticipating()) Deliver(a.get(), b.get(), kStay);
  }
  for (auto& [a, b] : enters) {
    if (a && b && a->isParticipating() && b->isParticipating()) Deliver(a.get(), b.get(), kEnter);
  }
  // Unlike stays and enters, an exit is still sent if a handler has just disabled one side:
  // participation was settled when the list was built.
  for (auto& [a, b] : exits) {
    if (a && b) Deliver(a.get(), b.get(), kExit);
  }
}

}  // namespace zv
