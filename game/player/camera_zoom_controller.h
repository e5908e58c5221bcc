// cameraZoomController: adapts the main camera to the screen's aspect ratio once, when first
// started. With `maintainWidth` the visible width stays the design width whatever the screen:
// the orthographic size becomes defaultWidth / aspect, and the camera moves 10 units back and,
// by `adaptPosition`, up (1) or down (-1) by the difference between the design height and the
// new size, so the top or the bottom edge of the view stays where the design put it.
//
// Not a manager: it keeps its own static `instance`, set when first started. The class name is
// the one the scene data uses. Units: world units.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace zv {

class Camera;

class cameraZoomController : public Behaviour {
  ZV_COMPONENT(cameraZoomController)

 public:
  // How far back the adapted camera stands from its scene position, world units.
  static constexpr float kBackOffset = 10.0f;

  cameraZoomController() = default;
  cameraZoomController(const cameraZoomController&) = default;

  // The component, once first started; empty before that and after it is removed.
  static inline Ref<cameraZoomController> instance;

  bool maintainWidth = true;
  std::int32_t adaptPosition = 0;  // scene: 1 up (right), -1 down (left), 0 none
  glm::vec3 newCameraPos{0.0f};    // the adapted camera position
  glm::vec3 cameraPos{0.0f};       // the main camera's position when first started
  float defaultHeight = 9.6f;
  float defaultAspectRatio = 0.5625f;
  float defaultWidth = 5.0f;  // 5.4 from the first start on
  // With maintainWidth, the orthographic size never goes below this (world units; 0: no
  // floor). Keeping the width on a landscape screen would leave a view about 6 units tall, less
  // than the ship's lead over the camera: the ship would fly off the top of the screen.
  float minimumOrthographicSize = 0.0f;

  void Start() override;
  // Computes the orthographic size (maintainWidth) and newCameraPos from the aspect ratio.
  void SetCamera();

 private:
  Camera* MainCamera() const;
};

}  // namespace zv
