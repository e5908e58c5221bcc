// BouncyPlanet: the small planet that sits in the middle of a widened link and throws the ship
// on to the next planet. It hangs under the planet before the link but keeps its own world
// position every frame, so a moving planet does not carry it along.
//
// Children (the level templates build them so): "Body" (`bouncyPlanet`, the bouncy body with a
// trigger tagged "BouncyPlanet"), under it "Ring" (`ring`, pulses on contact), and "Obstacle"
// (`obstacleCube`, scene data not used here).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/level/owned_tween.h"

namespace zv {

class BouncyPlanet : public Behaviour {
  ZV_COMPONENT(BouncyPlanet)

 public:
  static constexpr const char* kBodyName = "Body";
  static constexpr const char* kRingName = "Ring";
  static constexpr const char* kObstacleName = "Obstacle";
  // The ring swells by this much on every axis and comes back, in kPulseSeconds per way.
  static constexpr float kPulseScale = 0.3f;
  static constexpr float kPulseSeconds = 0.2f;

  BouncyPlanet() = default;
  BouncyPlanet(const BouncyPlanet&) = default;

  // --- fields, in declared order ---
  Ref<GameObject> obstacleCube;  // scene data, not used here
  Ref<GameObject> bouncyPlanet;  // the child carrying the bouncy body and its trigger
  glm::vec3 originalPos{0.0f};   // world position when first started
  Ref<GameObject> ring;          // the ring that pulses on contact

  // Puts the body `distance` units along local +x, or along -x turned half round x when
  // `reverse` (the link runs the other way).
  void InitPlanet(float distance, bool reverse);
  // The ring swells by 0.3 and returns (two 0.2 s yoyo loops).
  void PulseRing();

  void ResolveOwnReferences();
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  OwnedTween pulseTween_;
  glm::vec3 ringScale_{1.0f};  // the ring's rest size
};

}  // namespace zv
