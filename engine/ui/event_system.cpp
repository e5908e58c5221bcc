/*
 * Turns the frame's pointer state into presses, clicks and scroll drags on UI elements. In the
 * input phase the canvases are refreshed before routing, so hit tests see the current layout, and
 * the focus and the gliding scroll views follow. Route raycasts the pointer and drives one press
 * at a time through PointerDown, SendDrag and PointerUp, which share the press fields that
 * ResetPress clears. Targets are kept as Refs because listeners run in the middle of a press and
 * may destroy them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"

namespace zv {
namespace {

bool GroupsLetRaysThrough(const GameObject* go) {
  for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->blocksRaycasts || !g->interactable) return false;
  }
  return true;
}

bool ClipsAway(const GameObject* go, glm::vec2 p) {
  for (const RectMask* m : go->GetComponents<RectMask>()) {
    if (!m->enabled()) continue;
    // A mask on an object without a UIRect clips nothing.
    const UIRect* r = go->GetComponent<UIRect>();
    if (r && !r->ContainsScreenPoint(p)) return true;
  }
  return false;
}

bool IsRaycastTarget(const GameObject* go) {
  for (const Graphic* g : go->GetComponents<Graphic>()) {
    if (g->enabled() && g->raycastTarget) return true;
  }
  return false;
}

// Draw order is parent, then children in sibling order; the top-most hit is found by walking
// that order backwards: last child's subtree first, the node itself last.
GameObject* HitIn(Transform& node, glm::vec2 p) {
  GameObject* go = node.gameObject();
  if (!go->activeInHierarchy() || go->isDestroyMarked() || !GroupsLetRaysThrough(go)) {
    return nullptr;
  }
  // A point outside the mask skips the whole subtree, including children whose own rectangles
  // reach beyond the mask and contain the point.
  if (!ClipsAway(go, p)) {
    const auto& ch = node.children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
      if (GameObject* hit = HitIn(**it, p)) return hit;
    }
  }
  if (IsRaycastTarget(go)) {
    const UIRect* r = go->GetComponent<UIRect>();
    if (r && r->ContainsScreenPoint(p)) return go;
  }
  return nullptr;
}

// Checks enabled but not interactable, so a button with interactable = false still takes the press
// instead of passing it to a handler further up; Click() then refuses it.
bool HasPressHandler(const GameObject* go) {
  for (const auto& c : go->components()) {
    const Component* raw = c.get();
    const auto* b = dynamic_cast<const Behaviour*>(raw);
    if (!b || !b->enabled()) continue;
    if (dynamic_cast<const Button*>(raw) || dynamic_cast<const Toggle*>(raw) ||
        dynamic_cast<const PointerEvents*>(raw)) {
      return true;
    }
  }
  return false;
}

template <class Fn>
void ForEachPointerEvents(GameObject* go, Fn fn) {
  for (PointerEvents* pe : go->GetComponents<PointerEvents>()) {
    // Tested just before each call, so a listener that disables a later PointerEvents on the
    // object also stops its call.
    if (pe->isActiveAndEnabled()) fn(*pe);
  }
}

}  // namespace

UIEventSystem& UIEventSystem::Get() {
  return Engine::Current()->Extension<UIEventSystem>();
}

UIEventSystem* UIEventSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindExtension<UIEventSystem>() : nullptr;
}

void UIEventSystem::Register(Canvas* canvas) {
  // Removing first keeps each canvas listed once and moves it to the end; the stable sort in
  // canvases() then puts it above others of equal sortingOrder.
  Unregister(canvas);
  canvases_.emplace_back(canvas);
}

void UIEventSystem::Unregister(Canvas* canvas) {
  // Entries whose canvas is gone are swept out here as well.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == canvas; });
}

void UIEventSystem::Register(ScrollRect* scroll) {
  Unregister(scroll);
  scrolls_.emplace_back(scroll);
}

void UIEventSystem::Unregister(ScrollRect* scroll) {
  std::erase_if(scrolls_, [&](const Ref<ScrollRect>& r) { return !r || r.get() == scroll; });
}

std::vector<Canvas*> UIEventSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.get();
    if (c && c->isActiveAndEnabled() && !c->gameObject()->isDestroyMarked()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void UIEventSystem::RefreshCanvases() {
  for (Canvas* c : canvases()) c->Refresh();
}

GameObject* UIEventSystem::Raycast(glm::vec2 screen) const {
  const std::vector<Canvas*> list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (GameObject* hit = HitIn((*it)->transform(), screen)) return hit;
  }
  return nullptr;
}

GameObject* UIEventSystem::PressTargetOf(GameObject* hit) {
  // A null hit gives a null result, so a release over nothing can't match a press target.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (HasPressHandler(t->gameObject())) return t->gameObject();
  }
  return nullptr;
}

ScrollRect* UIEventSystem::DragTargetOf(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (ScrollRect* s : t->gameObject()->GetComponents<ScrollRect>()) {
      if (s->isActiveAndEnabled()) return s;
    }
  }
  return nullptr;
}

bool UIEventSystem::IsPointerOverUI() const {
  return pointerOverElement() != nullptr;
}

GameObject* UIEventSystem::pointerOverElement() const {
  // A miss is remembered too: when Route found nothing this frame, the answer stays nullptr
  // without a new raycast.
  if (overFrame_ == Time::frameCount()) return over_.get();
  return Raycast(Input::mousePosition());
}

ScrollRect* UIEventSystem::draggedScrollRect() const {
  return dragging_ ? dragTarget_.get() : nullptr;
}

void UIEventSystem::SchedulePointer(const InputEvent& e, int framesAhead) {
  lastScripted_ = e.position;
  // The engine's queue is applied at the start of the next frame, so 1 needs no waiting, and 0 or
  // less also lands there. With 3 at frame 100, the event is due at frame 103 and OnPhase queues
  // it during frame 102.
  if (framesAhead <= 1) {
    Input::Queue(e);
    return;
  }
  scheduled_.push_back({Time::frameCount() + framesAhead, e});
}

void UIEventSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    // Events due next frame go into the engine's queue now: the queue is applied at the start
    // of each frame, before this phase, so this is the last chance to make the next frame.
    const long next = Time::frameCount() + 1;
    std::vector<Scheduled> later;
    for (const Scheduled& s : scheduled_) {
      if (s.frame <= next) {
        Input::Queue(s.event);
      } else {
        later.push_back(s);
      }
    }
    scheduled_.swap(later);

    RefreshCanvases();
    Route();
    focus_.Update();
    const float dt = Time::unscaledDeltaTime();
    // Iterates over a copy, so a Register or Unregister during the loop cannot invalidate it; the
    // Refs reveal views destroyed meanwhile.
    const std::vector<Ref<ScrollRect>> scrolls = scrolls_;
    for (const Ref<ScrollRect>& r : scrolls) {
      ScrollRect* s = r.get();
      if (s && s->isActiveAndEnabled() && !s->isDragging()) s->AdvanceInertia(dt);
    }
  } else if (phase == FramePhase::LateFrame) {
    // Layout for drawing: grids pick up the children made during this frame's steps.
    RefreshCanvases();
  }
}

PointerEventData UIEventSystem::MakeData(glm::vec2 pos, glm::vec2 delta) const {
  PointerEventData d;
  d.position = pos;
  d.pressPosition = pressPosition_;
  d.delta = delta;
  d.dragging = dragging_;
  d.pressTarget = pressTarget_;
  return d;
}

void UIEventSystem::ResetPress() {
  pressed_ = dragging_ = eligibleForClick_ = false;
  pressTarget_ = nullptr;
  dragTarget_ = nullptr;
}

void UIEventSystem::Route() {
  const glm::vec2 pos = Input::mousePosition();
  const bool down = Input::GetMouseButtonDown(0);
  const bool held = Input::GetMouseButton(0);
  // Idle frames skip the raycast and leave overFrame_ old, which makes pointerOverElement() do a
  // fresh test.
  if (down || held || Input::GetMouseButtonUp(0) || pressed_) {
    over_ = Raycast(pos);
    overFrame_ = Time::frameCount();
  }
  if (down) {
    if (pressed_) PointerUp(lastPosition_);  // a release we never saw; close that press first
    PointerDown(pos, over_.get());
  }
  if (!pressed_) return;
  if (!dragging_) {
    const glm::vec2 from = pos - pressPosition_;
    ScrollRect* s = dragTarget_.get();
    // Compares squared lengths: a move of (6, 8) gives 36 + 64 = 100, which equals 10 * 10 and
    // starts the drag.
    if (s && glm::dot(from, from) >= kDragThreshold * kDragThreshold) {
      s->BeginDrag(MakeData(pos, glm::vec2(0.0f)));
      // The view may decline the drag or vanish during BeginDrag. The press then stays eligible
      // for a click, and a surviving view is asked again next frame.
      if (dragTarget_ && s->isDragging()) {
        dragging_ = true;
        eligibleForClick_ = false;
        // lastPosition_ still holds the press point, so the first delta covers the whole distance
        // moved since the press.
        SendDrag(pos);
      }
    }
  } else if (pos != lastPosition_) {
    SendDrag(pos);
  } else if (ScrollRect* s = dragTarget_.get()) {
    s->HoldStill(Time::unscaledDeltaTime());
  }
  // Comes last so that a move in the release frame is sent as a drag before the drag ends.
  if (!held) PointerUp(pos);
}

void UIEventSystem::PointerDown(glm::vec2 pos, GameObject* hit) {
  ResetPress();
  pressed_ = true;
  eligibleForClick_ = true;
  pressPosition_ = lastPosition_ = pos;
  pressTarget_ = PressTargetOf(hit);
  dragTarget_ = DragTargetOf(hit);
  if (ScrollRect* s = dragTarget_.get()) s->StopMovement();  // a finger on a gliding list holds it
  if (GameObject* target = pressTarget_.get()) {
    // Built after the press fields are set, so listeners see the new press position and target.
    const PointerEventData d = MakeData(pos, glm::vec2(0.0f));
    ForEachPointerEvents(target, [&](PointerEvents& pe) { pe.onPointerDown.Invoke(d); });
  }
}

void UIEventSystem::SendDrag(glm::vec2 pos) {
  // The delta must be taken before lastPosition_ is overwritten.
  const PointerEventData d = MakeData(pos, pos - lastPosition_);
  lastPosition_ = pos;
  if (ScrollRect* s = dragTarget_.get()) s->Drag(d);
}

void UIEventSystem::PointerUp(glm::vec2 pos) {
  const PointerEventData d = MakeData(pos, glm::vec2(0.0f));
  GameObject* target = pressTarget_.get();
  if (target) {
    ForEachPointerEvents(target, [&](PointerEvents& pe) { pe.onPointerUp.Invoke(d); });
  }
  // The press target may have been removed by a pointer-up listener; Refs tell.
  target = pressTarget_.get();
  // Raycasts again instead of using over_, since pointer-up listeners may have changed the tree.
  // Comparing press targets rather than hits lets a press on a button's label and a release on its
  // background count as a click.
  if (eligibleForClick_ && target && PressTargetOf(Raycast(pos)) == target) {
    for (Button* b : target->GetComponents<Button>()) b->Click();
    for (Toggle* t : target->GetComponents<Toggle>()) t->Click();
    ForEachPointerEvents(target, [&](PointerEvents& pe) { pe.onPointerClick.Invoke(d); });
  }
  // Must precede ResetPress, which clears dragTarget_.
  if (dragging_) {
    if (ScrollRect* s = dragTarget_.get()) s->EndDrag(d);
  }
  ResetPress();
  lastPosition_ = pos;
}

bool IsPointerOverUI() {
  // Get() dereferences the current engine, so its presence is checked first.
  UIEventSystem* es = Engine::Current() ? &UIEventSystem::Get() : nullptr;
  return es && es->IsPointerOverUI();
}

}  // namespace zv
