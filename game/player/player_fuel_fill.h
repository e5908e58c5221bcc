// PlayerFuelFill: keeps the ship's fuel indicator upright. Every frame it sets its object's
// world rotation to the identity, whatever the ship (or the planet carrying it) has turned.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"

namespace zv {

class PlayerFuelFill : public Behaviour {
  ZV_COMPONENT(PlayerFuelFill)

 public:
  PlayerFuelFill() = default;
  PlayerFuelFill(const PlayerFuelFill&) = default;

  void Update() override { transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
};

}  // namespace zv
