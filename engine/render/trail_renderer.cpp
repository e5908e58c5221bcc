/*
 * Ages a trail's points on a private clock that moves only through Simulate. SimulateFrame is the
 * per-frame way in: it checks visibility, clears after a hidden spell and hands the frame time to
 * Simulate, which expires old points before it records a new one. WidthAt and ColorAt both build
 * on AgeFraction.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_simulation.h"

namespace zv {

TrailRenderer::TrailRenderer() {
  Register();
}

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      colorGradient(other.colorGradient),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting) {
  Register();
}

TrailRenderer::~TrailRenderer() {
  if (simulation_) simulation_->Remove(this);
}

void TrailRenderer::Register() {
  simulation_ = RenderSimulation::Current();
  if (simulation_) simulation_->Add(this);
}

void TrailRenderer::Clear() {
  points_.clear();
}

float TrailRenderer::AgeFraction(const TrailPoint& p) const {
  if (time <= 0.0f) return 1.0f;
  return std::clamp((clock_ - p.birthTime) / time, 0.0f, 1.0f);
}

float TrailRenderer::WidthAt(const TrailPoint& p) const {
  const float f = AgeFraction(p);
  // With the default widths and lifetime, a point 0.25 s old has fraction 0.5 and width 0.1.
  return startWidth + (endWidth - startWidth) * f;
}

glm::vec4 TrailRenderer::ColorAt(const TrailPoint& p) const {
  return colorGradient.Evaluate(AgeFraction(p));
}

void TrailRenderer::SimulateFrame() {
  if (!isVisible()) {
    wasHidden_ = true;
    return;
  }
  if (wasHidden_) {
    Clear();
    wasHidden_ = false;
  }
  Simulate(Time::deltaTime());
}

void TrailRenderer::Simulate(float seconds) {
  // A negative or non-finite step leaves the clock alone, so birth times never decrease, which the
  // prefix erase below relies on.
  if (std::isfinite(seconds) && seconds > 0.0f) clock_ += seconds;
  // Points are recorded in time order, so the expired ones are a prefix.
  const auto firstAlive = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) {
    return clock_ - p.birthTime < time;
  });
  points_.erase(points_.begin(), firstAlive);
  if (!gameObject()) return;
  head_ = transform().position();
  if (!emitting || time <= 0.0f) return;
  const float minDistance = std::max(0.0f, minVertexDistance);
  // Measured from the newest kept point, so slow movement adds up: straight steps of 0.04 with a
  // minimum of 0.1 record on every third step.
  if (points_.empty() || glm::distance(points_.back().position, head_) >= minDistance) {
    points_.push_back({head_, clock_});
  }
}

}  // namespace zv
