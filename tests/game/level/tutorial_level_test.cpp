// The tutorial's plan: three markers per planet, each orbit long enough for the first two to
// come before the launch one, and the last launch reaching the ending area; a chain the ship
// cannot follow is refused with a reason instead of being built with useless markers.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/scene_data.h"
#include "game/level/level_templates.h"
#include "game/level/tutorial_level.h"
#include "game/player/ship_scene_data.h"

namespace zv {
namespace {

TutorialPlanInput ShippedInput() {
  Engine engine;
  const LevelTemplates templates =
      BuildLevelTemplates(engine.scene(), LoadLevelSceneData(/*shipped=*/true));
  return DefaultTutorialInput(templates, ShippedSceneData<ShipSceneData>(kShipSceneResource));
}

TEST(TutorialPlan, ShippedChainGivesEveryPlanetItsHint) {
  const TutorialPlanInput in = ShippedInput();
  const TutorialPlan plan = PlanTutorialLevel(in);
  ASSERT_TRUE(plan.ok) << plan.problem;
  const size_t planets = in.planets.size() - 1;  // the last one is the ending area
  EXPECT_EQ(plan.markers.size(), 3 * planets);
  ASSERT_EQ(plan.orbitSeconds.size(), planets);
  for (size_t i = 0; i < planets; ++i) {
    // Long enough for two markers before the launch, well short of one spin.
    EXPECT_GE(plan.orbitSeconds[i], 2 * in.markerSpacing) << i;
    EXPECT_LT(plan.orbitSeconds[i], 3.0f / in.planets[i].spinSpeed) << i;
    // The launch marker is the one the ship reaches last, just ahead of the launch point.
    const glm::vec3 launch = plan.launchPoints[i];
    const float touch = in.markerRadius + in.shipRadius;
    EXPECT_NEAR(glm::distance(plan.markers[3 * i + 2], launch), touch, 0.2f) << i;
    EXPECT_GT(glm::distance(plan.markers[3 * i], launch), touch) << i;
  }
}

TEST(TutorialPlan, RefusesChainsTheShipCannotFollow) {
  TutorialPlanInput in = ShippedInput();
  TutorialPlanInput sideways = in;
  sideways.planets[0].position.x += 10.0f;  // the first press goes straight up, past it
  EXPECT_FALSE(PlanTutorialLevel(sideways).ok);
  EXPECT_NE(PlanTutorialLevel(sideways).problem.find("misses planet 0"), std::string::npos);

  TutorialPlanInput tooFast = in;
  for (TutorialPlanetSpec& p : tooFast.planets) p.gravity = 60.0f;  // sinks before any launch
  EXPECT_FALSE(PlanTutorialLevel(tooFast).ok);

  TutorialPlanInput alone = in;
  alone.planets.resize(1);
  EXPECT_FALSE(PlanTutorialLevel(alone).ok);
}

}  // namespace
}  // namespace zv
