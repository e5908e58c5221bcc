#include "game/level/tutorial_level.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/det_math.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/level/level_templates.h"
#include "game/level/planet.h"
#include "game/player/orbit_step.h"
#include "game/player/ship_scene_data.h"

namespace zv {

namespace {

// ---- the tutorial's chain (scene data): offsets from the ship's start ----
// Three planets of the smallest template, then the ending area, placed so that every orbit
// lasts about a second before its launch (checked by PlanTutorialLevel).
const glm::vec3 kPlanetOffsets[] = {
    {-0.35f, 3.5f, 0.0f},
    {0.65f, 7.7f, 0.0f},
    {-0.35f, 12.3f, 0.0f},
};
const glm::vec3 kEndingAreaOffset{-3.35f, 16.1f, 0.0f};
constexpr float kTutorialSpin = 0.8f;     // slower than any generated planet
constexpr float kTutorialGravity = 2.0f;  // and a gentler pull

constexpr float kStep = 0.02f;  // the physics step the ship's contacts run in
constexpr int kMaxFlightSteps = 400;
constexpr int kMaxOrbitSteps = 600;

glm::vec2 XY(const glm::vec3& v) {
  return {v.x, v.y};
}
float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}
glm::vec2 Rotate(glm::vec2 v, float radians) {
  const float c = dm::Cos(radians), s = dm::Sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

TutorialPlan PlanTutorialLevel(const TutorialPlanInput& in) {
  TutorialPlan plan;
  if (in.planets.size() < 2) {
    plan.problem = "a tutorial needs a planet and an ending area";
    return plan;
  }
  glm::vec2 p = XY(in.shipStart);
  glm::vec2 v{0.0f, in.launchSpeed};  // the first press sends the ship straight up
  for (size_t i = 0; i + 1 < in.planets.size(); ++i) {
    const TutorialPlanetSpec& planet = in.planets[i];
    const TutorialPlanetSpec& next = in.planets[i + 1];
    const glm::vec2 c = XY(planet.position);
    const float captureRadius = planet.fieldRadius + in.shipRadius;

    int flight = 0;
    while (glm::distance(p, c) >= captureRadius) {
      p += v * kStep;
      if (++flight > kMaxFlightSteps) {
        plan.problem = "the flight misses planet " + std::to_string(i);
        return plan;
      }
    }
    // Clockwise when the centre lies to the right of the flight, as the contact code decides.
    const bool turnRight = Cross(c - p, v) > 0.0f;
    const float omega = OrbitTurnRate(planet.spinSpeed, turnRight, Planet::kSecondsPerTurn);
    const float pull = OrbitPullFactor(planet.gravity);

    // The orbit, stepped as the physics does: the capture step keeps the flight velocity for
    // one more step; then every step the spin carries the ship and the pull replaces velocity.
    std::vector<glm::vec2> path{p};
    int launch = -1;
    glm::vec2 tangent{0.0f};
    float lastGap = 0.0f;
    const float nextRadius = next.fieldRadius;
    for (int step = 1; step <= kMaxOrbitSteps; ++step) {
      OrbitStep(c, omega, pull, kStep, p, v);
      path.push_back(p);
      if (glm::distance(p, c) < planet.bodyRadius + in.shipRadius) break;
      if (launch >= 0) {
        if (static_cast<int>(path.size()) > launch + 60) break;  // enough path for the marker
        continue;
      }
      const glm::vec2 toCentre = glm::normalize(c - p);
      const glm::vec2 t =
          Rotate(toCentre, turnRight ? glm::half_pi<float>() : -glm::half_pi<float>());
      const glm::vec2 toNext = XY(next.position) - p;
      const float gap = Cross(t, toNext) - in.aimOffset * nextRadius;
      if (step > 1 && glm::dot(toNext, t) > 0.0f && lastGap > 0.0f && gap <= 0.0f) {
        launch = static_cast<int>(path.size()) - 1;
        tangent = t;
      }
      lastGap = gap;
    }
    if (launch < 0) {
      plan.problem = "no launch towards planet " + std::to_string(i + 1) + " before the body";
      return plan;
    }
    const glm::vec2 launchPoint = path[static_cast<size_t>(launch)];
    // The launch marker: entered (ship and marker touching) exactly at the launch point.
    const float touch = in.markerRadius + in.shipRadius;
    glm::vec2 third = path.back();
    for (size_t k = static_cast<size_t>(launch); k < path.size(); ++k) {
      if (glm::distance(path[k], launchPoint) >= touch) {
        third = path[k];
        break;
      }
    }
    const int spacingSteps = static_cast<int>(in.markerSpacing / kStep);
    const int second = std::max(1, launch - spacingSteps);
    const int first = std::max(0, second - spacingSteps);
    if (launch - first < 2 * spacingSteps) {
      plan.problem = "planet " + std::to_string(i) + " launches too soon after its capture";
      return plan;
    }
    auto at = [&](int k) {
      const glm::vec2 q = path[static_cast<size_t>(k)];
      return glm::vec3(q.x, q.y, 0.0f);
    };
    plan.markers.push_back(at(first));
    plan.markers.push_back(at(second));
    plan.markers.push_back(glm::vec3(third.x, third.y, 0.0f));
    plan.launchPoints.push_back(glm::vec3(launchPoint.x, launchPoint.y, 0.0f));
    plan.orbitSeconds.push_back(static_cast<float>(launch) * kStep);
    p = launchPoint;
    v = tangent * in.launchSpeed;
  }
  // The last launch must reach the ending area's field.
  const glm::vec2 goal = XY(in.planets.back().position);
  for (int flight = 0; glm::distance(p, goal) >= in.planets.back().fieldRadius + in.shipRadius;
       ++flight) {
    p += v * kStep;
    if (flight > kMaxFlightSteps) {
      plan.problem = "the last launch misses the ending area";
      return plan;
    }
  }
  plan.ok = true;
  return plan;
}

TutorialPlanInput DefaultTutorialInput(const LevelTemplates& templates, const ShipSceneData& ship) {
  TutorialPlanInput in;
  in.shipStart = ship.body.startPosition;
  // A box of half sizes (a, b) turning with the orbit: its mean reach.
  in.shipRadius = 0.25f * (ship.body.colliderSize.x + ship.body.colliderSize.y);
  const PlanetTemplateData& small = templates.data.planets[0];
  for (const glm::vec3& offset : kPlanetOffsets) {
    TutorialPlanetSpec s;
    s.position = in.shipStart + offset;
    s.fieldRadius = small.fieldRadius;
    s.bodyRadius = small.bodyRadius;
    s.spinSpeed = kTutorialSpin;
    s.gravity = kTutorialGravity;
    in.planets.push_back(s);
  }
  const PlanetTemplateData& ending = templates.data.endingArea.planet;
  TutorialPlanetSpec goal;
  goal.position = in.shipStart + kEndingAreaOffset;
  goal.fieldRadius = ending.fieldRadius;
  goal.bodyRadius = ending.bodyRadius;
  goal.spinSpeed = ending.spinSpeed;
  goal.gravity = ending.gravity;
  in.planets.push_back(goal);
  return in;
}

GameObject* BuildTutorialLevel(Scene& scene, const LevelTemplates& templates,
                               const ShipSceneData& ship) {
  GameObject* root = scene.CreateObject("TutorialLevel");
  const TutorialPlanInput input = DefaultTutorialInput(templates, ship);
  const TutorialPlan plan = PlanTutorialLevel(input);
  if (!plan.ok) Log::Warning("tutorial level has no tap hints: " + plan.problem);

  for (size_t i = 0; i + 1 < input.planets.size(); ++i) {
    const TutorialPlanetSpec& s = input.planets[i];
    GameObject* original = templates.planets[0];
    if (!original) break;
    GameObject* copy =
        scene.Instantiate(original, s.position, glm::quat(1, 0, 0, 0), &root->transform());
    copy->SetName("TutorialPlanet" + std::to_string(i));
    if (Planet* planet = copy->GetComponent<Planet>()) {
      planet->_index = static_cast<std::int32_t>(i);
      planet->_speed = s.spinSpeed;
      planet->_gravity = s.gravity;
    }
  }
  if (GameObject* ending = templates.endingArea) {
    GameObject* copy = scene.Instantiate(ending, input.planets.back().position,
                                         glm::quat(1, 0, 0, 0), &root->transform());
    copy->SetName("TutorialEndingArea");
    if (Planet* planet = copy->GetComponent<Planet>()) {
      planet->_index = static_cast<std::int32_t>(input.planets.size() - 1);
    }
  }
  if (plan.ok) {
    for (size_t k = 0; k < plan.markers.size(); ++k) {
      GameObject* marker =
          scene.CreateObject("TutorialMarker" + std::to_string(k), &root->transform());
      marker->SetTag("TutorialCollider");
      marker->transform().SetPosition(plan.markers[k]);
      auto* sphere = marker->AddComponent<SphereCollider>();
      sphere->radius = input.markerRadius;
    }
  }
  root->SetActive(false);
  return root;
}

}  // namespace zv
