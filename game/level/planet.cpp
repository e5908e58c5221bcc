/*
 * Ties a planet to its own children and plays its capture effects. Awake repairs the references,
 * Start fixes the speed and gravity in force, and the turn methods then spin the field at that
 * speed. A missing child ends up as a null reference, which the methods here check for before use.
 */
#include "game/level/planet.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"

namespace zv {
namespace {

GameObject* OwnChild(const GameObject& self, const char* name) {
  Transform* t = self.transform().Find(name);
  return t ? t->gameObject() : nullptr;
}

// True when `object` lies in `self`'s own tree (itself or a descendant).
bool InOwnTree(const GameObject* object, const GameObject& self) {
  // A null object counts as outside the tree, so empty and foreign references are both looked up
  // again.
  return object && object->transform().IsChildOf(&self.transform());
}

}  // namespace

void Planet::ResolveOwnReferences() {
  const GameObject* self = gameObject();
  if (!self) return;
  const SphereCollider* field = inGravityCollider.get();
  if (!field || !InOwnTree(field->gameObject(), *self)) {
    GameObject* child = OwnChild(*self, kGravityFieldName);
    inGravityCollider = child ? child->GetComponent<SphereCollider>() : nullptr;
  }
  if (!InOwnTree(flash.get(), *self)) flash = OwnChild(*self, kFlashName);
}

// Changes nothing on the planet: a child found here is used for this one answer and not stored. A
// sphere of radius 0.5 scaled by 4 gives 2.
float Planet::TriggerRadius() const {
  const SphereCollider* field = inGravityCollider.get();
  const GameObject* self = gameObject();
  if (self && (!field || !InOwnTree(field->gameObject(), *self))) {
    // Not resolved yet (a copy made before its scene started): read the own child.
    const GameObject* child = OwnChild(*self, kGravityFieldName);
    field = child ? child->GetComponent<SphereCollider>() : nullptr;
  }
  if (!field) return 0.0f;
  return field->radius * field->transform().localScale().x;
}

void Planet::InitPlanetWithSpeedAndGravity(float speed, float gravity) {
  planetData = PlanetData(speed, gravity);
}

void Planet::Awake() {
  ResolveOwnReferences();
}

void Planet::Start() {
  // From here on planetData holds the planet's own values instead of the default (1, 1).
  InitPlanetWithSpeedAndGravity(_speed, _gravity);
  if (gameObject()->CompareTag("PowerUp")) {
    // Relies on the build order: field at index 0, charging effect at index 1.
    Transform* second = transform().GetChild(1);
    chargingEffect = second ? second->gameObject() : nullptr;
  }
}

void Planet::ContactFlash() {
  GameObject* f = flash.get();
  if (ElementAnimation* animation = f ? f->GetComponent<ElementAnimation>() : nullptr) {
    animation->Restart();
  }
}

void Planet::ColliderTurnRight() {
  SpinGravityField(-360.0f);
}

void Planet::ColliderTurnLeft() {
  SpinGravityField(360.0f);
}

// Assigning a new handle to spinTween_ does not stop the old tween, hence the explicit Kill before
// it.
void Planet::SpinGravityField(float zDegreesPerTurn) {
  SphereCollider* field = inGravityCollider.get();
  if (!field) {
    Log::Warning("Planet " + gameObject()->name() + " has no gravity field to spin");
    return;
  }
  // A new capture replaces the spin of the previous one: two endless spins on one field
  // would only fight over its rotation.
  spinTween_.Kill();
  // Being relative, the turn starts from the field's present angle. Each loop covers a full 360
  // degrees at constant speed, so the restart does not show. A spinSpeed of 2 makes one turn last
  // 1.5 s.
  spinTween_ =
      Tween::Rotate(field->transform(), glm::vec3(0.0f, 0.0f, zDegreesPerTurn), kSecondsPerTurn)
          .SetRelative()
          .SetEase(Ease::Linear)
          .SetLoops(-1, LoopType::Restart)
          .SetTimeScale(planetData.spinSpeed);
}

}  // namespace zv
