/*
 * Converts points between world, viewport and screen, and builds the matching matrices for
 * renderers. A world point enters camera space through ToCamera, is divided by the visible half
 * extents, shifted by viewCenter and, for pixels, scaled by the screen size; the reverse path
 * undoes these steps in opposite order. Both paths and the projection take their extents from
 * aspect, TanHalfFov and SafeOrthoSize, so framing changes belong there to keep points and picture
 * in agreement.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/det_math.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"

namespace zv {
namespace {

constexpr float kTiny = 1e-6f;

// Keeps a division by a value near zero finite while keeping its sign.
float NonZero(float v) {
  if (std::abs(v) >= kTiny) return v;
  return v < 0.0f ? -kTiny : kTiny;
}

}  // namespace

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const int h = std::max(1, Screen::height());
  const int w = std::max(1, Screen::width());
  return static_cast<float>(w) / static_cast<float>(h);
}

// Infinity is refused as well as NaN and values up to 0; each of them stores 0, which aspect()
// reads as following the screen.
void Camera::SetAspect(float a) {
  aspect_ = (a > 0.0f && std::isfinite(a)) ? a : 0.0f;
}

int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}

// NaN is replaced first because clamp would let it through. The 179 degree limit keeps the half
// angle below 90, where the tangent has no finite value; 60 degrees gives about 0.577 units of
// half height per unit of depth.
float Camera::TanHalfFov() const {
  const float fov = std::clamp(std::isnan(fieldOfView) ? 60.0f : fieldOfView, 1e-3f, 179.0f);
  return dm::Tan(glm::radians(fov) * 0.5f);
}

float Camera::SafeOrthoSize() const {
  return std::isnan(orthographicSize) ? kTiny : std::max(std::abs(orthographicSize), kTiny);
}

glm::vec3 Camera::ToCamera(const glm::vec3& world) const {
  const Transform& t = transform();
  return glm::inverse(t.rotation()) * (world - t.position());
}

glm::vec3 Camera::FromCamera(const glm::vec3& local) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 c = ToCamera(world);
  const float a = aspect();
  glm::vec2 ndc;
  if (orthographic) {
    const float s = SafeOrthoSize();
    ndc = {c.x / (s * a), c.y / s};
  } else {
    const float t = TanHalfFov();
    const float z = NonZero(c.z);
    ndc = {c.x / (z * t * a), c.y / (z * t)};
  }
  // The true depth is returned, not the guarded divisor, so callers can test its sign. With
  // orthographic size 5, aspect 2 and a centred view, camera x = 5 gives 5 / 10 = 0.5, then
  // viewport x = 0.75.
  return {ndc * 0.5f + viewCenter, c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  const glm::vec2 ndc = (glm::vec2(v) - viewCenter) * 2.0f;
  const float a = aspect();
  glm::vec3 c;
  if (orthographic) {
    const float s = SafeOrthoSize();
    c = {ndc.x * s * a, ndc.y * s, v.z};
  } else {
    const float t = TanHalfFov();
    // Perspective offsets grow with depth, so at v.z = 0 every finite viewport point maps to the
    // camera's position.
    c = {ndc.x * v.z * t * a, ndc.y * v.z * t, v.z};
  }
  return FromCamera(c);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const float w = static_cast<float>(std::max(1, pixelWidth()));
  const float h = static_cast<float>(std::max(1, pixelHeight()));
  return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::inverse(t.rotation()));
  glm::mat4 translate(1.0f);
  translate[3] = glm::vec4(-t.position(), 1.0f);
  return inverseRotation * translate;
}

glm::mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  const float n = nearClipPlane;
  const float f = farClipPlane == n ? n + kTiny : farClipPlane;
  glm::mat4 p(0.0f);  // glm is column-major: p[column][row]
  // The off-centre shift, in normalised device units.
  const glm::vec2 shift = viewCenter * 2.0f - 1.0f;
  if (orthographic) {
    const float s = SafeOrthoSize();
    p[0][0] = 1.0f / (s * a);
    p[1][1] = 1.0f / s;
    p[2][2] = 2.0f / (f - n);
    p[3][2] = -(f + n) / (f - n);
    p[3][0] = shift.x;
    p[3][1] = shift.y;
    p[3][3] = 1.0f;
  } else {
    const float t = TanHalfFov();
    p[0][0] = 1.0f / (t * a);
    p[1][1] = 1.0f / t;
    // Depth looks along +z, so w = +z and z maps near -> -1, far -> +1.
    p[2][2] = (f + n) / (f - n);
    // With n = 1 and f = 3 the two depth terms are 2 and -3: depth 1 gives -1 / 1 = -1 and depth 3
    // gives 3 / 3 = 1.
    p[3][2] = -2.0f * f * n / (f - n);
    p[2][3] = 1.0f;
    // Shifted after the divide by w = depth, so the shift is the same at every depth.
    p[2][0] = shift.x;
    p[2][1] = shift.y;
  }
  return p;
}

Camera* Camera::main() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : scene->FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    // Kept as the fallback while the search goes on, since a tagged camera later in the list still
    // wins.
    if (!first) first = c;
  }
  return first;
}

}  // namespace zv
