// Planet: one planet of the chain (also the power-up planet, the ending area and the tutorial's
// hand-built planets). It owns no motion of its own: it holds the flags the generator and the
// ship's contact code read and write, the spin speed and gravity in force, and it spins its
// gravity field when a ship is captured.
//
// Children of a planet object, in order (the level templates build them so):
//   0  "GravityField"  sphere trigger tagged "GravityCollider" (radius 0.5, scaled by the field's
//                      diameter); its local scale is also the scale meteors copy;
//   1  "ChargingEffect" on the power-up planet (inactive until the ship lands), "Body" otherwise;
//   .. "Body"          the sphere trigger the ship crashes into (tagged "Planet"; "PowerUp" on
//                      the power-up core, "EndingArea" on the ending area's core);
//   .. "Flash"         the landing flash, carrying its flash animation (an ElementAnimation).
//
// References into the planet's own tree (`inGravityCollider`, `flash`) are looked up again by
// name when a copy is created, so a copy never points into its template.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "game/level/owned_tween.h"
#include "game/level/planet_data.h"

namespace zv {

class Planet : public Behaviour {
  ZV_COMPONENT(Planet)

 public:
  static constexpr const char* kGravityFieldName = "GravityField";
  static constexpr const char* kBodyName = "Body";
  static constexpr const char* kFlashName = "Flash";
  static constexpr const char* kChargingEffectName = "ChargingEffect";
  // One turn of the capture spin at spin speed 1, seconds.
  static constexpr float kSecondsPerTurn = 3.0f;

  Planet() = default;
  Planet(const Planet&) = default;

  // --- fields, in declared order ---
  Ref<SphereCollider> inGravityCollider;  // the gravity field; the ship is attached to it
  std::int32_t _index = 0;                // position in the level's planet list
  float _speed = 1.0f;                    // spin speed in force
  float _gravity = 1.0f;                  // gravity in force
  bool hasObstacle = false;               // a moving meteor is attached
  bool hasLightningObstacle = false;      // a lightning meteor is attached
  bool hasCoin = false;                   // a diamond is attached
  bool hasXP = true;                      // the first capture still gives XP
  bool isPowerUp = false;                 // the level's power-up planet
  Ref<GameObject> chargingEffect;         // the power-up planet's charging effect
  Ref<GameObject> coin;                   // the diamond attached to this planet
  Ref<GameObject> flash;                  // child carrying the landing-flash animation
  float fixedSpinSpeed = 1.0f;            // base spin speed (scene data)
  float fixedGravity = 1.0f;              // base gravity (scene data)
  // Values in force; (1, 1) until the planet first starts and replaces it with its own.
  PlanetData planetData;

  // Spacing radius: the gravity sphere's radius times the x scale of the sphere's own transform
  // (the planet object's scale is not included). 0 when the planet has no gravity field.
  float TriggerRadius() const;

  // Replaces planetData with (speed, gravity).
  void InitPlanetWithSpeedAndGravity(float speed, float gravity);
  // Restarts the landing-flash animation (the ElementAnimation on `flash`), if it has one.
  void ContactFlash();
  // Endless spin of the gravity field, one turn per 3 / planetData.spinSpeed seconds, clockwise
  // (Right) or anticlockwise (Left). A captured ship, attached to the field, goes round with it.
  void ColliderTurnRight();
  void ColliderTurnLeft();

  // Points inGravityCollider and flash at this planet's own children when they are empty or
  // point elsewhere (into a template). Copies do it at creation; builders may call it.
  void ResolveOwnReferences();

  void Awake() override;
  void Start() override;

 private:
  void SpinGravityField(float zDegreesPerTurn);

  OwnedTween spinTween_;  // the capture spin now running
};

}  // namespace zv
