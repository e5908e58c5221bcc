// TrailRenderer: a ribbon behind a moving object (the ship's trail), recorded as world points
// over time at the LateFrame phase and drawn by the backend.
//
// Each step (scaled frame time: the trail freezes at time scale 0) drops the points older
// than `time` seconds and, while `emitting`, records the object's world position once it has
// moved at least `minVertexDistance` from the newest point. The backend draws the points
// oldest first and, while emitting, joins the newest one to `headPosition()`.
//
// Width and colour go by a point's age fraction: 0 for a point just recorded, 1 for one about
// to expire (startWidth -> endWidth linearly; colorGradient evaluated at the fraction).
//
// A hidden trail (renderer disabled or object inactive) records nothing and, when it shows
// again, starts afresh: a ship switched off at one portal and on at another draws no streak
// between them. Clear() does the same at any time. The material's blend mode says whether the
// ribbon glows (additive).
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace zv {

class RenderSimulation;

struct TrailPoint {
  glm::vec3 position{0.0f};  // world
  float birthTime = 0.0f;    // on the trail's own clock
};

class TrailRenderer : public Renderer {
  ZV_COMPONENT(TrailRenderer)
 public:
  TrailRenderer();
  // Copies the settings; the copy starts without points.
  TrailRenderer(const TrailRenderer& other);
  ~TrailRenderer() override;

  float time = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Gradient colorGradient;
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void Clear();
  std::span<const TrailPoint> points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  // The object's world position at the last step.
  const glm::vec3& headPosition() const { return head_; }

  // Age fraction of a point: 0 just recorded, 1 expiring; clamped to [0, 1].
  float AgeFraction(const TrailPoint& p) const;
  float WidthAt(const TrailPoint& p) const;
  glm::vec4 ColorAt(const TrailPoint& p) const;

  // One LateFrame step: hidden trails are skipped and start afresh when shown again.
  void SimulateFrame();
  // Advances the trail by `seconds` and records its object's position (tests and tools).
  void Simulate(float seconds);

 private:
  friend class RenderSimulation;
  void Register();

  std::vector<TrailPoint> points_;
  glm::vec3 head_{0.0f};
  float clock_ = 0.0f;
  bool wasHidden_ = false;
  RenderSimulation* simulation_ = nullptr;
};

}  // namespace zv
