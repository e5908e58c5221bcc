/*
 * These tests step a real engine and check two things: the trigger messages that overlapping
 * colliders send, and how bodies move their objects. The trigger tests share one scene whose
 * recorders append text entries to a common journal. A test moves an object, runs fixed steps and
 * counts exact entries, so the order of moves and steps matters. The last group calls the shape
 * overlap test directly on hand-built spheres and boxes, with no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "support/recorder.h"

namespace zv::test {
namespace {

// A ship with a body and a box, and a planet field (sphere, no body) to fly into.
struct TriggerScene {
  // Declared before the engine, so it is destroyed after it and the recorders' pointer stays valid
  // while the scene is torn down.
  Journal journal;
  Engine engine;
  GameObject* ship;
  GameObject* field;
  Rigidbody* body;
  TriggerScene() {
    ship = engine.scene().CreateObject("Ship");
    body = ship->AddComponent<Rigidbody>();
    ship->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* r = ship->AddComponent<Recorder>();
    r->journal = &journal;
    // Keeps per-frame entries out of the journal; the test that expects exactly three entries
    // depends on it.
    r->recordFrames = false;
    field = engine.scene().CreateObject("Field");
    field->transform().SetPosition({5, 0, 0});
    field->AddComponent<SphereCollider>()->radius = 1.0f;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(Time::kFixedDeltaTime);
  }
  long Count(const std::string& entry) const {
    return std::count(journal.begin(), journal.end(), entry);
  }
};

TEST(Triggers, EnterOnceThenStayThenExit) {
  TriggerScene s;
  s.Steps(1);
  // The field covers x from 4 to 6, so a ship at 4.5 is inside it.
  s.ship->transform().SetPosition({4.5f, 0, 0});
  s.Steps(1);
  EXPECT_EQ(s.Count("Ship:Enter(Field)"), 1);
  EXPECT_EQ(s.Count("Ship:Stay(Field)"), 0) << "never enter and stay on one step";
  s.Steps(3);
  EXPECT_EQ(s.Count("Ship:Enter(Field)"), 1);
  EXPECT_EQ(s.Count("Ship:Stay(Field)"), 3);
  s.ship->transform().SetPosition({0, 0, 0});
  s.Steps(1);
  EXPECT_EQ(s.Count("Ship:Exit(Field)"), 1);
}

TEST(Triggers, NothingForDisabledCollidersOrInactiveObjectsAndEnterAgainWhenBack) {
  TriggerScene s;
  s.ship->transform().SetPosition({5, 0, 0});
  s.field->GetComponent<SphereCollider>()->SetEnabled(false);
  s.Steps(2);
  EXPECT_TRUE(s.journal.size() == 3) << "only Awake, OnEnable, Start";
  s.field->GetComponent<SphereCollider>()->SetEnabled(true);
  s.Steps(1);
  EXPECT_EQ(s.Count("Ship:Enter(Field)"), 1);
  // Deactivation drops the contact silently, yet the pair must also be forgotten: the step after
  // reactivation has to report a second Enter, not a Stay.
  s.field->SetActive(false);
  s.Steps(2);
  EXPECT_EQ(s.Count("Ship:Exit(Field)"), 0) << "deactivating sends nothing";
  s.field->SetActive(true);
  s.Steps(1);
  EXPECT_EQ(s.Count("Ship:Enter(Field)"), 2) << "enter again after coming back inside";
}

TEST(Triggers, PairsWithoutABodyAndCrossingsBetweenStepsSendNothing) {
  TriggerScene s;
  GameObject* other = s.engine.scene().CreateObject("Other");
  other->transform().SetPosition({5, 0, 0});
  other->AddComponent<SphereCollider>()->radius = 1.0f;
  auto* r = other->AddComponent<Recorder>();
  r->journal = &s.journal;
  r->recordFrames = false;
  // Both spheres sit at the same place, but neither has a body in its chain, so the overlap goes
  // unreported.
  s.Steps(2);
  EXPECT_EQ(s.Count("Other:Enter(Field)"), 0);
  // 0.02 s at 1000 units/s jumps right over the field.
  s.ship->transform().SetPosition({2, 0, 0});
  // One step carries the ship 300 * 0.02 = 6 units, from x = 2 to x = 8. It overlaps the field at
  // neither end, and the path between is not tested.
  s.body->velocity = {300, 0, 0};
  s.Steps(1);
  EXPECT_EQ(s.Count("Ship:Enter(Field)"), 0);
}

TEST(Triggers, BothSidesAndTheBodyOwnerReceiveContacts) {
  TriggerScene s;
  auto* fr = s.field->AddComponent<Recorder>();
  fr->journal = &s.journal;
  fr->recordFrames = false;
  // A child collider of the ship: its body is the parent's, so the parent hears it too.
  GameObject* nose = s.engine.scene().CreateObject("Nose", &s.ship->transform());
  nose->AddComponent<SphereCollider>()->radius = 0.1f;
  s.ship->transform().SetPosition({5, 0, 0});
  s.Steps(1);
  // Entries name the object holding the other collider, so the field hears Ship and Nose
  // separately although both share one body.
  EXPECT_EQ(s.Count("Field:Enter(Ship)"), 1);
  EXPECT_EQ(s.Count("Field:Enter(Nose)"), 1);
  EXPECT_EQ(s.Count("Ship:Enter(Field)"), 2);  // its own box and the nose's contact
}

TEST(Bodies, AChildOfASpinningParentIsCarriedRoundAndStillMovesByItsOwnVelocity) {
  Engine engine;
  GameObject* planet = engine.scene().CreateObject("Planet");
  auto* spin = planet->AddComponent<Rigidbody>();
  spin->isKinematic = false;
  spin->angularVelocity = {0, 0, glm::half_pi<float>()};  // a quarter turn per second
  GameObject* moon = engine.scene().CreateObject("Moon", &planet->transform());
  moon->transform().SetLocalPosition({2, 0, 0});
  for (int i = 0; i < 50; ++i) engine.Frame(Time::kFixedDeltaTime);  // 1 s
  EXPECT_NEAR(moon->transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(moon->transform().position().y, 2.0f, 1e-3f);

  auto* own = moon->AddComponent<Rigidbody>();
  // The planet has turned by 90 degrees, so a velocity read in its local frame would push the moon
  // along -x. Expecting +y shows that velocity is in world space.
  own->velocity = {0, 1, 0};
  spin->angularVelocity = {0, 0, 0};
  const glm::vec3 before = moon->transform().position();
  for (int i = 0; i < 50; ++i) engine.Frame(Time::kFixedDeltaTime);
  EXPECT_NEAR(moon->transform().position().y - before.y, 1.0f, 1e-3f);
}

struct OverlapCase {
  const char* name;
  Collider::WorldShape a, b;
  bool overlap;
};

// Leaves aabbMin and aabbMax unfilled, as Box does; if ShapesOverlap came to read them, both
// helpers would have to set them.
Collider::WorldShape Sphere(glm::vec3 c, float r) {
  Collider::WorldShape s;
  s.kind = Collider::WorldShape::Kind::Sphere;
  s.center = c;
  s.radius = r;
  return s;
}
// Takes half extents, so {1, 1, 1} is a cube 2 units wide.
Collider::WorldShape Box(glm::vec3 c, glm::vec3 half, float degreesZ) {
  Collider::WorldShape s;
  s.kind = Collider::WorldShape::Kind::Box;
  s.center = c;
  s.halfExtents = half;
  s.axes = glm::mat3_cast(glm::angleAxis(glm::radians(degreesZ), glm::vec3(0, 0, 1)));
  return s;
}

class Overlap : public ::testing::TestWithParam<OverlapCase> {};
TEST_P(Overlap, Exact) {
  EXPECT_EQ(ShapesOverlap(GetParam().a, GetParam().b), GetParam().overlap);
  // The swapped call checks that the answer does not depend on argument order, which matters for
  // mixed sphere and box pairs.
  EXPECT_EQ(ShapesOverlap(GetParam().b, GetParam().a), GetParam().overlap);
}
// Turned by 45 degrees, the unit box reaches sqrt(2) = 1.414 along x. It therefore meets a box
// whose near face is at 2.3 - 1 = 1.3 but misses one at 2.5 - 1 = 1.5. The corner case has a
// distance of sqrt(0.6² + 0.6²) = 0.85 against a radius of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, Overlap,
    ::testing::Values(
        OverlapCase{"SpheresApart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
        OverlapCase{"SpheresTouching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
        OverlapCase{"SphereNearBoxCorner", Sphere({1.6f, 1.6f, 0}, 0.5f),
                    Box({0, 0, 0}, {1, 1, 1}, 0), false},
        OverlapCase{"SphereOnBoxFace", Sphere({1.4f, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}, 0),
                    true},
        OverlapCase{"RotatedBoxReachesSphere", Sphere({1.5f, 0, 0}, 0.2f),
                    Box({0, 0, 0}, {1, 1, 1}, 45), true},
        OverlapCase{"BoxesCornerGap", Box({0, 0, 0}, {1, 1, 1}, 45),
                    Box({2.5f, 0, 0}, {1, 1, 1}, 0), false},
        OverlapCase{"BoxesRotatedOverlap", Box({0, 0, 0}, {1, 1, 1}, 45),
                    Box({2.3f, 0, 0}, {1, 1, 1}, 0), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
