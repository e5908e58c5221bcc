/*
 * Drives a moving object's trail frame by frame and checks which points it keeps and how they
 * fade. A test moves the ship and runs one frame with StepTo, then reads the recorded x positions,
 * oldest first, through Xs. With a trail time of 0.5 s and frames of 0.125 s a point lasts four
 * frames, and the exact step lets tests hit that limit precisely.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_simulation.h"
#include "engine/render/trail_renderer.h"

namespace zv {
namespace {

constexpr float kStep = 0.125f;  // exact in binary

struct TrailFixture : ::testing::Test {
  Engine engine;
  GameObject* ship = engine.scene().CreateObject("Ship");
  TrailRenderer* trail = ship->AddComponent<TrailRenderer>();

  void SetUp() override {
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
  }
  // One frame after moving the ship to (x, 0, 0).
  void StepTo(float x) {
    ship->transform().SetPosition({x, 0.0f, 0.0f});
    engine.Frame(kStep);
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const TrailPoint& p : trail->points()) xs.push_back(p.position.x);
    return xs;
  }
};

TEST_F(TrailFixture, RecordsPointsOnceFarEnoughAndDropsThemAfterItsTime) {
  StepTo(0.0f);
  StepTo(0.05f);  // too close to the last point
  StepTo(1.0f);
  StepTo(2.0f);
  EXPECT_EQ(Xs(), (std::vector<float>{0.0f, 1.0f, 2.0f}));
  EXPECT_EQ(trail->headPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
  // Reaching the time is enough: at exactly 0.5 s the point goes, while one frame earlier, at
  // 0.375 s, it was still there.
  StepTo(3.0f);  // the point at 0 is now 0.5 s old
  EXPECT_EQ(Xs(), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST_F(TrailFixture, WidthAndColourGoByAge) {
  trail->startWidth = 1.0f;
  trail->endWidth = 0.0f;
  trail->colorGradient = Gradient({{glm::vec3(1.0f), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  StepTo(0.0f);
  StepTo(1.0f);
  StepTo(2.0f);  // ages 0.25, 0.125, 0
  const auto pts = trail->points();
  ASSERT_EQ(pts.size(), 3u);
  // An age of 0.25 s out of 0.5 s is fraction 0.5. The next point's fraction is 0.25, which leaves
  // alpha 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(trail->AgeFraction(pts[0]), 0.5f);
  EXPECT_FLOAT_EQ(trail->WidthAt(pts[0]), 0.5f);
  EXPECT_FLOAT_EQ(trail->ColorAt(pts[1]).w, 0.75f);
  EXPECT_FLOAT_EQ(trail->WidthAt(pts[2]), 1.0f);
}

TEST_F(TrailFixture, NotEmittingRecordsNothingNewButOldPointsAgeOut) {
  StepTo(0.0f);
  StepTo(1.0f);
  trail->emitting = false;
  StepTo(2.0f);
  EXPECT_EQ(Xs(), (std::vector<float>{0.0f, 1.0f}));
  // The point at 1 reaches 0.5 s on the third of these frames.
  for (int i = 0; i < 4; ++i) StepTo(3.0f);
  EXPECT_TRUE(trail->points().empty());
}

TEST_F(TrailFixture, HiddenTrailStartsAfreshWithoutAStreak) {
  StepTo(0.0f);
  StepTo(1.0f);
  ship->SetActive(false);  // the ship enters a portal
  StepTo(5.0f);
  StepTo(9.0f);
  EXPECT_EQ(Xs(), (std::vector<float>{0.0f, 1.0f})) << "a hidden trail records nothing";
  ship->SetActive(true);  // and leaves the other one
  // The point at 1 is 0.375 s old by now, still within the trail's time, so its absence shows that
  // old points are discarded on reappearing, not merely aged out.
  StepTo(9.5f);
  EXPECT_EQ(Xs(), (std::vector<float>{9.5f}));
}

TEST_F(TrailFixture, FreezesAtTimeScaleZeroAndClearEmpties) {
  StepTo(0.0f);
  StepTo(1.0f);
  Time::SetTimeScale(0.0f);
  // Ten frames make 1.25 s at normal speed, well past the 0.5 s limit.
  for (int i = 0; i < 10; ++i) engine.Frame(kStep);
  EXPECT_EQ(Xs(), (std::vector<float>{0.0f, 1.0f}));
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailFixture, DestroyedWithItsObjectAndCopiesStartEmpty) {
  StepTo(0.0f);
  StepTo(1.0f);
  GameObject* copy = Instantiate(ship);
  auto* copyTrail = copy->GetComponent<TrailRenderer>();
  EXPECT_EQ(copyTrail->positionCount(), 0);
  EXPECT_FLOAT_EQ(copyTrail->time, 0.5f);
  RenderSimulation& sim = engine.Extension<RenderSimulation>();
  EXPECT_EQ(sim.trails().size(), 2u);
  Destroy(copy);
  engine.Frame(kStep);
  EXPECT_EQ(sim.trails(), (std::vector<TrailRenderer*>{trail}));
}

}  // namespace
}  // namespace zv
