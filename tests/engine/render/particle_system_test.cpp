// Particle system control, motion, look, hierarchy, determinism and when it simulates.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/render/particle_test_support.h"
#include "engine/render/render_simulation.h"

namespace zv::test {
namespace {

// Compares by component with an absolute tolerance, so an expected value of zero works too.
void ExpectVec(glm::vec3 got, glm::vec3 want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// ---- look over lifetime --------------------------------------------------------------------

TEST(ParticleLook, StartValuesTimesColourAndSizeOverLifetime) {
  // Checks one particle at birth and again at half its life, where the gradient gives (0.5, 0,
  // 0.5) with alpha 0.5 and the size curve gives 0.5. Start values are multiplied by these, while
  // rotation is added to.
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->main.startLifetime = 1.0f;
  ps->main.startColor = glm::vec4(1.0f, 0.5f, 0.25f, 0.8f);
  ps->main.startSize = 2.0f;
  ps->main.startSizeMultiplier = 1.5f;
  ps->main.startRotation = 30.0f;
  ps->emission.bursts = {{0.0f, 1}};
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = Gradient({{glm::vec3(1, 0, 0), 0.0f}, {glm::vec3(0, 0, 1), 1.0f}},
                                         {{1.0f, 0.0f}, {0.0f, 1.0f}});
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = Curve{{0.0f, 1.0f}, {1.0f, 0.0f}};
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = 90.0f;

  engine.Frame(0.25f);  // born, age 0
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& born = ps->particles()[0];
  // Start size times its multiplier, 2 * 1.5, with the curve still at 1.
  EXPECT_FLOAT_EQ(born.size, 3.0f);
  EXPECT_FLOAT_EQ(born.color.x, 1.0f);
  EXPECT_FLOAT_EQ(born.color.w, 0.8f);

  RunSeconds(engine, 0.5f, 0.25f);  // age 0.5
  // Fetched again after the frames rather than reusing the earlier reference, since simulating may
  // change the particle storage.
  const Particle& p = ps->particles()[0];
  EXPECT_FLOAT_EQ(p.age, 0.5f);
  EXPECT_NEAR(p.color.x, 0.5f, 1e-6f);
  EXPECT_NEAR(p.color.y, 0.0f, 1e-6f);
  // Start blue 0.25 times gradient blue 0.5. In the same way alpha is 0.8 * 0.5 = 0.4 and size is
  // 3 * 0.5 = 1.5.
  EXPECT_NEAR(p.color.z, 0.125f, 1e-6f);
  EXPECT_NEAR(p.color.w, 0.4f, 1e-6f);
  EXPECT_FLOAT_EQ(p.size, 1.5f);
  // 30 degrees at the start plus 90 degrees per second for 0.5 s.
  EXPECT_FLOAT_EQ(p.rotation, 75.0f);
}

// The start values change at 0.25 s, between the bursts at 0 and 0.5 s. The first particle must
// keep the colour and size it was born with, and particles() lists the older one first.
TEST(ParticleLook, ChangedStartColourAndSizeApplyToParticlesBornAfterwards) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->emission.bursts = {{0.0f, 1}, {0.5f, 1}};
  ps->main.startColor = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  RunSeconds(engine, 0.25f);
  // What the music's beat does to an emitter.
  ps->main.startColor = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  ps->main.startSize = 2.0f;
  RunSeconds(engine, 0.5f);
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_FLOAT_EQ(ps->particles()[0].color.x, 0.5f);
  EXPECT_FLOAT_EQ(ps->particles()[0].size, 1.0f);
  EXPECT_FLOAT_EQ(ps->particles()[1].color.y, 0.0f);
  EXPECT_FLOAT_EQ(ps->particles()[1].size, 2.0f);
}

// ---- velocity over lifetime ------------------------------------------------------------------

struct VelocityCase {
  const char* name;
  ParticleSimulationSpace simulation;
  ParticleSimulationSpace velocitySpace;
  float yawDegrees;        // the emitter's rotation about y
  float zMultiplier;       // for the first 0.25 s of the particle's life
  float zMultiplierLater;  // for the next 0.25 s
  // Given in world space whatever the simulation space, because the test reads positions back as
  // world coordinates.
  float expectedWorldZ;
  friend void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }
};

class VelocityOverLifetime : public ::testing::TestWithParam<VelocityCase> {};

// The first frame only gives birth, so the particle then moves for two steps of 0.25 s. A
// multiplier of 50 in both steps gives 50 * 0.25 * 2 = 25; dropping it to 0 for the second step
// leaves 12.5.
TEST_P(VelocityOverLifetime, ZMultiplierMovesParticlesAlongZ) {
  const VelocityCase& c = GetParam();
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->transform().SetLocalEulerAngles({0.0f, c.yawDegrees, 0.0f});
  // Without a shape there is no spawn offset, so the final position is the distance travelled.
  ps->shape.enabled = false;  // born at the origin
  ps->emission.bursts = {{0.0f, 1}};
  ps->main.simulationSpace = c.simulation;
  ps->velocityOverLifetime.enabled = true;
  ps->velocityOverLifetime.space = c.velocitySpace;
  engine.Frame(0.25f);  // born
  ps->velocityOverLifetime.zMultiplier = c.zMultiplier;
  engine.Frame(0.25f);
  ps->velocityOverLifetime.zMultiplier = c.zMultiplierLater;
  engine.Frame(0.25f);
  ASSERT_EQ(ps->particleCount(), 1);
  ExpectVec(ps->particles()[0].position, {0.0f, 0.0f, c.expectedWorldZ});
}

// A yaw of 180 degrees flips local z, so a local velocity ends at -25 and a world velocity at 25.
// The simulation space must not alter either result, which is why both are tried with each
// velocity space.
const VelocityCase kVelocityCases[] = {
    {"BeatPushesAlongZ", ParticleSimulationSpace::Local, ParticleSimulationSpace::Local, 0, 50, 50,
     25},
    {"NoBeatNoPush", ParticleSimulationSpace::Local, ParticleSimulationSpace::Local, 0, 0, 0, 0},
    {"MultiplierChangeAppliesToLiveParticles", ParticleSimulationSpace::Local,
     ParticleSimulationSpace::Local, 0, 50, 0, 12.5f},
    {"LocalVelocityTurnsWithTheEmitter", ParticleSimulationSpace::Local,
     ParticleSimulationSpace::Local, 180, 50, 50, -25},
    {"WorldVelocityIgnoresTheEmitterTurn", ParticleSimulationSpace::Local,
     ParticleSimulationSpace::World, 180, 50, 50, 25},
    {"WorldSimulationLocalVelocity", ParticleSimulationSpace::World, ParticleSimulationSpace::Local,
     180, 50, 50, -25},
    {"WorldSimulationWorldVelocity", ParticleSimulationSpace::World, ParticleSimulationSpace::World,
     180, 50, 50, 25},
};

INSTANTIATE_TEST_SUITE_P(Render, VelocityOverLifetime, ::testing::ValuesIn(kVelocityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The particle is born in the first frame and moves in the next two. Fall speed is 2.4525 in the
// first step and 4.905 in the second, a drop of 0.613 + 1.226 = 1.839. Moving before updating the
// velocity would give just 0.613, so this pins the order of the integration.
TEST(ParticleMotion, StartSpeedAndGravityMoveInWorldUnits) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->shape.enabled = false;  // along +z
  ps->main.startSpeed = 2.0f;
  ps->main.gravityModifier = 1.0f;
  ps->emission.bursts = {{0.0f, 1}};
  engine.Frame(0.25f);
  engine.Frame(0.25f);
  engine.Frame(0.25f);
  // Two steps of semi-implicit Euler: v grows by g*dt before each move.
  const float dt = 0.25f, g = 9.81f;
  ExpectVec(ps->particles()[0].position, {0.0f, -(g * dt * dt + 2 * g * dt * dt), 2.0f * 0.5f});
}

// Both emitters jump by 10 after their particles are born. Positions are read in world space, so
// the local particle shows the jump and the world particle does not.
TEST(ParticleMotion, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
  Engine engine;
  ParticleSystem* local = QuietSystem(engine, "local");
  ParticleSystem* world = QuietSystem(engine, "world");
  world->main.simulationSpace = ParticleSimulationSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    ps->shape.enabled = false;
    ps->emission.bursts = {{0.0f, 1}};
  }
  engine.Frame(kFrame);
  local->transform().SetPosition({10.0f, 0.0f, 0.0f});
  world->transform().SetPosition({10.0f, 0.0f, 0.0f});
  engine.Frame(kFrame);
  ExpectVec(local->particles()[0].position, {10.0f, 0.0f, 0.0f});
  ExpectVec(world->particles()[0].position, {0.0f, 0.0f, 0.0f});
  // New particles of a world system are born where the emitter is now.
  world->emission.bursts = {{0.0f, 1}};
  // Play does not restart a system that is still emitting, so Stop has to come first for the burst
  // at time 0 to fire again. This Stop leaves the old particle alive, hence two particles, the new
  // one at index 1.
  world->Stop();
  world->Play();
  engine.Frame(kFrame);
  ASSERT_EQ(world->particleCount(), 2);
  ExpectVec(world->particles()[1].position, {10.0f, 0.0f, 0.0f});
}

// ---- shapes ------------------------------------------------------------------------------------

struct ShapeCase {
  const char* name;
  // Runs on the shape before the first frame, so the burst is born with these settings.
  std::function<void(ShapeModule&)> configure;
  std::function<void(const Particle&)>
      check;  // with start speed 1, a particle's velocity is its direction
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class EmissionShape : public ::testing::TestWithParam<ShapeCase> {};

// One frame is enough: the burst is born with age 0, so a position is still the spawn point even
// though the start speed is 1.
TEST_P(EmissionShape, EveryParticleIsBornOnTheShape) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->main.startSpeed = 1.0f;
  // Many particles, as spawn points are random and each check has to hold for all of them.
  ps->emission.bursts = {{0.0f, 200}};
  GetParam().configure(ps->shape);
  engine.Frame(kFrame);
  ASSERT_EQ(ps->particleCount(), 200);
  for (const Particle& p : ps->particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
    GetParam().check(p);
    // Stops at the first bad particle, so a broken shape does not report up to 200 similar
    // failures.
    if (::testing::Test::HasFailure()) break;
  }
}

const ShapeCase kShapeCases[] = {
    {"SphereSurface",
     [](ShapeModule& s) {
       s.shapeType = ParticleShapeType::Sphere;
       s.radius = 2.0f;
       // Zero thickness puts births on the surface, so the distance from the centre is exactly the
       // radius.
       s.radiusThickness = 0.0f;
     },
     [](const Particle& p) {
       EXPECT_NEAR(glm::length(p.position), 2.0f, 1e-4f);
       // Dividing by the radius 2 gives the unit outward normal, which must be the direction of
       // travel.
       ExpectVec(p.velocity, p.position / 2.0f);
     }},
    {"HemisphereFacesPlusZ", [](ShapeModule& s) { s.shapeType = ParticleShapeType::Hemisphere; },
     [](const Particle& p) {
       EXPECT_GE(p.position.z, 0.0f);
       EXPECT_LE(glm::length(p.position), 1.0f + 1e-5f);
     }},
    {"QuarterCircleArcInTheXYPlane",
     [](ShapeModule& s) {
       s.shapeType = ParticleShapeType::Circle;
       s.radius = 3.0f;
       // A quarter turn from +x to +y, so neither coordinate may be negative beyond rounding.
       s.arc = 90.0f;
     },
     [](const Particle& p) {
       EXPECT_FLOAT_EQ(p.position.z, 0.0f);
       EXPECT_GE(p.position.x, -1e-5f);
       EXPECT_GE(p.position.y, -1e-5f);
       EXPECT_LE(glm::length(p.position), 3.0f + 1e-4f);
     }},
    {"NarrowConeLeavesAlongPlusZ",
     [](ShapeModule& s) {
       s.shapeType = ParticleShapeType::Cone;
       // With no opening angle the direction is +z wherever on the base the particle is born.
       s.angle = 0.0f;
       s.radius = 0.5f;
     },
     [](const Particle& p) {
       ExpectVec(p.velocity, {0.0f, 0.0f, 1.0f});
       EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
     }},
    {"WideConeRimTiltsByTheAngle",
     [](ShapeModule& s) {
       s.shapeType = ParticleShapeType::Cone;
       // On the rim the direction leans 60 degrees from +z, so at speed 1 its z part is cos 60 =
       // 0.5.
       s.angle = 60.0f;
       s.radius = 1.0f;
       s.radiusThickness = 0.0f;  // rim only
     },
     [](const Particle& p) { EXPECT_NEAR(p.velocity.z, 0.5f, 1e-4f); }},
    {"BoxVolume",
     [](ShapeModule& s) {
       s.shapeType = ParticleShapeType::Box;
       // Full extents, so x lies within 2 and y within 1 of the centre. A zero depth is allowed
       // and makes a flat sheet.
       s.boxSize = {4.0f, 2.0f, 0.0f};
     },
     [](const Particle& p) {
       EXPECT_LE(std::abs(p.position.x), 2.0f);
       EXPECT_LE(std::abs(p.position.y), 1.0f);
       ExpectVec(p.velocity, {0.0f, 0.0f, 1.0f});
     }},
    {"EdgeAlongXMovingUp",
     [](ShapeModule& s) {
       s.shapeType = ParticleShapeType::Edge;
       // For an edge the radius is half the length, so x runs from -5 to 5.
       s.radius = 5.0f;
     },
     [](const Particle& p) {
       EXPECT_LE(std::abs(p.position.x), 5.0f);
       EXPECT_FLOAT_EQ(p.position.y, 0.0f);
       ExpectVec(p.velocity, {0.0f, 1.0f, 0.0f});
     }},
    {"OffsetAndTurnedShape",
     [](ShapeModule& s) {
       s.shapeType = ParticleShapeType::Edge;
       s.radius = 1.0f;
       // The offset is not turned by the rotation: y spans 3 - 1 to 3 + 1 and x stays 0. Turning
       // the offset as well would put the edge around x = -3.
       s.position = {0.0f, 3.0f, 0.0f};
       s.rotation = {0.0f, 0.0f, 90.0f};  // the edge stands along y, moving along -x
     },
     [](const Particle& p) {
       EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
       EXPECT_GE(p.position.y, 2.0f - 1e-5f);
       EXPECT_LE(p.position.y, 4.0f + 1e-5f);
       ExpectVec(p.velocity, {-1.0f, 0.0f, 0.0f});
     }},
};

INSTANTIATE_TEST_SUITE_P(Render, EmissionShape, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The texture is stretched over the box, so its left texel covers x below 0. Points that land on
// the clear half are dropped and not placed elsewhere, which leaves about 100 of the 200.
TEST(EmissionShape, TextureColoursSpawnPointsAndItsClearPartEmitsNothing) {
  Engine engine;
  // Left half opaque red, right half transparent.
  auto tex = Texture::Solid("Title", 2, 1, glm::vec4(1, 0, 0, 1));
  // Four channels per texel, so this is the alpha of the second one.
  tex->pixels[4 + 3] = 0;
  ParticleSystem* ps = QuietSystem(engine);
  ps->shape.shapeType = ParticleShapeType::Box;
  ps->shape.boxSize = {2.0f, 2.0f, 0.0f};
  ps->shape.texture = tex;
  ps->shape.textureClipThreshold = 0.5f;
  ps->main.startColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
  ps->emission.bursts = {{0.0f, 200}};
  engine.Frame(kFrame);
  // Wide bounds around the expected 100, because the split between the halves is random.
  EXPECT_GT(ps->particleCount(), 50);
  EXPECT_LT(ps->particleCount(), 150);
  for (const Particle& p : ps->particles()) {
    EXPECT_LT(p.position.x, 0.0f);
    EXPECT_FLOAT_EQ(p.color.x, 1.0f);
    EXPECT_FLOAT_EQ(p.color.y, 0.0f);
    // Colours multiply: the start alpha 0.5 times the opaque texel's alpha 1.
    EXPECT_FLOAT_EQ(p.color.w, 0.5f);
  }
}

// ---- control -----------------------------------------------------------------------------------

TEST(ParticleControl, StopKeepsLiveParticlesAgeingAndClearRemovesThem) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->emission.rateOverTime = 10;
  RunSeconds(engine, 1.0f);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  // After an explicit Stop the system is not playing although particles live, unlike a one shot
  // that has run out. It is not stopped either until they are gone.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());
  // Copied by value, as the particle goes on ageing during the next second.
  const float age = ps->particles()[0].age;
  RunSeconds(engine, 1.0f);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FLOAT_EQ(ps->particles()[0].age, age + 1.0f);

  ps->Play();
  RunSeconds(engine, 0.5f);
  // The 10 survivors plus 10 * 0.5 new ones.
  EXPECT_EQ(ps->particleCount(), 15);
  EXPECT_TRUE(ps->isEmitting());

  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  // Clear removes particles without touching the emission state.
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
  RunSeconds(engine, 0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
}

// A restart would reset the time to 0 and fire the burst again, giving 6. The run ends at 0.75 s,
// before the 1 s loop could repeat the burst by itself.
TEST(ParticleControl, PlayWhileEmittingDoesNotRestartTheCycle) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->main.duration = 1.0f;
  ps->emission.bursts = {{0.0f, 3}};
  RunSeconds(engine, 0.5f);
  ps->Play();
  EXPECT_FLOAT_EQ(ps->time(), 0.5f);
  RunSeconds(engine, 0.25f);
  EXPECT_EQ(ps->particleCount(), 3);
}

// A parent effect with a nested tree, an inactive branch and an unrelated sibling tree.
struct EffectTree {
  ParticleSystem *root, *a, *aChild, *inactive, *other;
  explicit EffectTree(Engine& e) {
    root = QuietSystem(e, "root");
    a = QuietSystem(e, "a", &root->transform());
    aChild = QuietSystem(e, "aChild", &a->transform());
    inactive = QuietSystem(e, "inactive", &root->transform());
    other = QuietSystem(e, "other");
    // Set before the first frame, so that no system starts by itself and a test sees just the
    // effect of its own Play calls.
    for (ParticleSystem* ps : all()) {
      ps->main.playOnAwake = false;
      ps->emission.rateOverTime = 8;
    }
    inactive->gameObject()->SetActive(false);
  }
  // This order fixes the positions in playing(), and the expected lists in the tests follow it.
  std::vector<ParticleSystem*> all() const { return {root, a, aChild, inactive, other}; }
  std::vector<bool> playing() const {
    std::vector<bool> out;
    for (ParticleSystem* ps : all()) out.push_back(ps->isPlaying());
    return out;
  }
};

// Follows the playing flags as calls go to different nodes. By default a call reaches the node and
// all its descendants, but not its parent, its siblings or another tree.
TEST(ParticleHierarchy, PlayAndStopReachEverySystemOfTheTreeOnly) {
  Engine engine;
  EffectTree tree(engine);
  engine.Frame(kFrame);  // scene start: nothing plays on awake
  EXPECT_EQ(tree.playing(), (std::vector<bool>{false, false, false, false, false}));

  tree.root->Play();
  // The inactive system is flagged as playing too; being inactive keeps it from simulating, not
  // from receiving the call.
  EXPECT_EQ(tree.playing(), (std::vector<bool>{true, true, true, true, false}));
  RunSeconds(engine, 0.5f);
  EXPECT_EQ(tree.aChild->particleCount(), 4);
  EXPECT_EQ(tree.inactive->particleCount(), 0) << "an inactive system must not simulate";

  tree.root->Stop();
  EXPECT_EQ(tree.playing(), (std::vector<bool>{false, false, false, false, false}));
  // Stop reached the child but left its 8 * 0.5 = 4 particles alive.
  EXPECT_EQ(tree.aChild->particleCount(), 4);

  // Passing false limits the call to the root itself.
  tree.root->Play(false);
  EXPECT_EQ(tree.playing(), (std::vector<bool>{true, false, false, false, false}));
  // Started from the middle of the tree: a and its child play, while the inactive sibling stays as
  // it was.
  tree.a->Play();
  EXPECT_EQ(tree.playing(), (std::vector<bool>{true, true, true, false, false}));
  tree.root->Clear();
  for (ParticleSystem* ps : tree.all())
    EXPECT_EQ(ps->particleCount(), 0) << ps->gameObject()->name();
}

TEST(ParticleHierarchy, ChildrenComeInHierarchyOrderForPerChildSettings) {
  // The title effect gives every system but the first found its shape texture, and the boost
  // trail sets the durations of children 0 and 1: both rely on this order.
  Engine engine;
  EffectTree tree(engine);
  // Depth first, with a parent before its children: aChild comes before inactive, which a
  // breadth-first walk would swap. The argument true is needed for the inactive branch to be
  // listed.
  const std::vector<ParticleSystem*> found =
      tree.root->gameObject()->GetComponentsInChildren<ParticleSystem>(true);
  EXPECT_EQ(found, (std::vector<ParticleSystem*>{tree.root, tree.a, tree.aChild, tree.inactive}));
}

// ---- when it simulates -------------------------------------------------------------------------

struct ActivityCase {
  const char* name;
  // Applied after the rate is set and before the first frame, so it holds for the whole second.
  std::function<void(ParticleSystem&)> setup;
  int expectedAfterOneSecond;
  friend void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }
};

class SimulationActivity : public ::testing::TestWithParam<ActivityCase> {};

// The same run under different conditions; the count shows how much simulated time passed. Half
// time scale gives 0.5 s and so 5 particles, double simulation speed gives 2 s and so 20.
TEST_P(SimulationActivity, RateTenForOneSecond) {
  Engine engine;
  // The system gets a parent so that one row can switch off the parent instead of the object
  // itself.
  GameObject* parent = engine.scene().CreateObject("parent");
  ParticleSystem* ps = QuietSystem(engine, "fx", &parent->transform());
  ps->emission.rateOverTime = 10;
  GetParam().setup(*ps);
  RunSeconds(engine, 1.0f);
  EXPECT_EQ(ps->particleCount(), GetParam().expectedAfterOneSecond);
}

const ActivityCase kActivityCases[] = {
    {"Active", [](ParticleSystem&) {}, 10},
    {"InactiveObject", [](ParticleSystem& ps) { ps.gameObject()->SetActive(false); }, 0},
    {"InactiveParent",
     [](ParticleSystem& ps) { ps.transform().parent()->gameObject()->SetActive(false); }, 0},
    {"DisabledComponent", [](ParticleSystem& ps) { ps.SetEnabled(false); }, 0},
    {"TimeScaleZero", [](ParticleSystem&) { Time::SetTimeScale(0.0f); }, 0},
    {"TimeScaleZeroButUnscaled",
     [](ParticleSystem& ps) {
       Time::SetTimeScale(0.0f);
       // Unscaled time ignores the zero time scale, so the full 10 appear.
       ps.main.useUnscaledTime = true;
     },
     10},
    {"TimeScaleHalf", [](ParticleSystem&) { Time::SetTimeScale(0.5f); }, 5},
    {"SimulationSpeedDoubles", [](ParticleSystem& ps) { ps.main.simulationSpeed = 2.0f; }, 20},
    {"FramesNotDrawn", [](ParticleSystem&) { Engine::Current()->SetFramesDrawn(false); }, 0},
};

INSTANTIATE_TEST_SUITE_P(Render, SimulationActivity, ::testing::ValuesIn(kActivityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While inactive, neither the count nor the time moves. Activation with play on awake then
// discards the 10 old particles and starts again at time 0.
TEST(SimulationActivity, InactiveSystemFreezesAndPlayOnAwakeRestartsOnActivation) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->emission.rateOverTime = 10;
  RunSeconds(engine, 1.0f);
  ps->gameObject()->SetActive(false);
  RunSeconds(engine, 1.0f);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FLOAT_EQ(ps->time(), 1.0f);
  // Off and on again in one go, as a sky change does to the background planets.
  ps->gameObject()->SetActive(true);
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  // Checked before another frame runs, so the restart must happen inside SetActive itself.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);
  RunSeconds(engine, 0.5f);
  EXPECT_EQ(ps->particleCount(), 5);
}

// The undrawn second is skipped, not caught up: 5 before and 5 after make 10, where catching up
// would give 20.
TEST(SimulationActivity, FramesNotDrawnFreezeTheSystemUntilTheyAreDrawnAgain) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->emission.rateOverTime = 10;
  RunSeconds(engine, 0.5f);
  engine.SetFramesDrawn(false);
  RunSeconds(engine, 1.0f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FLOAT_EQ(ps->time(), 0.5f);
  engine.SetFramesDrawn(true);
  RunSeconds(engine, 0.5f);
  EXPECT_EQ(ps->particleCount(), 10);
}

// The counterpart of the restart case: with play on awake off, the 10 particles and the playing
// state survive the switch, and 0.5 s more brings 15.
TEST(SimulationActivity, WithoutPlayOnAwakeActivationResumes) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  ps->main.playOnAwake = false;
  ps->emission.rateOverTime = 10;
  ps->Play();
  RunSeconds(engine, 1.0f);
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  RunSeconds(engine, 0.5f);
  EXPECT_EQ(ps->particleCount(), 15);
}

// The object is destroyed between two frames, and after the second one both the handle and the
// simulation's list must have let go of the system.
TEST(ParticleLifetime, DestroyedWithItsObject) {
  Engine engine;
  ParticleSystem* ps = QuietSystem(engine);
  RenderSimulation& sim = engine.Extension<RenderSimulation>();
  engine.Frame(kFrame);
  // Taken before Destroy, because the raw pointer must not be used afterwards while the Ref can
  // still be tested.
  Ref<ParticleSystem> ref(ps);
  Destroy(ps->gameObject());
  engine.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(sim.particleSystems().empty());
}

// Both copies share the settings and the place, so different spawn points can only come from
// different seeds. The template itself must stay empty before and after it is copied.
TEST(ParticleLifetime, TemplatesNeverSimulateCopiesPlayOnTheirOwnSeeds) {
  Engine engine;
  GameObject* tmpl = engine.scene().CreateTemplate("Explosion");
  auto* fx = tmpl->AddComponent<ParticleSystem>();
  fx->shape.shapeType = ParticleShapeType::Sphere;
  fx->emission.rateOverTime = 0;
  fx->emission.bursts = {{0.0f, 5}};
  RunSeconds(engine, 0.25f);
  EXPECT_EQ(fx->particleCount(), 0);
  GameObject* first = Instantiate(tmpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  GameObject* second = Instantiate(tmpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  // No frame has run yet, so Instantiate itself has to start the copy.
  EXPECT_TRUE(first->GetComponent<ParticleSystem>()->isPlaying());
  engine.Frame(kFrame);
  const auto a = first->GetComponent<ParticleSystem>()->particles();
  const auto b = second->GetComponent<ParticleSystem>()->particles();
  ASSERT_EQ(a.size(), 5u);
  ASSERT_EQ(b.size(), 5u);
  EXPECT_NE(a[0].position, b[0].position) << "two explosions should not look identical";
  EXPECT_EQ(fx->particleCount(), 0);
}

// ---- determinism -------------------------------------------------------------------------------

std::vector<Particle> RunScene(bool fixedSeed = false) {
  Engine engine;
  QuietSystem(engine, "decoy");  // a system made first takes the first seed
  ParticleSystem* ps = QuietSystem(engine);
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->main.startSpeed = MinMaxFloat(1.0f, 3.0f);
  ps->main.startColor = MinMaxColor(glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1));
  ps->main.startSize = MinMaxFloat(0.5f, 1.0f);
  ps->main.useAutoRandomSeed = !fixedSeed;
  ps->main.randomSeed = 77;
  ps->emission.rateOverTime = 30;
  RunSeconds(engine, 1.0f);
  // Copies the particles out, since the engine and its systems are gone once the function returns.
  return {ps->particles().begin(), ps->particles().end()};
}

// Compares position, colour and size exactly and in order. A tolerance would hide small drifts,
// and the same particles in another order count as different.
bool SameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].position != b[i].position || a[i].color != b[i].color || a[i].size != b[i].size) {
      return false;
    }
  }
  return true;
}

// Draws once from a known state, resets that state, runs a scene and draws again: an equal number
// shows that the particles took nothing from the game's generator. The second scene starts from a
// moved-on game state and must still match the first.
TEST(ParticleDeterminism, SameSceneSameParticlesAndTheGameRandomIsUntouched) {
  Random::InitState(1234);
  // The wide range makes an accidental match very unlikely.
  const int expectedDraw = Random::Range(0, 1 << 30);
  Random::InitState(1234);
  const std::vector<Particle> first = RunScene();
  EXPECT_EQ(Random::Range(0, 1 << 30), expectedDraw);
  const std::vector<Particle> second = RunScene();
  ASSERT_EQ(first.size(), 30u);
  EXPECT_TRUE(SameParticles(first, second));
}

// Plays the same system twice within one engine. A fixed seed must give the same burst again,
// while an automatic seed must change between plays.
TEST(ParticleDeterminism, FixedSeedRepeatsEveryPlayAutoSeedDoesNot) {
  for (bool fixed : {true, false}) {
    Engine engine;
    ParticleSystem* ps = QuietSystem(engine);
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->main.useAutoRandomSeed = !fixed;
    ps->main.randomSeed = 9;
    ps->emission.bursts = {{0.0f, 10}};
    engine.Frame(kFrame);
    const std::vector<Particle> a(ps->particles().begin(), ps->particles().end());
    // Clearing leaves just the second burst for the comparison, and stopping lets Play begin at
    // time 0 again.
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps->Play();
    engine.Frame(kFrame);
    const std::vector<Particle> b(ps->particles().begin(), ps->particles().end());
    EXPECT_EQ(SameParticles(a, b), fixed) << (fixed ? "fixed seed" : "auto seed");
  }
  // A fixed seed must also repeat across separate engines, not just across plays.
  EXPECT_TRUE(SameParticles(RunScene(true), RunScene(true)));
}

}  // namespace
}  // namespace zv::test
