/*
 * These tests place cameras in a small engine scene and check how points travel between world,
 * viewport (0 to 1) and screen (pixels) space, with depth from the camera kept in z. Some cases
 * compare against pixels worked out by hand, others convert there and back or compare with the
 * matrices. The rest cover where the aspect comes from and which camera counts as the main one.
 * The fixture builds a fresh engine for each test, so cameras from one test cannot affect another.
 */
#include "engine/render/camera.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zv::test {
namespace {

// The tolerance applies to each component separately, and the label tells apart several checks
// made in one test.
void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

class CameraFixture : public ::testing::Test {
 protected:
  // The engine member is already constructed when this body runs, so the setting takes effect
  // after engine start-up. Nothing here turns the echo back on.
  CameraFixture() { Log::SetEcho(false); }
  // Adds a new object on every call, and the scene keeps the earlier ones; tests that loop
  // therefore hold several cameras at once. The returned pointer is usable as long as the
  // fixture's engine lives.
  Camera* MakeCamera(bool ortho, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* go = engine.scene().CreateObject("Camera");
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    Camera* c = go->AddComponent<Camera>();
    c->orthographic = ortho;
    return c;
  }
  Engine engine;  // 540 x 960 screen
};

// The game's setup: the level in the plane z = 0, the camera behind it at z = -10 looking +z.
class LevelView : public CameraFixture, public ::testing::WithParamInterface<bool> {};

// Guards against a mirrored image: looking along +z with y up, a right-handed view convention
// would put world +x on the left of the screen.
TEST_P(LevelView, WorldRightIsScreenRightAndWorldUpIsScreenUp) {
  Camera* cam = MakeCamera(GetParam(), {3.0f, 7.0f, -10.0f});
  ExpectNear(cam->WorldToScreenPoint({3.0f, 7.0f, 0.0f}), {270.0f, 480.0f, 10.0f}, 1e-3f,
             "straight ahead is the screen centre, 10 units away");
  const glm::vec3 right = cam->WorldToScreenPoint({4.0f, 7.0f, 0.0f});
  const glm::vec3 up = cam->WorldToScreenPoint({3.0f, 8.0f, 0.0f});
  EXPECT_GT(right.x, 270.0f);
  // Moving along one world axis must leave the other screen coordinate at its centre value, which
  // rules out any roll.
  EXPECT_NEAR(right.y, 480.0f, 1e-3f);
  EXPECT_GT(up.y, 480.0f);
  EXPECT_NEAR(up.x, 270.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelView, ::testing::Values(false, true), [](const auto& info) {
  return info.param ? "Orthographic" : "Perspective";
});

struct ProjectionCase {
  const char* name;
  bool ortho;
  // Vertical field of view in degrees for perspective cases, half the view height in world units
  // for orthographic ones.
  float fovOrSize;
  glm::vec3 world;
  glm::vec3 screen;
  friend void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }
};

class KnownProjections : public CameraFixture,
                         public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(KnownProjections, LandOnTheExpectedPixels) {
  const ProjectionCase& c = GetParam();
  Camera* cam = MakeCamera(c.ortho, {0.0f, 0.0f, -10.0f});
  // The one number goes into both fields, so a camera that read the field of the wrong mode would
  // land on other pixels.
  cam->fieldOfView = c.fovOrSize;
  cam->orthographicSize = c.fovOrSize;
  ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f, c.name);
}

// Aspect 540 / 960 = 0.5625. Orthographic size 5: the view is 5.625 x 10 units. Perspective
// 90 degrees at distance 10: the view is 11.25 x 20 units there.
const ProjectionCase kProjections[] = {
    {"OrthoUpperRightCorner", true, 5.0f, {2.8125f, 5.0f, 0.0f}, {540.0f, 960.0f, 10.0f}},
    {"OrthoLowerLeftCornerDepthIgnored", true, 5.0f, {-2.8125f, -5.0f, 3.0f}, {0.0f, 0.0f, 13.0f}},
    {"PerspectiveTopEdge", false, 90.0f, {0.0f, 10.0f, 0.0f}, {270.0f, 960.0f, 10.0f}},
    {"PerspectiveRightEdge", false, 90.0f, {5.625f, 0.0f, 0.0f}, {540.0f, 480.0f, 10.0f}},
    {"PerspectiveFartherShrinks", false, 90.0f, {5.625f, 0.0f, 10.0f}, {405.0f, 480.0f, 20.0f}},
};

// In PerspectiveFartherShrinks the depth is 20, where the view is 22.5 units wide. x = 5.625 is
// then half of the half width, giving 270 + 0.5 * 270 = 405 pixels instead of the 540 it has at
// depth 10.
INSTANTIATE_TEST_SUITE_P(Cases, KnownProjections, ::testing::ValuesIn(kProjections),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundTripCase {
  const char* name;
  bool ortho;
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec3 world;
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class RoundTrip : public CameraFixture, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, ScreenAndViewportPointsLeadBackToTheWorldPoint) {
  const RoundTripCase& c = GetParam();
  Camera* cam = MakeCamera(c.ortho, c.position, c.euler);
  const glm::vec3 screen = cam->WorldToScreenPoint(c.world);
  // The z from the first conversion is passed back as the depth; without it a screen point would
  // describe a whole ray and not one world point.
  ExpectNear(cam->ScreenToWorldPoint(screen), c.world, 1e-3f, "screen");
  const glm::vec3 viewport = cam->WorldToViewportPoint(c.world);
  ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, 1e-3f, "viewport");
  // Ties the two spaces together: screen is viewport times the 540 x 960 size, with the same
  // origin at the lower left.
  EXPECT_NEAR(screen.x, viewport.x * 540.0f, 1e-2f);
  EXPECT_NEAR(screen.y, viewport.y * 960.0f, 1e-2f);
}

// The rows include turned cameras and a point far outside the view, so conversions must neither
// assume an axis-aligned camera nor clamp to the screen.
const RoundTripCase kRoundTrips[] = {
    {"PerspectiveLevelView", false, {0, 2, -10}, {0, 0, 0}, {1.5f, 6.0f, 0.0f}},
    {"PerspectiveRolledAndYawed", false, {1, 1, -8}, {10, 20, 30}, {0.5f, 2.0f, 3.0f}},
    {"PerspectiveOffScreen", false, {0, 0, -10}, {0, 0, 0}, {40.0f, -25.0f, 2.0f}},
    {"OrthographicLevelView", true, {0, 2, -10}, {0, 0, 0}, {1.5f, 6.0f, 0.0f}},
    {"OrthographicTilted", true, {-3, 4, -5}, {-15, 5, 45}, {2.0f, -1.0f, 4.0f}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFixture, ScreenToWorldAtTheCameraDistanceLandsOnTheLevelPlane) {
  Camera* cam = MakeCamera(false, {0.0f, 0.0f, -10.0f});
  const glm::vec3 w = cam->ScreenToWorldPoint({540.0f, 960.0f, 10.0f});
  // Depth 10 from a camera at z = -10 gives z = 0. The field of view is left at its default here,
  // so x and y are checked by sign alone.
  EXPECT_NEAR(w.z, 0.0f, 1e-5f);
  EXPECT_GT(w.x, 0.0f);
  EXPECT_GT(w.y, 0.0f);
}

TEST_F(CameraFixture, PointsBehindAPerspectiveCameraReportNegativeDepth) {
  Camera* cam = MakeCamera(false, {0.0f, 0.0f, -10.0f});
  EXPECT_LT(cam->WorldToScreenPoint({0.0f, 1.0f, -20.0f}).z, 0.0f);
  // The point lies in the camera's own plane, where the perspective division would be by zero; the
  // result must still be finite.
  const glm::vec3 inPlane = cam->WorldToScreenPoint({1.0f, 1.0f, -10.0f});  // depth 0
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST_F(CameraFixture, AspectFollowsTheScreenUntilSet) {
  Camera* cam = MakeCamera(true, {0.0f, 0.0f, -10.0f});
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  // Changed after the camera was made, so the aspect has to be read from the engine on demand and
  // not stored at creation.
  engine.screenWidth = 1080;
  engine.screenHeight = 2340;
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 2340.0f);
  cam->SetAspect(1.0f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  // With aspect 1 and size 5 the view is 10 units wide: x = 5 is the right edge.
  EXPECT_NEAR(cam->WorldToViewportPoint({5.0f, 0.0f, 0.0f}).x, 1.0f, 1e-6f);
  // A negative aspect removes the fixed value of 1, and the camera follows the screen again at
  // 1080 / 2340.
  cam->SetAspect(-2.0f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 2340.0f);
}

TEST_F(CameraFixture, MatricesAgreeWithThePointConversions) {
  // The second centre is off the middle on both axes, so the projection matrix has to carry the
  // same shift as the point conversions.
  for (const glm::vec2 center : {glm::vec2(0.5f), glm::vec2(0.4f, 0.3f)})
    for (bool ortho : {false, true}) {
      Camera* cam = MakeCamera(ortho, {1.0f, 2.0f, -12.0f}, {5.0f, -10.0f, 20.0f});
      cam->viewCenter = center;
      const glm::vec3 world(0.7f, 3.1f, 1.0f);
      const glm::vec4 clip =
          cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(world, 1.0f);
      // The division by w gives coordinates from -1 to 1. Halving and adding 0.5 turns them into
      // viewport coordinates: -1 becomes 0, and 1 becomes 1.
      const glm::vec3 ndc = glm::vec3(clip) / clip.w;
      const glm::vec3 v = cam->WorldToViewportPoint(world);
      EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f) << ortho;
      EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f) << ortho;
      EXPECT_GT(ndc.z, -1.0f);
      EXPECT_LT(ndc.z, 1.0f);
      // The near plane straight ahead maps to depth -1.
      const glm::vec3 onNear = cam->ViewportToWorldPoint({center, cam->nearClipPlane});
      // Together with the depth range checked above, this fixes the convention that depth runs
      // from -1 at the near plane, not from 0.
      const glm::vec4 n =
          cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(onNear, 1.0f);
      EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f) << ortho;
    }
}

TEST_F(CameraFixture, AnOffCentreViewFramesItsAxisAtTheViewCenter) {
  for (bool ortho : {false, true}) {
    // The camera sits at y = -4 and its axis is drawn 30 percent up the view, so more of the world
    // shows above it than below.
    Camera* cam = MakeCamera(ortho, {0.0f, -4.0f, -10.0f});
    cam->viewCenter = {0.5f, 0.3f};
    // The point straight ahead lands on the view centre, and the conversions invert.
    const glm::vec3 ahead = cam->WorldToViewportPoint({0.0f, -4.0f, 0.0f});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-6f) << ortho;
    EXPECT_NEAR(ahead.y, 0.3f, 1e-6f) << ortho;
    const glm::vec3 world(1.5f, 2.0f, 0.0f);
    const glm::vec3 back = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f) << ortho;
    EXPECT_NEAR(back.y, world.y, 1e-4f) << ortho;
  }
}

struct MainCase {
  const char* name;
  // For each camera in creation order: tagged MainCamera, object active, component enabled.
  std::vector<std::array<bool, 3>> cameras;
  int expected;  // index of Camera::main(), -1 for none
  friend void PrintTo(const MainCase& c, std::ostream* os) { *os << c.name; }
};

class MainCamera : public CameraFixture, public ::testing::WithParamInterface<MainCase> {};

TEST_P(MainCamera, IsTheFirstActiveTaggedCameraElseTheFirstActive) {
  std::vector<Camera*> cams;
  // Creation order is what "first" means for the main camera, so the vector's order must match the
  // row's, and expected indexes into it.
  for (const auto& [tagged, active, enabled] : GetParam().cameras) {
    Camera* c = MakeCamera(false, glm::vec3(0.0f));
    if (tagged) c->gameObject()->SetTag("MainCamera");
    c->SetEnabled(enabled);
    c->gameObject()->SetActive(active);
    cams.push_back(c);
  }
  Camera* expected = GetParam().expected < 0 ? nullptr : cams[GetParam().expected];
  EXPECT_EQ(Camera::main(), expected);
}

// In InactiveTaggedSkipped the tagged camera 0 is on an inactive object, so the untagged camera 1
// wins. Being switched off by either the object or the component removes a camera, tagged or not,
// and with none left the result is null.
const MainCase kMainCases[] = {
    {"NoCamera", {}, -1},
    {"TaggedWinsOverEarlierUntagged", {{false, true, true}, {true, true, true}}, 1},
    {"FirstOfTwoTagged", {{true, true, true}, {true, true, true}}, 0},
    {"InactiveTaggedSkipped", {{true, false, true}, {false, true, true}}, 1},
    {"DisabledTaggedSkipped", {{true, true, false}, {true, true, true}}, 1},
    {"UntaggedFallback", {{false, false, true}, {false, true, true}}, 1},
    {"AllOff", {{true, false, true}, {false, true, false}}, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, MainCamera, ::testing::ValuesIn(kMainCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
