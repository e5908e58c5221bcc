/*
 * Turns a UI element's anchors, pivot and sizeDelta into sizes, positions and screen rectangles.
 * Nothing is cached: size() asks the parent's UIRect for its size, which asks its own parent, so a
 * change higher up shows at the next call. The position isn't stored here either; it lives in the
 * Transform, and the anchored position is converted to and from it through AnchorReference.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace zv {

glm::vec2 UIRect::SizeIn(glm::vec2 parentSize, glm::vec2 aMin, glm::vec2 aMax,
                         glm::vec2 sizeDelta) {
  // Anchors 0 to 1 in an 800 wide parent with sizeDelta -40 give 760; a sum below zero becomes 0.
  return glm::max(sizeDelta + (aMax - aMin) * parentSize, glm::vec2(0.0f));
}

glm::vec2 UIRect::AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot, glm::vec2 aMin,
                                  glm::vec2 aMax, glm::vec2 pivot) {
  // The point of the anchor rectangle at the child's pivot fractions, measured from the
  // parent's pivot; with point anchors it is simply the anchor point.
  const glm::vec2 parentMin = -parentPivot * parentSize;
  // With an 800x600 parent, pivot 0.5 and both anchors at (1, 1), this is (-400, -300) + (800,
  // 600) = (400, 300), the upper-right corner.
  return parentMin + parentSize * (aMin + (aMax - aMin) * pivot);
}

UIRect* UIRect::parentRect() const {
  const Transform* p = transform().parent();
  return p ? p->gameObject()->GetComponent<UIRect>() : nullptr;
}

glm::vec2 UIRect::parentSize() const {
  const UIRect* p = parentRect();
  return p ? p->size() : glm::vec2(0.0f);
}

glm::vec2 UIRect::size() const {
  return SizeIn(parentSize(), anchorMin, anchorMax, sizeDelta);
}

void UIRect::SetSize(glm::vec2 size) {
  // The inverse of SizeIn: asking for 760 in an 800 wide parent with anchors 0 to 1 stores -40.
  sizeDelta = glm::max(size, glm::vec2(0.0f)) - (anchorMax - anchorMin) * parentSize();
}

Rect UIRect::rect() const {
  const glm::vec2 s = size();
  return {-pivot * s, (glm::vec2(1.0f) - pivot) * s};
}

glm::vec2 UIRect::anchoredPosition() const {
  const UIRect* p = parentRect();
  // Without a parent UIRect the size is 0, so the reference point is the origin and the anchored
  // position equals the local one.
  const glm::vec2 ps = p ? p->size() : glm::vec2(0.0f);
  const glm::vec2 pp = p ? p->pivot : glm::vec2(0.5f);
  return glm::vec2(transform().localPosition()) -
         AnchorReference(ps, pp, anchorMin, anchorMax, pivot);
}

void UIRect::SetAnchoredPosition(glm::vec2 a) {
  const UIRect* p = parentRect();
  const glm::vec2 ps = p ? p->size() : glm::vec2(0.0f);
  const glm::vec2 pp = p ? p->pivot : glm::vec2(0.5f);
  const glm::vec2 local = a + AnchorReference(ps, pp, anchorMin, anchorMax, pivot);
  const float z = transform().localPosition().z;
  transform().SetLocalPosition({local, z});
}

void UIRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // Both values depend on the anchors, so they must be read before the anchors change. The pivot
  // stays as it is.
  const glm::vec2 keepAnchored = anchoredPosition();
  const glm::vec2 keepSize = size();
  anchorMin = glm::clamp(min, glm::vec2(0.0f), glm::vec2(1.0f));
  // A max below min is raised to min, so the anchors never cross.
  anchorMax = glm::clamp(glm::max(max, min), glm::vec2(0.0f), glm::vec2(1.0f));
  SetSize(keepSize);
  SetAnchoredPosition(keepAnchored);
}

void UIRect::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  sizeDelta = glm::vec2(0.0f);
  // Must come last, since it reads the anchors and pivot set above.
  SetAnchoredPosition(glm::vec2(0.0f));
}

std::array<glm::vec3, 4> UIRect::GetWorldCorners() const {
  const Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.min.x, r.min.y, 0.0f}), t.TransformPoint({r.min.x, r.max.y, 0.0f}),
          t.TransformPoint({r.max.x, r.max.y, 0.0f}), t.TransformPoint({r.max.x, r.min.y, 0.0f})};
}

Rect UIRect::screenRect() const {
  const auto c = GetWorldCorners();
  Rect out{glm::vec2(c[0]), glm::vec2(c[0])};
  for (const glm::vec3& p : c) {
    out.min = glm::min(out.min, glm::vec2(p));
    out.max = glm::max(out.max, glm::vec2(p));
  }
  return out;
}

glm::vec2 UIRect::screenCenter() const {
  return glm::vec2(transform().TransformPoint({rect().center(), 0.0f}));
}

bool UIRect::ContainsScreenPoint(glm::vec2 screen) const {
  // Into the element's own space, so rotated and scaled elements are hit exactly; a zero scale
  // collapses the element and it can't be hit.
  const glm::vec3 s = transform().lossyScale();
  if (s.x == 0.0f || s.y == 0.0f) return false;
  const glm::vec3 local = transform().InverseTransformPoint({screen, 0.0f});
  return rect().Contains(glm::vec2(local));
}

bool IsPanelOpen(const Transform& panel) {
  const glm::vec3 p = panel.localPosition();
  return glm::dot(p, p) < 1e-10f;
}

UIRect* CreateUIElement(std::string name, Transform* parent, glm::vec2 size) {
  Scene* scene = parent ? parent->gameObject()->scene() : Scene::Current();
  if (!scene) return nullptr;
  GameObject* go = scene->CreateObject(std::move(name), parent);
  auto* r = go->AddComponent<UIRect>();
  // New elements have both anchors at 0.5, so sizeDelta alone is the size.
  r->sizeDelta = size;
  return r;
}

}  // namespace zv
