// The camera: the follower's dead zone and easing, the field of view by aspect ratio, the
// aspect adaptation of cameraZoomController, and the two pinning components.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/player/camera_movement.h"
#include "game/player/camera_zoom_controller.h"
#include "game/player/keep_original_position.h"
#include "game/player/player_fuel_fill.h"
#include "platform/headless/headless_backend.h"

namespace zv::test {
namespace {

// A main camera at the origin-ish with the follower, and a plain object for it to follow.
struct CameraScene {
  // Aspect, field of view, camera position and target are all in place before the zero-length
  // frame, because the components start in that frame and take their starting values from them.
  // The default aspect, 9/16, is one at which the scene's field of view is kept.
  explicit CameraScene(float aspect = 0.5625f, float sceneFov = 100.0f) {
    Log::SetEcho(false);
    cameraObject = engine.scene().CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
    camera = cameraObject->AddComponent<Camera>();
    camera->SetAspect(aspect);
    camera->fieldOfView = sceneFov;
    follow = cameraObject->AddComponent<CameraMovement>();
    target = engine.scene().CreateObject("Target");
    follow->character = target;
    engine.Frame(0.0f);  // first start
  }
  // Points from the camera to the target, so a positive y means the target is above the camera.
  // The tests read x and y; z is just the depth between the two.
  glm::vec3 gap() { return target->transform().position() - cameraObject->transform().position(); }

  Engine engine;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  CameraMovement* follow = nullptr;
  GameObject* target = nullptr;
};

// The expected gap is the offset clamped to the zone: x to -2.5..2.5 and y to 0..6. An offset of
// (4, 9) therefore settles at (2.5, 6), and the camera has (1.5, 3) to travel.
struct DeadZoneCase {
  const char* name;
  glm::vec2 offset;   // ship relative to the camera
  glm::vec2 settled;  // the gap the camera settles on
  bool moves;
};

class DeadZone : public ::testing::TestWithParam<DeadZoneCase> {};

TEST_P(DeadZone, TheCameraEasesUntilTheShipIsBackInsideTheZone) {
  const DeadZoneCase& c = GetParam();
  CameraScene s;
  // The target sits at the camera's own start position plus the offset, so the first gap equals
  // c.offset exactly.
  s.target->transform().SetPosition(glm::vec3(c.offset, 0.0f) + glm::vec3(0, 0, -10.0f));
  const glm::vec3 start = s.cameraObject->transform().position();

  // One frame at 60 per second covers 5/60 of the remaining way on each axis.
  s.engine.Frame(1.0f / 60.0f);
  const glm::vec3 afterOne = s.cameraObject->transform().position();
  // What the camera has to travel, which is the part of the offset outside the zone. For seven
  // above it is 7 - 6 = 1, so the first frame moves the camera up by 1 x 5/60 = 0.083.
  const glm::vec2 goal = c.offset - c.settled;
  EXPECT_NEAR(afterOne.x - start.x, goal.x * 5.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(afterOne.y - start.y, goal.y * 5.0f / 60.0f, 1e-4f);
  EXPECT_EQ(afterOne.z, start.z);
  // Compared exactly, not within a tolerance: a ship inside the zone must leave the camera
  // untouched, without even a tiny drift.
  EXPECT_EQ(afterOne != start, c.moves);

  // At an easing rate of 5 per second, four seconds leave about e^-20 of the way, far below the
  // 1e-3 allowed here even for the longest case.
  HeadlessBackend(s.engine).RunSeconds(4.0);
  EXPECT_NEAR(s.gap().x, c.settled.x, 1e-3f);
  EXPECT_NEAR(s.gap().y, c.settled.y, 1e-3f);
  EXPECT_NEAR(s.follow->distanceY, c.settled.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, DeadZone,
    ::testing::Values(DeadZoneCase{"SevenAboveSettlesAtSix", {0, 7}, {0, 6}, true},
                      DeadZoneCase{"FiveAboveStaysPut", {0, 5}, {0, 5}, false},
                      DeadZoneCase{"BelowSettlesLevel", {0, -2}, {0, 0}, true},
                      DeadZoneCase{"ThreeRightSettlesAtTwoAndAHalf", {3, 2}, {2.5f, 2}, true},
                      DeadZoneCase{"ThreeLeftSettlesAtMinusTwoAndAHalf", {-3, 1}, {-2.5f, 1}, true},
                      DeadZoneCase{"BothAxesEaseTogether", {4, 9}, {2.5f, 6}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeadZone, AVeryLongFrameLandsStraightOnTheTarget) {
  CameraScene s;
  s.target->transform().SetPosition(glm::vec3(5.0f, 10.0f, 0.0f));
  s.engine.Frame(0.25f);  // 0.25 x 5 >= 1
  // The easing factor here would be 1.25. Unless it is held at 1, the camera would travel 1.25 x
  // 2.5 = 3.125 instead of 2.5 and overshoot, leaving a gap of 1.875.
  EXPECT_NEAR(s.gap().x, 2.5f, 1e-5f);
  EXPECT_NEAR(s.gap().y, 6.0f, 1e-5f);
}

TEST(DeadZone, ResetCameraReturnsToTheFirstStartPosition) {
  CameraScene s;
  s.target->transform().SetPosition(glm::vec3(0.0f, 30.0f, 0.0f));
  HeadlessBackend(s.engine).RunSeconds(2.0);
  // Makes sure the camera has really moved away; otherwise the check after the reset would pass
  // with nothing to undo.
  ASSERT_GT(s.cameraObject->transform().position().y, 10.0f);
  s.follow->ResetCamera();
  EXPECT_EQ(s.cameraObject->transform().position(), glm::vec3(0.0f, 0.0f, -10.0f));
}

// The cases fix the two limits: below 9/19 (about 0.474) the view becomes 106, above 9/16 it
// becomes 90, and on either limit or between them the scene's own value stays.
struct FovCase {
  const char* name;
  float aspect;
  float expected;
};

class FieldOfView : public ::testing::TestWithParam<FovCase> {};

TEST_P(FieldOfView, WidensOnTallAndWideScreens) {
  // The scene value of 100 differs from both 90 and 106, so a value that was kept can be told from
  // one that was replaced.
  CameraScene s(GetParam().aspect, 100.0f);
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, FieldOfView,
    ::testing::Values(FovCase{"TallPhone", 0.46f, 106.0f},
                      FovCase{"ExactlyNineByNineteenKeepsTheScene", 9.0f / 19.0f, 100.0f},
                      FovCase{"NineByEighteenKeepsTheScene", 0.5f, 100.0f},
                      FovCase{"ExactlyNineBySixteenKeepsTheScene", 0.5625f, 100.0f},
                      FovCase{"Tablet", 0.75f, 90.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- cameraZoomController -------------------------------------------------------------------

struct ZoomCase {
  const char* name;
  // With the width kept, the size becomes 5.4 / aspect, where 5.4 = 9.6 x 0.5625 is half the
  // design width. Without it the size stays at 9.6 whatever the aspect.
  bool maintainWidth;
  // Acts as a sign on the shift: 1, -1 or 0 for none. The shift goes along y when the width is
  // kept and along x when it is not.
  int adaptPosition;
  float aspect;
  float expectedSize;
  // z is -20 in each case, 10 further back than the start, even where neither size nor x and y
  // change.
  glm::vec3 expectedPosition;  // the camera starts at (1, 2, -10) with size 9.6
  // Zero sets no floor in practice, since the computed sizes are above it.
  float minimumSize = 0.0f;
};

class Zoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(Zoom, AdaptsSizeAndPositionOnceAtStart) {
  const ZoomCase& c = GetParam();
  Log::SetEcho(false);
  Engine engine;
  GameObject* go = engine.scene().CreateObject("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition(glm::vec3(1.0f, 2.0f, -10.0f));
  auto* cam = go->AddComponent<Camera>();
  // The camera and controller are fully set up before the first frame, because the adaptation runs
  // once, at start.
  cam->orthographic = true;
  cam->orthographicSize = 9.6f;
  cam->SetAspect(c.aspect);
  auto* zoom = go->AddComponent<cameraZoomController>();
  zoom->maintainWidth = c.maintainWidth;
  zoom->adaptPosition = c.adaptPosition;
  zoom->minimumOrthographicSize = c.minimumSize;
  zoom->newCameraPos = glm::vec3(99.0f);  // a stale scene value must never be used
  engine.Frame(0.0f);

  EXPECT_EQ(cameraZoomController::instance.get(), zoom);
  EXPECT_NEAR(cam->orthographicSize, c.expectedSize, 1e-4f);
  const glm::vec3 p = go->transform().position();
  EXPECT_NEAR(p.x, c.expectedPosition.x, 1e-4f);
  EXPECT_NEAR(p.y, c.expectedPosition.y, 1e-4f);
  EXPECT_NEAR(p.z, c.expectedPosition.z, 1e-4f);
  // This comes from the design aspect and not from the screen's: at 0.75 the real half width is
  // 7.2, yet 5.4 is expected there too.
  EXPECT_FLOAT_EQ(zoom->defaultWidth, 5.4f);

  engine.Frame(1.0f / 60.0f);  // nothing more per frame
  EXPECT_EQ(go->transform().position(), p);
}

// 5.4 / 0.46 = 11.7391; 9.6 - 11.7391 = -2.1391; (0.5625 - 0.75) x 9.6 = -1.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Zoom,
    ::testing::Values(
        ZoomCase{"DesignAspectKeepsTheSize", true, 1, 0.5625f, 9.6f, {1, 2, -20}},
        ZoomCase{"TallScreenShiftsUp", true, 1, 0.46f, 11.73913f, {1, 2 - 2.13913f, -20}},
        ZoomCase{"TallScreenShiftsDown", true, -1, 0.46f, 11.73913f, {1, 2 + 2.13913f, -20}},
        ZoomCase{"NoShift", true, 0, 0.46f, 11.73913f, {1, 2, -20}},
        ZoomCase{"WidthFreeShiftsSideways", false, 1, 0.75f, 9.6f, {1 - 1.8f, 2, -20}},
        // A landscape screen keeps a view tall enough for the ship's lead: 5.4 / 1.7778 = 3.04
        // is raised to the floor; a tall screen is above it and keeps its width.
        ZoomCase{"LandscapeKeepsTheFloor", true, 0, 1280.0f / 720.0f, 8.5f, {1, 2, -20}, 8.5f},
        ZoomCase{"FloorBelowTheSizeDoesNothing", true, 0, 0.46f, 11.73913f, {1, 2, -20}, 8.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pinning components ---------------------------------------------------------------------

TEST(Pinning, KeepOriginalPositionStaysWhileItsParentMovesAndFuelFillStaysUpright) {
  Log::SetEcho(false);
  Engine engine;
  GameObject* parent = engine.scene().CreateObject("Parent");
  GameObject* pinned = engine.scene().CreateObject("Pinned", &parent->transform());
  // The parent has not been moved yet, so this local position is also the world position that the
  // pinned object has to keep.
  pinned->transform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 0.0f));
  auto* keep = pinned->AddComponent<KeepOriginalPosition>();
  GameObject* fuel = engine.scene().CreateObject("Fuel", &parent->transform());
  fuel->AddComponent<PlayerFuelFill>();
  // The start has to come before the parent moves, so that the position remembered is (1, 2, 0).
  engine.Frame(0.0f);

  // Both a move and a turn are applied: a plain child would be carried to about (3.46, 6.62).
  parent->transform().SetPosition(glm::vec3(5.0f, 5.0f, 0.0f));
  parent->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, 70.0f));
  engine.Frame(1.0f / 60.0f);
  EXPECT_NEAR(glm::distance(pinned->transform().position(), glm::vec3(1.0f, 2.0f, 0.0f)), 0.0f,
              1e-5f);
  const glm::quat q = fuel->transform().rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. An upright
  // object has |w| = 1; one that turned with its parent by 70 degrees would have cos 35 = 0.82.
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);

  keep->keepOriginalPos = false;
  parent->transform().SetPosition(glm::vec3(-5.0f, 0.0f, 0.0f));
  engine.Frame(1.0f / 60.0f);
  // With the flag off the object is an ordinary child again, so the parent's move of (-10, -5)
  // carries it along, well over one unit away.
  EXPECT_GT(glm::distance(pinned->transform().position(), glm::vec3(1.0f, 2.0f, 0.0f)), 1.0f);
}

}  // namespace
}  // namespace zv::test
