// The orbit rule of a captured ship, in one place: the flight code pulls the ship with it, and
// the bot's forecast and the tutorial's planner predict the orbit with it.
//
// While a planet's field holds the ship, the ship hangs from the field (a child of its
// transform), so the field's spin carries it round the centre; every physics step the pull
// replaces the ship's velocity by (centre - ship) * pull, straight in and faster the further
// out: an orbit left alone sinks into the planet.
//
// Units: world units, seconds, radians. Everything here is pure and deterministic.
#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/det_math.h"

namespace zv {

// A planet's gravity (its data) times this is its pull, per second.
inline constexpr float kOrbitGravityPull = 0.1f;

// The pull factor of a field whose planet has `gravity`.
inline float OrbitPullFactor(float gravity) {
  return gravity * kOrbitGravityPull;
}

// The velocity the pull gives a ship at `ship` held by a field centred at `centre` (glm::vec2
// or glm::vec3; the z of a vec3 is pulled the same way).
template <typename Vec>
Vec OrbitPullVelocity(const Vec& centre, const Vec& ship, float pull) {
  return (centre - ship) * pull;
}

// The spin's rate, radians per second: one turn per secondsPerTurn at spin speed 1, clockwise
// (negative) or counter-clockwise. `secondsPerTurn` is Planet::kSecondsPerTurn.
inline float OrbitTurnRate(float spinSpeed, bool clockwise, float secondsPerTurn) {
  // In degrees first, as the spin tween turns the field.
  return glm::radians((clockwise ? -360.0f : 360.0f) * spinSpeed / secondsPerTurn);
}

// The radius after `seconds` of the continuous pull (dr/dt = -pull r): the closed form the
// forecast uses in place of stepping, close to OrbitStep's for steps of 0.02 s.
inline float OrbitRadiusAfter(float radius, float pull, float seconds) {
  return radius * dm::Exp(-pull * seconds);
}

// One physics step of `dt` seconds of a captured ship at `position` moving at `velocity`: the
// spin turns the ship `turnRate * dt` round `centre`, the ship moves by its velocity, then the
// pull replaces the velocity. The step of the capture itself keeps the flight velocity, so the
// first call after a capture takes the flight velocity in.
inline void OrbitStep(glm::vec2 centre, float turnRate, float pull, float dt, glm::vec2& position,
                      glm::vec2& velocity) {
  const float a = turnRate * dt;
  const float c = dm::Cos(a), s = dm::Sin(a);
  const glm::vec2 r = position - centre;
  position = centre + glm::vec2(c * r.x - s * r.y, s * r.x + c * r.y);
  position += velocity * dt;
  velocity = OrbitPullVelocity(centre, position, pull);
}

}  // namespace zv
