// ScrollRect: a scroll view. Its content element moves inside a viewport, dragged by the
// pointer and gliding on after release.
//
// Contract:
// - normalizedPosition is in [0, 1] on each axis: horizontal 0 = content's left edge at the
//   viewport's left edge, 1 = its right edge at the viewport's right edge; vertical 0 = bottom,
//   1 = top. An axis whose content is not larger than the viewport reads 0 and can't be moved.
//   Setting a value clamps it into [0, 1] (NaN counts as 0), moves the content at once, and
//   stops any glide (code that places the content takes over from the finger's momentum).
// - Drags: the pointer routing (event_system.h) calls BeginDrag once the pointer has moved
//   10 pixels from the press on or inside this view, Drag that frame and every frame it moves,
//   EndDrag on release. Each begin-drag gets exactly one end-drag, even if the view went
//   inactive meanwhile. Dragging moves the content with the finger along the enabled axes,
//   never past either end (no elastic overshoot).
// - After a drag, with inertia on, the content keeps its release speed and slows by
//   decelerationRate per second (the fraction of speed left after one second), stopping at the
//   ends. It runs on real time, so menus shown at time scale 0 still scroll.
// - onValueChanged(normalizedPosition) fires whenever the content moves (drag, glide, code).
// - releaseVelocity() is the content's speed when the last drag ended, kept whether or not
//   inertia carries the content on, so a view whose owner does its own snapping (a pager) can
//   tell a flick from a slow drag in its end-drag listener. A finger that stops before lifting
//   leaves little of it (HoldStill).
// Listeners on drags see the content already moved for that event.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace zv {

class ScrollRect : public Behaviour {
  ZV_COMPONENT(ScrollRect)
 public:
  ScrollRect() = default;
  // Listeners are not copied (ui_event.h); a copy keeps the template's content and viewport
  // references, so set them on the copy when they belong to the copied tree.
  ScrollRect(const ScrollRect& o)
      : Behaviour(o),
        content(o.content),
        viewport(o.viewport),
        horizontal(o.horizontal),
        vertical(o.vertical),
        inertia(o.inertia),
        decelerationRate(o.decelerationRate) {}

  Ref<UIRect> content;
  Ref<UIRect> viewport;  // empty: this element's own rectangle
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;

  UIEvent<glm::vec2> onValueChanged;
  UIEvent<const PointerEventData&> onBeginDrag;
  UIEvent<const PointerEventData&> onDrag;
  UIEvent<const PointerEventData&> onEndDrag;

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);

  // Moves the content the least that shows `element` (an object under the content) whole in the
  // view along the axes that scroll, its top or left edge first when it is larger than the view;
  // stops any glide. The keyboard focus calls it when it lands on a control scrolled away.
  void ScrollIntoView(GameObject& element);

  // Glide speed in viewport pixels per second.
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool isDragging() const { return dragging_; }
  // The speed at the last end-drag, viewport pixels per second (0 before any drag).
  glm::vec2 releaseVelocity() const { return releaseVelocity_; }

  // Driven by the pointer routing.
  void BeginDrag(const PointerEventData& e);
  void Drag(const PointerEventData& e);
  void EndDrag(const PointerEventData& e);
  // A frame of a drag in which the pointer did not move: the release speed fades, so a finger
  // that stops before lifting does not fling.
  void HoldStill(float dt);
  // One frame of glide after a drag; `dt` in real seconds. The glide starts the frame after the
  // release, so on the release frame the content is exactly where the finger left it.
  void AdvanceInertia(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Rect view;
    Rect content;  // in the viewport's space
  };
  const UIRect* ViewRect() const;
  bool ComputeBounds(Bounds& out) const;
  glm::vec2 NormalizedFrom(const Bounds& b) const;
  // Moves the content by `delta` (viewport space) without passing either end; returns the part
  // of `delta` applied and fires onValueChanged when the position changed.
  glm::vec2 MoveContent(glm::vec2 delta);
  glm::vec2 ScreenToView(glm::vec2 screen) const;

  bool dragging_ = false;
  long endFrame_ = -1;           // frame of the last end-drag
  glm::vec2 lastPointer_{0.0f};  // viewport space
  glm::vec2 velocity_{0.0f};
  glm::vec2 releaseVelocity_{0.0f};
};

}  // namespace zv
