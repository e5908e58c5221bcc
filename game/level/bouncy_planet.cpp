#include "game/level/bouncy_planet.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace zv {
namespace {

GameObject* ChildAt(const Transform& root, const char* path) {
  Transform* t = root.Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void BouncyPlanet::ResolveOwnReferences() {
  bouncyPlanet = ChildAt(transform(), kBodyName);
  ring = bouncyPlanet ? ChildAt(bouncyPlanet->transform(), kRingName) : nullptr;
  obstacleCube = ChildAt(transform(), kObstacleName);
  if (GameObject* r = ring.get()) ringScale_ = r->transform().localScale();
}

void BouncyPlanet::Awake() {
  ResolveOwnReferences();
}

void BouncyPlanet::Start() {
  originalPos = transform().position();
}

void BouncyPlanet::Update() {
  transform().SetPosition(originalPos);
}

void BouncyPlanet::InitPlanet(float distance, bool reverse) {
  GameObject* body = bouncyPlanet.get();
  if (!body) {
    Log::Warning("BouncyPlanet " + gameObject()->name() + " has no body to place");
    return;
  }
  if (reverse) {
    body->transform().SetLocalPosition(glm::vec3(-distance, 0.0f, 0.0f));
    // A turn of no duration: the body faces the other way at once.
    body->transform().SetLocalEulerAngles(glm::vec3(180.0f, 0.0f, 0.0f));
  } else {
    body->transform().SetLocalPosition(glm::vec3(distance, 0.0f, 0.0f));
  }
}

void BouncyPlanet::PulseRing() {
  GameObject* r = ring.get();
  if (!r) return;
  // A pulse started while one is running starts from the ring's rest size, so quick bounces
  // never leave the ring swollen.
  if (pulseTween_.IsActive()) {
    pulseTween_.Kill();
    r->transform().SetLocalScale(ringScale_);
  }
  pulseTween_ = Tween::Scale(r->transform(), glm::vec3(kPulseScale), kPulseSeconds)
                    .SetRelative()
                    .SetLoops(2, LoopType::Yoyo);
}

}  // namespace zv
