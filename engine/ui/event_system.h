// UIEventSystem: routes the pointer to the UI. An engine extension, advanced in
// FramePhase::Input (after the frame's input events are applied, before Update), so every
// behaviour's Update already sees the clicks of its frame.
//
// Each frame's input phase: every active canvas refreshes (canvas.h); then the pointer is
// routed; then scroll views that were let go glide on (real time).
//
// Hits: the top-most element under the pointer whose graphic is a raycast target (graphic.h).
// Top-most is draw order reversed: canvases by sortingOrder, then later siblings and deeper
// children first. Skipped: inactive objects, disabled graphics, whole subtrees under a
// CanvasGroup with blocksRaycasts = false or interactable = false, and children outside a
// RectMask. A press falls through to what lies under a skipped element.
//
// Routing, for the pointer (button 0) in screen pixels:
// - Pointer down: the hit element's press target (the nearest object from it upward with an
//   enabled Button, Toggle or PointerEvents) gets pointer-down; the nearest active scroll view
//   from it upward becomes the drag target and stops gliding.
// - Drag: once the pointer is 10 pixels or more from the press, the drag target gets begin-drag
//   and then drag in the same frame, then drag every frame the pointer moves. A drag that
//   begins cancels the click of the press.
// - Pointer up: pointer-up to the press target; then click, if still eligible and the release
//   hits the same press target; then end-drag. A click reaches Button::Click, Toggle::Click and
//   PointerEvents::onPointerClick, so it fires only while the control can respond.
// A press and release within one frame is a tap at the frame's last pointer position.
//
// After the pointer, the keyboard and gamepad focus takes the frame's keys (focus_navigator.h).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/pointer_events.h"

namespace zv {

class Canvas;
class GameObject;
class ScrollRect;

class UIEventSystem : public EngineExtension {
 public:
  static constexpr float kDragThreshold = 10.0f;  // screen pixels

  // The current engine's event system, created on first use (canvases and scroll views ask for
  // it when enabled, so a scene with a canvas always routes). Find() does not create one.
  static UIEventSystem& Get();
  static UIEventSystem* Find();

  void OnPhase(FramePhase phase) override;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void Register(ScrollRect* scroll);
  void Unregister(ScrollRect* scroll);

  // Active, enabled canvases in drawing order: bottom first.
  std::vector<Canvas*> canvases() const;
  void RefreshCanvases();

  // The top-most raycast-target element under `screen`, or nullptr.
  GameObject* Raycast(glm::vec2 screen) const;
  static GameObject* PressTargetOf(GameObject* hit);
  static ScrollRect* DragTargetOf(GameObject* hit);

  // Whether the pointer is over a raycast-target element. In (and right after) a frame whose
  // input phase routed pointer activity (press, hold or release), the answer is the element
  // found then, so a button that hides itself when clicked still counts for its own press;
  // otherwise it is a fresh hit test at the pointer's current position.
  bool IsPointerOverUI() const;
  GameObject* pointerOverElement() const;
  // The press target while the pointer is held (nullptr otherwise), and the scroll view being
  // dragged.
  GameObject* pressTarget() const { return pressed_ ? pressTarget_.get() : nullptr; }
  ScrollRect* draggedScrollRect() const;

  // Queues `e` so that it is applied at frame Time::frameCount() + framesAhead (1 = the next
  // frame). Used by the programmatic presses of ui_access.h.
  void SchedulePointer(const InputEvent& e, int framesAhead);
  // The last scripted pointer position, where a scripted release happens.
  glm::vec2 lastScriptedPosition() const { return lastScripted_; }

  // The keyboard and gamepad focus.
  FocusNavigator& focus() { return focus_; }

 private:
  void Route();
  void PointerDown(glm::vec2 pos, GameObject* hit);
  void PointerUp(glm::vec2 pos);
  void SendDrag(glm::vec2 pos);
  PointerEventData MakeData(glm::vec2 pos, glm::vec2 delta) const;
  void ResetPress();

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<ScrollRect>> scrolls_;

  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Ref<GameObject> pressTarget_;
  Ref<ScrollRect> dragTarget_;
  glm::vec2 pressPosition_{0.0f};
  glm::vec2 lastPosition_{0.0f};

  long overFrame_ = -1;
  Ref<GameObject> over_;

  struct Scheduled {
    long frame;
    InputEvent event;
  };
  std::vector<Scheduled> scheduled_;
  glm::vec2 lastScripted_{0.0f};
  FocusNavigator focus_{*this};
};

// Shorthand for UIEventSystem::Get().IsPointerOverUI(); false without an engine.
bool IsPointerOverUI();

}  // namespace zv
