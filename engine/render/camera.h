// Camera: the view onto the scene, perspective or orthographic.
//
// Spaces and units:
// - The camera sits at its Transform's world position and looks along its forward axis
//   (rotation * (0, 0, 1)), with its up axis (rotation * (0, 1, 0)) up on screen and its right
//   axis (rotation * (1, 0, 0)) to the right. The Transform's scale is ignored. A camera at
//   negative z with no rotation looks toward +z at the level's plane z = 0, with world +x to the
//   right and +y up on screen.
// - Screen points are pixels with the origin at the lower-left corner (Screen::width/height
//   pixels across); viewport points are fractions of the screen (0..1, origin lower-left). In
//   both, z is the distance from the camera along its forward axis, in world units.
// - Perspective: fieldOfView is the vertical angle in degrees. Orthographic: orthographicSize is
//   half the visible height in world units. aspect = width / height, from the screen unless
//   set explicitly.
// - viewCenter is the viewport point where the camera's axis meets the screen: (0.5, 0.5) puts
//   the camera's position in the middle of the screen, (0.5, 0.3) lower, so what the camera
//   follows is framed below the screen's middle (an off-centre lens, as a view camera's shift).
//   Every conversion and the projection use it alike.
// Points behind a perspective camera come back with z < 0 (and x, y mirrored): check z before
// using x and y. Degenerate settings (a field of view or size of 0, a zero-height screen) are
// treated as the smallest meaningful value, so no call returns infinities or NaN for finite input.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace zv {

class Camera : public Behaviour {
  ZV_COMPONENT(Camera)
 public:
  Camera() = default;
  Camera(const Camera&) = default;

  bool orthographic = false;
  float fieldOfView = 60.0f;      // degrees, vertical; perspective only
  float orthographicSize = 5.0f;  // world units, half height; orthographic only
  float nearClipPlane = 0.3f;     // world units along the view
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec2 viewCenter{0.5f, 0.5f};  // viewport fractions, see above

  // Width / height: the value set with SetAspect, or the screen's.
  float aspect() const;
  void SetAspect(float aspect);  // values <= 0 (or NaN) go back to following the screen
  void ResetAspect() { aspect_ = 0.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

  // For renderers. Camera space: x right, y up, z forward (depth). The projection maps camera
  // space to clip space with normalised device coordinates in [-1, 1] on every axis, x right,
  // y up, near plane at z = -1 and far plane at +1 (w = depth for perspective).
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // The first active and enabled camera tagged "MainCamera", in creation order; otherwise the
  // first active and enabled camera; nullptr when there is none.
  static Camera* main();

 private:
  float TanHalfFov() const;
  float SafeOrthoSize() const;
  glm::vec3 ToCamera(const glm::vec3& world) const;
  glm::vec3 FromCamera(const glm::vec3& local) const;

  float aspect_ = 0.0f;  // 0: follow the screen
};

}  // namespace zv
