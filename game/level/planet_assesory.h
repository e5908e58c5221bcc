// PlanetAssesory: a meteor attached to a planet, as a child of it, centred on the planet.
//   - MovingMeteror: circles the planet endlessly at a random speed in [speedMin, speedMax]
//     degrees per second, in a random direction;
//   - LightningMeteror: stands still, pointing along the path to the next planet, unless the
//     generator makes it turn (RotateLightningMeteror, 20 degrees per second).
// When first started it copies the local scale of its planet's child 0 (the gravity field), so
// the meteor's orbit (its rock sits at a fixed local offset) matches the planet's size.
//
// Children (the level templates build them so): "Orbit" (`obitCollider`, a marker of the path,
// unused by the behaviour) and the rock "Meteor", a sphere trigger tagged "PlanetMeteor".
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace zv {

enum class AssesoryType : std::int32_t {
  MovingMeteror = 0,
  LightningMeteror = 1,
};

class PlanetAssesory : public Behaviour {
  ZV_COMPONENT(PlanetAssesory)

 public:
  static constexpr const char* kOrbitName = "Orbit";
  static constexpr const char* kMeteorName = "Meteor";
  // Turning speed of a lightning meteor that turns, degrees per second.
  static constexpr float kLightningTurnSpeed = 20.0f;

  PlanetAssesory() = default;
  PlanetAssesory(const PlanetAssesory&) = default;

  // --- fields, in declared order ---
  Ref<GameObject> obitCollider;  // marker of the orbit (scene data, not used here)
  float speedMax = 80.0f;        // degrees per second
  float speedMin = 40.0f;        // degrees per second
  float speed = 0.0f;            // degrees per second in force
  std::int32_t direction = 1;    // -1 or +1 once set up
  AssesoryType assesoryType = AssesoryType::MovingMeteror;

  // MovingMeteror only: draws speed and direction and starts the endless turn.
  void InitTheAssesory();
  // LightningMeteror only: a random direction and an endless turn at 20 degrees per second.
  void RotateLightningMeteror();

  void Awake() override;
  void Start() override;

 private:
  void DrawDirection();
  void TurnForever();
};

}  // namespace zv
