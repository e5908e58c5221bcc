#include "game/player/camera_zoom_controller.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace zv {
namespace {
constexpr float kDesignHeight = 9.6f;
constexpr float kDesignAspect = 0.5625f;  // 9:16
constexpr float kDesignWidth = 5.4f;
}  // namespace

Camera* cameraZoomController::MainCamera() const {
  if (Camera* main = Camera::main()) return main;
  return gameObject()->GetComponent<Camera>();
}

void cameraZoomController::Start() {
  instance = this;
  Camera* cam = MainCamera();
  Transform& camTransform = cam ? cam->transform() : transform();
  cameraPos = camTransform.position();
  defaultHeight = kDesignHeight;
  defaultAspectRatio = kDesignAspect;
  defaultWidth = kDesignWidth;
  SetCamera();
  camTransform.SetPosition(newCameraPos);
}

void cameraZoomController::SetCamera() {
  Camera* cam = MainCamera();
  if (!cam) return;
  const float aspect = cam->aspect();
  const float adapt = static_cast<float>(adaptPosition);
  if (maintainWidth) {
    cam->orthographicSize = std::max(defaultWidth / aspect, minimumOrthographicSize);
    newCameraPos =
        cameraPos + glm::vec3(0.0f, adapt * (defaultHeight - cam->orthographicSize), -kBackOffset);
  } else {
    // Keep the size and shift sideways instead. The position is kept in newCameraPos too, so
    // the first start's move lands on it rather than on a value this path never computed.
    const float size = cam->orthographicSize;
    newCameraPos = cameraPos + glm::vec3(adapt * (defaultAspectRatio * size - aspect * size), 0.0f,
                                         -kBackOffset);
    cam->transform().SetPosition(newCameraPos);
  }
}

}  // namespace zv
