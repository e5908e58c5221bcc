/*
 * Eases the camera just far enough to put the ship back on the edge of its dead zone, without
 * centring it. Start must run before ResetCamera, which jumps to the position recorded there.
 */
#include "game/player/camera_movement.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace zv {

// The limits are about 0.474 and 0.5625, so an aspect of 0.46 gives 106, 0.5 keeps the scene's
// angle and 0.6 gives 90.
float CameraMovement::FieldOfViewFor(float aspect, float sceneValue) {
  if (aspect < kTallAspect) return kTallFieldOfView;
  if (aspect > kWideAspect) return kWideFieldOfView;
  return sceneValue;
}

Camera* CameraMovement::MainCamera() const {
  if (Camera* main = Camera::main()) return main;
  return gameObject()->GetComponent<Camera>();
}

void CameraMovement::Start() {
  originalPos = transform().position();
  if (Camera* cam = MainCamera()) {
    cam->fieldOfView = FieldOfViewFor(cam->aspect(), cam->fieldOfView);
  }
  // There is no post-processing stack to switch on: the backend draws the glow itself.
}

void CameraMovement::ResetCamera() {
  transform().SetPosition(originalPos);
}

void CameraMovement::LateUpdate() {
  const GameObject* ship = character.get();
  if (!ship) return;
  const glm::vec3 target = ship->transform().position();
  // A long frame moves the camera straight onto its target rather than past it.
  const float t = std::min(Time::deltaTime() * smoothSpeed, 1.0f);

  glm::vec3 cam = transform().position();
  distanceY = target.y - cam.y;
  if (distanceY > offsetMaxY || distanceY < offsetMinY) {
    // With the ship 8 units above, the goal is 2 units up; at t = 0.1 this frame covers 0.2 of
    // them.
    const float edge = distanceY > offsetMaxY ? offsetMaxY : offsetMinY;
    const glm::vec3 goal(cam.x, target.y - edge, cam.z);
    cam = glm::mix(cam, goal, t);
    transform().SetPosition(cam);
  }

  // `cam` already holds the vertical step, so writing the position again below keeps it.
  distanceX = target.x - cam.x;
  if (distanceX > offsetMaxX || distanceX < offsetMinX) {
    const float edge = distanceX > offsetMaxX ? offsetMaxX : offsetMinX;
    const glm::vec3 goal(target.x - edge, cam.y, cam.z);
    transform().SetPosition(glm::mix(cam, goal, t));
  }
}

}  // namespace zv
