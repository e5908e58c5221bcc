// The orbit rule shared by the flight code, the bot's forecast and the tutorial's planner: the
// stepped orbit stays close to the forecast's closed form, and a ship held in the real scene
// follows the stepped orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/level/planet.h"
#include "game/player/orbit_step.h"
#include "game/player/player_manager.h"
#include "player_world.h"

namespace zv::test {
namespace {

constexpr float kStep = 0.02f;  // the physics step

struct OrbitCase {
  const char* name;
  float gravity;
  float spinSpeed;
  bool clockwise;
};

class OrbitRule : public ::testing::TestWithParam<OrbitCase> {};

float Angle(glm::vec2 v) {
  return std::atan2(v.y, v.x);
}
float AngleBetween(glm::vec2 a, glm::vec2 b) {
  return std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
}

TEST_P(OrbitRule, SteppedOrbitFollowsTheForecastsClosedForm) {
  const OrbitCase& c = GetParam();
  const glm::vec2 centre{1.5f, -2.0f};
  const float r0 = 1.2f;
  const float pull = OrbitPullFactor(c.gravity);
  const float rate = OrbitTurnRate(c.spinSpeed, c.clockwise, Planet::kSecondsPerTurn);
  glm::vec2 p = centre + glm::vec2(r0, 0.0f);
  glm::vec2 v{0.0f};                           // captured at rest
  OrbitStep(centre, rate, pull, kStep, p, v);  // the capture step: no pull yet
  float turned = rate * kStep;
  for (int step = 2; step <= 100; ++step) {
    OrbitStep(centre, rate, pull, kStep, p, v);
    turned += rate * kStep;
    const float t = static_cast<float>(step - 1) * kStep;  // seconds of pull
    const float expected = OrbitRadiusAfter(r0, pull, t);
    EXPECT_NEAR(glm::distance(p, centre), expected, 0.01f * r0 + 0.02f * (r0 - expected))
        << "step " << step;
  }
  // The spin carries the ship at the field's rate; the pull, taken before the turn, drags it
  // back a little (most on a strong, fast field), which the closed form leaves out.
  EXPECT_NEAR(Angle(p - centre), std::remainder(turned, 6.2831853f), 0.1f);
}

TEST_P(OrbitRule, HeldShipInTheSceneFollowsTheSteppedOrbit) {
  const OrbitCase& c = GetParam();
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddPlanet(0, glm::vec3(0.0f), c.spinSpeed, c.gravity);
  // A sideways drift picks the spin's direction, as a flight past the planet does.
  const float drift = c.clockwise ? -0.3f : 0.3f;
  w.Fly(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(drift, 0.0f, 0.0f));
  ASSERT_TRUE(w.RunUntil([&] { return w.player->inGravityEffect; }, 0.5));
  ASSERT_EQ(w.player->turnRight, c.clockwise);
  const glm::vec2 centre = glm::vec2(w.planet(0).transform().position());
  glm::vec2 p = glm::vec2(w.shipPosition());
  // The capture step kept the flight velocity: the first step takes it in.
  glm::vec2 v = glm::vec2(w.body().velocity);

  const float rate = OrbitTurnRate(c.spinSpeed, c.clockwise, Planet::kSecondsPerTurn);
  constexpr int kSteps = 30;  // short of the body on the strongest field
  const glm::vec2 start = p;
  for (int step = 0; step < kSteps; ++step)
    OrbitStep(centre, rate, OrbitPullFactor(c.gravity), kStep, p, v);
  w.Run(kSteps * kStep);
  ASSERT_TRUE(w.player->inGravityEffect);
  const glm::vec2 ship = glm::vec2(w.shipPosition());
  // A frame of tolerance: the spin turns per frame, the pull per physics step.
  EXPECT_NEAR(glm::distance(ship, centre), glm::distance(p, centre), 0.03f);
  EXPECT_NEAR(AngleBetween(start - centre, ship - centre), AngleBetween(start - centre, p - centre),
              std::fabs(rate) * PlayerWorld::kFrame + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Fields, OrbitRule,
                         ::testing::Values(OrbitCase{"GentleClockwise", 1.0f, 1.0f, true},
                                           OrbitCase{"GentleCounterClockwise", 1.0f, 1.0f, false},
                                           OrbitCase{"StrongFast", 6.0f, 1.8f, true},
                                           OrbitCase{"TutorialField", 2.0f, 0.8f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
