// The hand-built tutorial level (level 0): a short chain of planets ending in its own ending
// area, with "TutorialCollider" marker volumes along each orbit. The ship's contact code brings
// up the tap hint (and freezes the game) on every third marker contact, so three markers per
// planet put the hint exactly where a press launches the ship at the next planet.
//
// Where the ship will be is worked out here, not guessed: PlanTutorialLevel follows the ship
// through the level with the game's own rules (straight flight at the launch speed, capture on
// entering a gravity field, the field's spin carrying the ship round, the pull towards the
// centre each fixed step) and finds, on each orbit, the moment the launch tangent passes the
// next planet on the side that makes it orbit anticlockwise. The third marker sits where the
// ship enters it at that moment; the first two sit a little earlier along the orbit.
//
// Units: world units and seconds. The level lies in the plane z = 0 like every level.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene.h"

namespace zv {

struct LevelTemplates;
struct ShipSceneData;

struct TutorialPlanetSpec {
  glm::vec3 position{0.0f};
  float fieldRadius = 1.25f;  // gravity field
  float bodyRadius = 0.42f;   // crash body
  float spinSpeed = 1.0f;     // turns per 3 s
  float gravity = 3.0f;       // pull: gravity x 0.1 x distance per second
};

struct TutorialPlanInput {
  glm::vec3 shipStart{0.0f, -4.0f, 0.0f};
  float shipRadius = 0.19f;  // the ship's box as a circle, for overlap tests
  float launchSpeed = 7.5f;  // the ship's blast-off speed (PlayerManager::blastOffMutiplier)
  float markerRadius = 0.22f;
  // How far (fraction of the next field's radius) to the right of the next centre the launch
  // line passes; the centre then lies on the ship's left and it goes round anticlockwise.
  float aimOffset = 0.4f;
  // Seconds of orbit between the markers before the launch marker.
  float markerSpacing = 0.3f;
  std::vector<TutorialPlanetSpec> planets;  // in order; the last one is the ending area
};

struct TutorialPlan {
  bool ok = false;
  std::string problem;             // why not, when !ok
  std::vector<glm::vec3> markers;  // three per planet before the ending area, in contact order
  std::vector<glm::vec3> launchPoints;
  std::vector<float> orbitSeconds;  // capture to launch, per planet
};

TutorialPlan PlanTutorialLevel(const TutorialPlanInput& input);

// The tutorial's chain, from the level templates' sizes and the ship's start.
TutorialPlanInput DefaultTutorialInput(const LevelTemplates& templates, const ShipSceneData& ship);

// Builds the tutorial level under a root object "TutorialLevel" (inactive: level starts
// activate it while the tutorial is on). Returns the root. A plan that fails is logged and the
// level is built without markers (the touch area then stays usable only for the first press).
GameObject* BuildTutorialLevel(Scene& scene, const LevelTemplates& templates,
                               const ShipSceneData& ship);

}  // namespace zv
