// A collider keeps its world shape until its transform chain or its own sizes change: each
// change below, made after the shape was computed once, must show in the next shape exactly
// as a collider computing it afresh sees it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace zv {
namespace {

struct Chain {
  GameObject* grand;
  GameObject* parent;
  GameObject* self;
  GameObject* other;  // a root to move under
  SphereCollider* sphere;
  BoxCollider* box;
};

// PrintTo makes gtest show the case name in failure messages instead of the raw bytes of the
// struct.
struct ShapeCase {
  const char* name;
  std::function<void(Chain&)> change;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class WorldShapeCache : public ::testing::TestWithParam<ShapeCase> {};

// Compares exactly, without a tolerance: both shapes should come from the same arithmetic on the
// same inputs, so even a last-bit difference points to a kept value.
void ExpectSame(const Collider::WorldShape& a, const Collider::WorldShape& b) {
  EXPECT_EQ(a.center, b.center);
  EXPECT_EQ(a.radius, b.radius);
  EXPECT_EQ(a.halfExtents, b.halfExtents);
  EXPECT_EQ(a.axes, b.axes);
  EXPECT_EQ(a.aabbMin, b.aabbMin);
  EXPECT_EQ(a.aabbMax, b.aabbMax);
}

TEST_P(WorldShapeCache, AChangeAfterTheFirstShapeShowsInTheNext) {
  Engine engine;
  Scene& scene = engine.scene();
  Chain c;
  c.grand = scene.CreateObject("grand");
  c.parent = scene.CreateObject("parent", &c.grand->transform());
  c.self = scene.CreateObject("self", &c.parent->transform());
  c.other = scene.CreateObject("other");
  // Away from the other chain, so that moving under it must change the world position.
  c.other->transform().SetPosition({5.0f, -2.0f, 0.0f});
  c.grand->transform().SetPosition({1.0f, 2.0f, 0.0f});
  c.parent->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
  c.sphere = c.self->AddComponent<SphereCollider>();
  // An offset centre makes turns visible: a sphere centred on its object would keep the same
  // bounds when the object rotates.
  c.sphere->center = {0.25f, 0.0f, 0.0f};
  c.box = c.self->AddComponent<BoxCollider>();
  c.box->center = {0.0f, 0.5f, 0.0f};
  // These first calls give the colliders something to keep. Without them the change would come
  // before any computation and a stale shape could not show up.
  const Collider::WorldShape sphereBefore = c.sphere->ComputeWorldShape();
  const Collider::WorldShape boxBefore = c.box->ComputeWorldShape();

  GetParam().change(c);

  // Colliders added now have computed nothing yet.
  auto* freshSphere = c.self->AddComponent<SphereCollider>();
  // Copied after the change, so the fresh colliders also carry any new sizes and differ from the
  // old ones only in having no earlier shape.
  freshSphere->center = c.sphere->center;
  freshSphere->radius = c.sphere->radius;
  auto* freshBox = c.self->AddComponent<BoxCollider>();
  freshBox->center = c.box->center;
  freshBox->size = c.box->size;
  const Collider::WorldShape sphereAfter = c.sphere->ComputeWorldShape();
  const Collider::WorldShape boxAfter = c.box->ComputeWorldShape();
  ExpectSame(sphereAfter, freshSphere->ComputeWorldShape());
  ExpectSame(boxAfter, freshBox->ComputeWorldShape());
  // Every case moves, turns or resizes something: a shape left as it was is a stale one.
  EXPECT_TRUE(sphereAfter.aabbMin != sphereBefore.aabbMin ||
              sphereAfter.aabbMax != sphereBefore.aabbMax || boxAfter.axes != boxBefore.axes ||
              boxAfter.aabbMin != boxBefore.aabbMin);
}

// The cases reach the collider by different routes: an ancestor, its own transform, a new parent,
// or its own fields. Both SetParent cases pass false, which has to keep the local values; if the
// world pose were kept, the shape would not change and the final check of the test would fail.
const ShapeCase kShapeCases[] = {
    {"GrandparentMoves",
     [](Chain& c) {
       c.grand->transform().SetPosition({3.0f, 0.0f, 0.0f});
     }},
    {"GrandparentScales",
     [](Chain& c) {
       c.grand->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
     }},
    {"ParentTurns",
     [](Chain& c) {
       c.parent->transform().Rotate({0.0f, 0.0f, 30.0f}, Space::Self);
     }},
    {"ParentTurnsInWorld",
     [](Chain& c) {
       // Sets a world rotation on an object that itself has a parent, unlike the self-space turn
       // above.
       c.parent->transform().SetRotation(Transform::QuatFromEuler({0, 0, 45}));
     }},
    {"SelfMovesLocally",
     [](Chain& c) {
       c.self->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
     }},
    {"SelfTurnsByEuler",
     [](Chain& c) {
       // A quarter turn swings the sphere's offset from (0.25, 0) to (0, 0.25) and the box's from
       // (0, 0.5) to (-0.5, 0).
       c.self->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
     }},
    {"SelfMovesUnderAnotherParent",
     [](Chain& c) { c.self->transform().SetParent(&c.other->transform(), false); }},
    {"ParentLeavesItsParent", [](Chain& c) { c.parent->transform().SetParent(nullptr, false); }},
    {"SizesChange",
     [](Chain& c) {
       // The sizes are assigned directly and no transform changes, so watching the transform chain
       // alone would miss this case.
       c.sphere->radius = 2.0f;
       c.box->size = {3.0f, 1.0f, 1.0f};
     }},
    {"CentresChange",
     [](Chain& c) {
       c.sphere->center = {-1.0f, 0.0f, 0.0f};
       c.box->center = {0.0f, -1.0f, 0.0f};
     }},
};

INSTANTIATE_TEST_SUITE_P(Physics, WorldShapeCache, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
