// The layout of a level: the chain of planets, the ending area, and clearing it all again.
#include "game/level/play_level_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/level/level_math.h"
#include "game/level/planet.h"

namespace zv {
namespace {

using level_math::Contains;
using level_math::RotateZ;

// Spacing radius of a template (or a placed planet): its Planet's gravity sphere.
float RadiusOf(const GameObject* object) {
  const Planet* p = object ? object->GetComponent<Planet>() : nullptr;
  return p ? p->TriggerRadius() : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GenerateLevel

void PlayLevelManager::GenerateLevel() {
  if (currentLevel < 0) {
    Log::Warning("GenerateLevel: level " + std::to_string(currentLevel) +
                 " is not a level; nothing generated");
    return;
  }
  if (!planetList.empty()) {
    // The game flow clears before every level; a level left on screen would be orphaned.
    Log::Warning("GenerateLevel: the previous level was still on screen; clearing it first");
    ClearLevel();
  }
  planetTemplateIndexList.clear();
  movingPlanetIndexList.clear();
  if (codedRun) {
    // A code's level is the same chain for everyone who types it.
    Random::InitState(codedRun->level.seed);
  } else {
    lastRunCode.reset();
  }

  Zone();
  MaxMinYEquation(zone, currentLevel);
  planetNumInLevel = CaculatePlanetNumInLevel(currentLevel);
  SetupSkyBox();  // galaxy unlocks and the sky of this level
  SetUpFeatures();

  PlanetStep step;
  step.previous = {0.0f, kFirstPlanetY, 0.0f};
  for (std::int32_t i = 0; i < planetNumInLevel; ++i) {
    step.i = i;
    if (!RunPlanetStep(step)) break;
  }

  if (GameObject* goal = endingArea.get()) {
    goal->transform().SetPosition(step.previous + kEndingAreaLinks * step.link);
    // The ending area outlives its level: its first capture pays again on every new level.
    if (Planet* goalPlanet = goal->GetComponent<Planet>()) goalPlanet->hasXP = true;
  } else {
    Log::Warning("GenerateLevel: the scene has no ending area; the level cannot be won");
  }
  AddChainEndFeatures();
}

bool PlayLevelManager::RunPlanetStep(PlanetStep& step) {
  const std::int32_t i = step.i;
  step.templateIndex = RandomPlanetIndex();
  step.obstacle = ObstacleDraw();

  if (i == 0) {
    step.link = glm::vec3(0.0f);
    step.obstacle = false;  // the side offset keeps its value
  } else {
    const Planet* before = planetList[static_cast<size_t>(i - 1)].get();
    float currentRadius = before ? before->TriggerRadius() : 0.0f;
    if ((before && before->hasObstacle) || (i == 3 && currentLevel == 4)) {
      currentRadius += currentRadius * kObstacleWidening;
    }
    float nextRadius;
    if (i == powerUpIdx) {
      // Spaced for the power-up planet even when it is off this level.
      nextRadius = RadiusOf(planetPowerupTemplate.get()) * PowerUpRadiusFactor(zone);
    } else {
      nextRadius = RadiusOf(TemplateAt(step.templateIndex));
      if (step.obstacle || (i == 2 && currentLevel == 4)) {
        nextRadius += nextRadius * kObstacleWidening;
      }
    }
    const float gap = Random::Range(MinY, MaxY);
    glm::vec3 d(0.0f, currentRadius + nextRadius + gap, 0.0f);
    if (bouncyPlanetEnable && Contains(bouncyPlanetIndexList, i)) d *= kBouncyLinkStretch;
    const float a = RandomLeanAngle();
    step.link = RotateZ(d, a);
    step.side =
        RotateZ(kSideOffsetStretch * d, a > 0.0f ? a - kSideOffsetDegrees : a + kSideOffsetDegrees);
  }
  step.position = step.previous + step.link;

  Scene* scene = gameObject() ? gameObject()->scene() : Scene::Current();
  const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
  const bool powerUpHere = i == powerUpIdx && powerUpEnable && planetPowerupTemplate;
  GameObject* object = nullptr;
  Planet* planet = nullptr;
  if (powerUpHere) {
    object = scene->Instantiate(planetPowerupTemplate.get(), step.position, noRotation);
    planet = object ? object->GetComponent<Planet>() : nullptr;
    if (planet) planet->isPowerUp = true;  // keeps the template's own speed and gravity
  } else {
    if (i == powerUpIdx && powerUpEnable) {
      Log::Warning("GenerateLevel: no power-up planet template; an ordinary planet stands in");
    }
    GameObject* original = TemplateAt(step.templateIndex);
    object = original ? scene->Instantiate(original, step.position, noRotation) : nullptr;
    planet = object ? object->GetComponent<Planet>() : nullptr;
    if (planet) {
      AttachOrdinaryPlanetFeatures(*planet, step);
      AdjustSpeedAndGravity(*planet);
    }
  }
  if (!planet) {
    if (object) scene->Destroy(object);
    Log::Error("GenerateLevel: no usable planet template; the chain stops at " + std::to_string(i) +
               " planets");
    return false;
  }
  AttachPlanetFeatures(*planet, step);
  planet->_index = i;
  planetList.emplace_back(planet);
  planetTemplateIndexList.push_back(powerUpHere ? kPowerUpTemplate : step.templateIndex);
  step.previous += step.link;
  MovingPlanetStep(*planet, step);
  return true;
}

GameObject* PlayLevelManager::TemplateAt(std::int32_t t) const {
  if (t >= 0 && static_cast<size_t>(t) < planetTemplateList.size()) {
    if (GameObject* g = planetTemplateList[static_cast<size_t>(t)].get()) return g;
  }
  // A scene without the larger templates still gets a chain, of whatever templates it has.
  for (const auto& ref : planetTemplateList) {
    if (GameObject* g = ref.get()) {
      Log::Warning("GenerateLevel: planet template " + std::to_string(t) + " is missing; using " +
                   g->name());
      return g;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Template choice and lean

std::int32_t PlayLevelManager::RandomPlanetIndex() {
  float pLarge = 0.0f;
  float pMid = 0.0f;
  if (zone >= 3) {
    pLarge = std::min(static_cast<float>(zone) * 8.0f / 100.0f, 0.5f);
    pMid = static_cast<float>(zone) * 10.0f / 100.0f;
  } else if (zone == 2) {
    pMid = 0.5f;
  }
  const float r = Random::Range(0.0f, 1.0f);
  if (r < pLarge) return 2;
  if (r < pLarge + std::min(pMid, 0.4f)) return 1;
  return 0;
}

float PlayLevelManager::RandomLeanAngle() {
  const float lo = std::min(MinAngle, MaxAngle);
  const float hi = std::max(MinAngle, MaxAngle);
  const float ex = std::max(excludeAngle, 0.0f);
  // Admissible leans: [lo, min(hi, -ex)] and [max(lo, ex), hi]; both ends of each included.
  const float leftHi = std::min(hi, -ex);
  const float rightLo = std::max(lo, ex);
  const bool hasLeft = lo <= leftHi;
  const bool hasRight = rightLo <= hi;
  if (!hasLeft && !hasRight) {
    Log::Warning("GenerateLevel: no lean in [" + std::to_string(MinAngle) + ", " +
                 std::to_string(MaxAngle) + "] lies outside +-" + std::to_string(excludeAngle) +
                 "; leaning without the exclusion");
    return Random::Range(lo, hi);
  }
  const float leftLength = hasLeft ? leftHi - lo : 0.0f;
  const float rightLength = hasRight ? hi - rightLo : 0.0f;
  const float span = hi - lo;
  // Redrawing is the designed rule; it only needs help when little of the range is admissible.
  if (span > 0.0f && (leftLength + rightLength) >= 0.05f * span) {
    for (;;) {
      const float a = Random::Range(lo, hi);
      if (!(a > -ex && a < ex)) return a;
    }
  }
  // Too little room to redraw in reasonable time (or only the end points): draw within the
  // admissible pieces directly, with the same uniform distribution over them.
  const float total = leftLength + rightLength;
  if (total <= 0.0f) {
    if (hasLeft && hasRight) return Random::Range(0, 2) == 0 ? leftHi : rightLo;
    return hasLeft ? leftHi : rightLo;
  }
  const float u = Random::Range(0.0f, total);
  return u <= leftLength && hasLeft ? lo + u : rightLo + (u - leftLength);
}

// ---------------------------------------------------------------------------------------------
// ClearLevel

void PlayLevelManager::ClearLevel() {
  Scene* scene = gameObject() ? gameObject()->scene() : Scene::Current();
  for (const Ref<Planet>& ref : planetList) {
    if (Planet* p = ref.get(); p && scene) scene->Destroy(p->gameObject());
  }
  planetList = {};
  planetTemplateIndexList.clear();
  movingPlanetIndexList.clear();
  Log::Info("planetList is cleared!");
}

}  // namespace zv
