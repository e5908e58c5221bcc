// CameraMovement: keeps the ship inside a dead zone of the main camera's view. The camera
// stands still while the ship is between 0 and 6 units above it and within 2.5 units either
// side, and eases after it (each axis on its own) when it leaves that zone. Because levels climb
// upward, the ship may run up to 6 units ahead of the camera before it follows.
//
// It sits on the main camera's object and follows `character` (the ship) after every frame,
// once the ship has moved. When first started it records the camera's position, which every
// level start returns to (ResetCamera), and widens the field of view on very tall or wide
// screens. Units: world units; `smoothSpeed` per second.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class Camera;

class CameraMovement : public Singleton<CameraMovement> {
  ZV_COMPONENT(CameraMovement)

 public:
  // Aspect ratios (width / height) around which the field of view changes, and the angles.
  static constexpr float kTallAspect = 9.0f / 19.0f;  // below: taller than 19:9
  static constexpr float kWideAspect = 0.5625f;       // above: wider than 9:16
  static constexpr float kTallFieldOfView = 106.0f;
  static constexpr float kWideFieldOfView = 90.0f;

  CameraMovement() = default;
  CameraMovement(const CameraMovement&) = default;

  Ref<GameObject> character;  // scene: the object followed, the player's ship
  float distanceY = 0.0f;     // last measured ship y - camera y
  float distanceX = 0.0f;     // last measured ship x - camera x
  // The dead zone and the easing rate are fixed by the game, not by the scene.
  const float offsetMaxY = 6.0f;
  const float offsetMinY = 0.0f;
  const float offsetMaxX = 2.5f;
  const float offsetMinX = -2.5f;
  const float smoothSpeed = 5.0f;
  glm::vec3 originalPos{0.0f};  // the camera's world position when first started

  // Puts the camera back where it stood when first started.
  void ResetCamera();

  void Start() override;
  void LateUpdate() override;

  // The field of view for a screen of `aspect` (width / height): 106 degrees below 9/19, 90
  // above 9/16, `sceneValue` in between (both ends included).
  static float FieldOfViewFor(float aspect, float sceneValue);

 private:
  Camera* MainCamera() const;
};

}  // namespace zv
