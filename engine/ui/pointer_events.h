// PointerEventData and PointerEvents: what the pointer routing (event_system.h) tells the
// elements it reaches.
//
// PointerEvents is an optional component for elements that want the raw press and release (a
// hold-to-charge control, a test probe). The routing sends pointer-down and pointer-up to the
// press target: the nearest object, from the element hit upward, that carries a Button, a
// Toggle or a PointerEvents. Click goes to the same object when the release is over it and the
// press did not turn into a drag. Listeners run only while the component is active and enabled.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace zv {

struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels, origin lower-left
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  glm::vec2 delta{0.0f};          // movement since the previous drag event (0 otherwise)
  bool dragging = false;          // a drag of a scroll view has begun
  Ref<GameObject> pressTarget;    // the object that got pointer-down (may be empty)
};

class PointerEvents : public Behaviour {
  ZV_COMPONENT(PointerEvents)
 public:
  PointerEvents() = default;
  PointerEvents(const PointerEvents&) = default;  // listeners are not copied (ui_event.h)

  UIEvent<const PointerEventData&> onPointerDown;
  UIEvent<const PointerEventData&> onPointerUp;
  UIEvent<const PointerEventData&> onPointerClick;
};

}  // namespace zv
