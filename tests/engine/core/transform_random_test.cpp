/*
 * Checks the conversions between local and world space in Transform, the order of its children,
 * and the ranges and repeatability of RandomSource. Vectors are compared within a tolerance
 * because rotations go through floating-point trigonometry. Random draws are seeded, so a failure
 * repeats.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace zv {
namespace {

// Compares each component separately and prints both vectors, since a bare EXPECT_TRUE would show
// no numbers.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
      << ")";
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndConvertsBothWays) {
  Engine engine;
  GameObject* parent = engine.scene().CreateObject("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = engine.scene().CreateObject("C");
  child->transform().SetPosition({10, 4, 0});
  child->transform().SetEulerAngles({0, 0, 30});
  // By default the world pose is kept and the local one recomputed. The child is (0, 4, 0) from
  // the parent; undoing the 90 degree turn gives (4, 0, 0), and halving for the scale gives (2, 0,
  // 0). The angle becomes 30 - 90 = -60, reported as 300.
  child->transform().SetParent(&parent->transform());
  ExpectNear(child->transform().position(), {10, 4, 0});
  ExpectNear(child->transform().localPosition(), {2, 0, 0});
  EXPECT_NEAR(child->transform().eulerAngles().z, 30.0f, 1e-3f);
  EXPECT_NEAR(child->transform().localEulerAngles().z, 300.0f, 1e-3f);
  ExpectNear(parent->transform().InverseTransformPoint({10, 4, 0}), {2, 0, 0});
  ExpectNear(parent->transform().TransformPoint({2, 0, 0}), {10, 4, 0});
  // With false the local values stay as they are, so the local (2, 0, 0) becomes the world
  // position.
  child->transform().SetParent(nullptr, false);
  ExpectNear(child->transform().position(), {2, 0, 0});
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST(Transform, ChildrenKeepOrderAndSiblingIndexMoves) {
  Engine engine;
  GameObject* p = engine.scene().CreateObject("P");
  for (const char* n : {"a", "b", "c"}) engine.scene().CreateObject(n, &p->transform());
  p->transform().GetChild(2)->SetAsFirstSibling();
  std::string order;
  for (Transform* t : p->transform().children()) order += t->gameObject()->name();
  EXPECT_EQ(order, "cab");
  // An index past the end gives null.
  EXPECT_EQ(p->transform().GetChild(3), nullptr);
  EXPECT_EQ(p->transform().Find("b")->gameObject()->name(), "b");
}

TEST(Transform, EulerRoundTrip) {
  // Angles come back within a full turn, so 350 must return as 350 and not as -10.
  for (glm::vec3 e : {glm::vec3(0, 0, 270), glm::vec3(30, 40, 50), glm::vec3(350, 10, 200)}) {
    ExpectNear(Transform::EulerFromQuat(Transform::QuatFromEuler(e)), e, 1e-2f);
  }
}

TEST(RandomDraws, IntegerRangeExcludesTheUpperBoundAndEqualBoundsReturnTheLower) {
  RandomSource r(42);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    // Four values over 2000 draws make a missing lower bound practically impossible unless the
    // range is wrong.
    sawLow |= v == 3;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(r.Range(5, 5), 5);
  // Reversed bounds also give the first argument.
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(RandomDraws, FloatRangeIncludesBothEnds) {
  RandomSource r(1);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomDraws, ASeedGivesTheSameKnownDraws) {
  // Pinned values: the generator and distributions are ours, so these hold with every compiler.
  // A change here changes every generated level for a given seed.
  RandomSource a(2026);
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(a.Range(0, 1000));
  EXPECT_EQ(draws, (std::vector<int>{117, 154, 115, 151, 841}));
  RandomSource b(7);
  // Each draw advances the generator, so swapping or adding draws changes the pinned numbers after
  // it.
  EXPECT_FLOAT_EQ(b.Range(0.0f, 1.0f), 0.41935056f);
  EXPECT_FLOAT_EQ(b.Range(-5.0f, 5.0f), -1.381053f);
}

}  // namespace
}  // namespace zv
