#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/det_math.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"

namespace zv {
namespace {

float Clamp01(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

// Speeds below this (pixels per second) count as stopped, so a glide ends in finite time.
constexpr float kStopSpeed = 1.0f;

}  // namespace

const UIRect* ScrollRect::ViewRect() const {
  if (const UIRect* v = viewport.get()) return v;
  return gameObject()->GetComponent<UIRect>();
}

glm::vec2 ScrollRect::ScreenToView(glm::vec2 screen) const {
  const UIRect* v = ViewRect();
  if (!v) return screen;
  return glm::vec2(v->transform().InverseTransformPoint({screen, 0.0f}));
}

bool ScrollRect::ComputeBounds(Bounds& out) const {
  const UIRect* v = ViewRect();
  const UIRect* c = content.get();
  if (!v || !c) return false;
  out.view = v->rect();
  const auto corners = c->GetWorldCorners();
  bool first = true;
  for (const glm::vec3& w : corners) {
    const glm::vec2 p(v->transform().InverseTransformPoint(w));
    if (first) {
      out.content = {p, p};
      first = false;
    }
    out.content.min = glm::min(out.content.min, p);
    out.content.max = glm::max(out.content.max, p);
  }
  return true;
}

glm::vec2 ScrollRect::NormalizedFrom(const Bounds& b) const {
  glm::vec2 n(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float scrollable = b.content.size()[axis] - b.view.size()[axis];
    if (scrollable > 0.0f) n[axis] = Clamp01((b.view.min[axis] - b.content.min[axis]) / scrollable);
  }
  return n;
}

glm::vec2 ScrollRect::normalizedPosition() const {
  Bounds b;
  return ComputeBounds(b) ? NormalizedFrom(b) : glm::vec2(0.0f);
}

glm::vec2 ScrollRect::MoveContent(glm::vec2 delta) {
  Bounds b;
  if (!ComputeBounds(b)) return glm::vec2(0.0f);
  const glm::vec2 before = NormalizedFrom(b);
  glm::vec2 applied(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float scrollable = b.content.size()[axis] - b.view.size()[axis];
    if (scrollable <= 0.0f || delta[axis] == 0.0f) continue;
    // The content's lower edge may range from (view min - scrollable), the far end, to view min.
    const float lo = b.view.min[axis] - scrollable;
    const float hi = b.view.min[axis];
    const float target = b.content.min[axis] + delta[axis];
    // Unclamped moves report the delta itself, so callers can tell "held at an end" exactly.
    applied[axis] = target < lo   ? lo - b.content.min[axis]
                    : target > hi ? hi - b.content.min[axis]
                                  : delta[axis];
  }
  if (applied == glm::vec2(0.0f)) return applied;
  // The delta is in the viewport's space; the content may sit under any parent, so move it in
  // world space.
  const Transform& vt = ViewRect()->transform();
  const glm::vec3 worldDelta =
      vt.TransformPoint({applied, 0.0f}) - vt.TransformPoint(glm::vec3(0.0f));
  Transform& ct = content->transform();
  ct.SetPosition(ct.position() + worldDelta);
  const glm::vec2 after = normalizedPosition();
  if (after != before) onValueChanged.Invoke(after);
  return applied;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  StopMovement();
  Bounds b;
  if (!ComputeBounds(b)) return;
  glm::vec2 delta(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float scrollable = b.content.size()[axis] - b.view.size()[axis];
    if (scrollable <= 0.0f) continue;
    const float targetMin = b.view.min[axis] - Clamp01(position[axis]) * scrollable;
    delta[axis] = targetMin - b.content.min[axis];
  }
  MoveContent(delta);
}

void ScrollRect::ScrollIntoView(GameObject& element) {
  const UIRect* view = ViewRect();
  const UIRect* r = element.GetComponent<UIRect>();
  if (!view || !r || !content || !element.transform().IsChildOf(&content->transform())) return;
  const Rect v = view->screenRect(), e = r->screenRect();
  glm::vec2 delta(0.0f);  // screen pixels, y up
  if (horizontal) {
    if (e.max.x > v.max.x) delta.x = v.max.x - e.max.x;
    if (e.min.x + delta.x < v.min.x) delta.x = v.min.x - e.min.x;  // the left edge wins
  }
  if (vertical) {
    if (e.min.y < v.min.y) delta.y = v.min.y - e.min.y;
    if (e.max.y + delta.y > v.max.y) delta.y = v.max.y - e.max.y;  // the top edge wins
  }
  StopMovement();
  if (delta == glm::vec2(0.0f)) return;
  const glm::vec2 at = e.min;
  MoveContent(ScreenToView(at + delta) - ScreenToView(at));
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::BeginDrag(const PointerEventData& e) {
  if (dragging_ || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  // Measured from the press, so the content follows the finger from where it touched down.
  lastPointer_ = ScreenToView(e.pressPosition);
  onBeginDrag.Invoke(e);
}

void ScrollRect::Drag(const PointerEventData& e) {
  // A view switched off mid-drag stays still and silent until its end-drag.
  if (!dragging_ || !isActiveAndEnabled()) return;
  const glm::vec2 cur = ScreenToView(e.position);
  glm::vec2 delta = cur - lastPointer_;
  lastPointer_ = cur;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  const glm::vec2 applied = MoveContent(delta);
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0.0f) {
    // Smoothed over a few frames so one jittery frame does not set the release speed.
    velocity_ = glm::mix(velocity_, applied / dt, std::min(dt * 10.0f, 1.0f));
  }
  for (int axis = 0; axis < 2; ++axis) {
    if (applied[axis] != delta[axis]) velocity_[axis] = 0.0f;  // held against an end
  }
  onDrag.Invoke(e);
}

void ScrollRect::EndDrag(const PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  endFrame_ = Time::frameCount();
  releaseVelocity_ = velocity_;
  if (!inertia) velocity_ = glm::vec2(0.0f);
  onEndDrag.Invoke(e);
}

void ScrollRect::HoldStill(float dt) {
  if (dragging_) velocity_ = glm::mix(velocity_, glm::vec2(0.0f), std::min(dt * 10.0f, 1.0f));
}

void ScrollRect::AdvanceInertia(float dt) {
  if (dragging_ || dt <= 0.0f || velocity_ == glm::vec2(0.0f)) return;
  if (endFrame_ == Time::frameCount()) return;
  if (!inertia) {
    velocity_ = glm::vec2(0.0f);
    return;
  }
  velocity_ *= dm::Pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
  }
  if (!horizontal) velocity_.x = 0.0f;
  if (!vertical) velocity_.y = 0.0f;
  const glm::vec2 step = velocity_ * dt;
  const glm::vec2 applied = MoveContent(step);
  for (int axis = 0; axis < 2; ++axis) {
    if (applied[axis] != step[axis]) velocity_[axis] = 0.0f;  // reached an end
  }
}

void ScrollRect::OnEnable() {
  UIEventSystem::Get().Register(this);
}

void ScrollRect::OnDisable() {
  velocity_ = glm::vec2(0.0f);
  if (UIEventSystem* es = UIEventSystem::Find()) es->Unregister(this);
}

}  // namespace zv
