// UIRect: the rectangle of a UI element. Every element is a GameObject under a canvas root
// (canvas.h) and carries one.
//
// Units and spaces:
// - Canvas pixels. The canvas root's Transform maps canvas pixels to screen pixels (origin at
//   the lower-left corner, y up), so under a canvas an element's WORLD position
//   (Transform::position) is its pivot's position on screen, in screen pixels.
// - The element's position is its Transform's localPosition: the offset of its pivot from its
//   parent's pivot, in the parent's canvas pixels. A panel whose localPosition is the origin sits
//   centred on its parent's pivot (the "open" rest position of sliding panels). Tweens of the
//   Transform move elements like any other object.
// - Anchors (fractions of the parent's rectangle, 0..1) stretch the element: its size is
//   sizeDelta + (anchorMax - anchorMin) * parent size. The anchored position is the pivot's
//   offset from the anchor reference point; a canvas keeps anchored positions when the screen
//   size changes, so an element anchored to the top stays at the top of a taller screen.
// - The pivot (fractions of the element's own size) is the point the position refers to and
//   the centre of rotation and scale.
// An object under a canvas without a UIRect counts as a point (size 0) at its position.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace zv {

class Scene;

// An axis-aligned rectangle, min = lower-left corner.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges included, so a point on the border of two touching cells hits both; the routing takes
  // the one on top.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool operator==(const Rect&) const = default;
};

class UIRect : public Component {
  ZV_COMPONENT(UIRect)
 public:
  UIRect() = default;
  UIRect(const UIRect&) = default;

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // The element's size in canvas pixels (never negative).
  glm::vec2 size() const;
  // Sets sizeDelta so that size() becomes `size` under the current anchors and parent.
  void SetSize(glm::vec2 size);
  // The element's rectangle in its own space (origin at the pivot).
  Rect rect() const;

  // The UIRect of the parent object, or nullptr.
  UIRect* parentRect() const;
  glm::vec2 parentSize() const;

  // Pivot offset from the anchor reference point (see the header comment).
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);
  // Sets anchors and pivot, keeping the anchored position and size.
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  // Fills the parent: anchors 0..1, sizeDelta 0, centred.
  void Stretch();

  // Corners in world space (screen pixels under a canvas): lower-left, upper-left, upper-right,
  // lower-right, through the whole Transform chain (rotation and scale included).
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // The bounding box of the world corners, and its centre: screen pixels under a canvas.
  Rect screenRect() const;
  glm::vec2 screenCenter() const;
  // Whether a screen point falls on the element's rectangle (exact under rotation).
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // Pure helpers for layout code: the size and anchor reference point of a child with these
  // values inside a parent rectangle of `parentSize` whose pivot is `parentPivot`; the point is
  // in the parent's space (origin at its pivot).
  static glm::vec2 SizeIn(glm::vec2 parentSize, glm::vec2 anchorMin, glm::vec2 anchorMax,
                          glm::vec2 sizeDelta);
  static glm::vec2 AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot, glm::vec2 anchorMin,
                                   glm::vec2 anchorMax, glm::vec2 pivot);
};

// A sliding panel is open exactly when its local position is the origin: the squared distance
// from it is below 1e-10 (canvas pixels squared). Panels come to rest there when shown and move
// away when hidden, so this reads the panel's state even while an animation is still running.
bool IsPanelOpen(const Transform& panel);

// Creates an element: a GameObject with a UIRect of `size` under `parent`, at its parent's pivot.
// The object belongs to the parent's scene (or the current scene without a parent).
UIRect* CreateUIElement(std::string name, Transform* parent, glm::vec2 size = {100.0f, 100.0f});

}  // namespace zv
