/*
 * Finds elements by path, measures them on screen and turns scripted presses into scheduled
 * pointer events. A call by path resolves its element first, then runs the same code as the call
 * that takes an element: refresh the canvas layout, take the centre, schedule each event a number
 * of frames ahead. Nothing is pressed during the call itself, and no state is kept here: the point
 * Release uses comes from the event system.
 */
#include "engine/ui/ui_access.h"

#include <deque>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace zv {
namespace {

void RefreshCanvasOf(GameObject& element) {
  if (Canvas* c = element.GetComponentInParent<Canvas>()) c->Refresh();
}

void Schedule(InputEvent::Type type, glm::vec2 at, int framesAhead) {
  if (!Engine::Current()) {
    Log::Warning("UI: a scripted press needs a running engine");
    return;
  }
  InputEvent e;
  e.type = type;
  e.position = at;
  UIEventSystem::Get().SchedulePointer(e, framesAhead);
}

GameObject* Require(std::string_view path) {
  GameObject* go = UI::Find(path);
  if (!go) Log::Warning("UI: no element at \"" + std::string(path) + "\"");
  return go;
}

}  // namespace

// The first slash splits the path: "A/B/C" gives first "A" and rest "B/C". A name match whose rest
// does not resolve does not end the search, since its children are queued anyway and a deeper
// object of the same name may still fit.
GameObject* UI::Find(GameObject& root, std::string_view path) {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  std::deque<Transform*> queue{&root.transform()};
  while (!queue.empty()) {
    Transform* t = queue.front();
    queue.pop_front();
    // Skipped before its children are queued, so nothing under a destroyed object is found.
    if (t->gameObject()->isDestroyMarked()) continue;
    if (t->gameObject()->name() == first) {
      Transform* found = rest.empty() ? t : t->Find(rest);
      if (found && !found->gameObject()->isDestroyMarked()) return found->gameObject();
    }
    for (Transform* c : t->children()) queue.push_back(c);
  }
  return nullptr;
}

GameObject* UI::Find(std::string_view path) {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  for (Canvas* c : scene->FindObjectsOfType<Canvas>()) {
    if (GameObject* go = Find(*c->gameObject(), path)) return go;
  }
  return nullptr;
}

glm::vec2 UI::ScreenCenter(GameObject& element) {
  RefreshCanvasOf(element);
  if (const UIRect* r = element.GetComponent<UIRect>()) return r->screenCenter();
  return glm::vec2(element.transform().position());
}

Rect UI::ScreenRect(GameObject& element) {
  RefreshCanvasOf(element);
  if (const UIRect* r = element.GetComponent<UIRect>()) return r->screenRect();
  const glm::vec2 p(element.transform().position());
  return Rect{p, p};
}

bool UI::IsOnScreen(GameObject& element) {
  if (!element.activeInHierarchy()) return false;
  const Rect r = ScreenRect(element);
  const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Strict comparisons: an element that only touches a screen edge counts as off it, e.g. min.x
  // 1080 on a screen 1080 wide.
  return r.max.x > 0.0f && r.max.y > 0.0f && r.min.x < w && r.min.y < h;
}

bool UI::IsPressable(GameObject& element) {
  RefreshCanvasOf(element);
  return IsPressableNow(element);
}

bool UI::IsPressableNow(GameObject& element) {
  if (!element.activeInHierarchy() || !Engine::Current()) return false;
  const UIRect* r = element.GetComponent<UIRect>();
  const glm::vec2 c = r ? r->screenCenter() : glm::vec2(element.transform().position());
  GameObject* hit = UIEventSystem::Get().Raycast(c);
  if (!hit) return false;
  return hit->transform().IsChildOf(&element.transform()) ||
         UIEventSystem::PressTargetOf(hit) == &element;
}

void UI::Press(GameObject& element) {
  Schedule(InputEvent::Type::PointerDown, ScreenCenter(element), 1);
}

void UI::Release() {
  if (!Engine::Current()) return;
  Schedule(InputEvent::Type::PointerUp, UIEventSystem::Get().lastScriptedPosition(), 1);
}

void UI::Click(GameObject& element) {
  // The centre is taken once, so down and up land on the same point even if the element moves in
  // between.
  const glm::vec2 c = ScreenCenter(element);
  Schedule(InputEvent::Type::PointerDown, c, 1);
  Schedule(InputEvent::Type::PointerUp, c, 2);
}

// With frames 3 and a delta of (300, 0): down at frame 1, moves to +100, +200 and +300 at frames
// 2, 3 and 4, up at frame 5. A count below 1 is raised to 1, which also keeps the division valid.
void UI::Drag(GameObject& element, glm::vec2 screenDelta, int frames) {
  frames = std::max(frames, 1);
  const glm::vec2 c = ScreenCenter(element);
  Schedule(InputEvent::Type::PointerDown, c, 1);
  for (int i = 1; i <= frames; ++i) {
    Schedule(InputEvent::Type::PointerMove, c + screenDelta * (static_cast<float>(i) / frames),
             1 + i);
  }
  Schedule(InputEvent::Type::PointerUp, c + screenDelta, frames + 2);
}

bool UI::Press(std::string_view path) {
  GameObject* go = Require(path);
  if (go) Press(*go);
  return go != nullptr;
}

bool UI::Click(std::string_view path) {
  GameObject* go = Require(path);
  if (go) Click(*go);
  return go != nullptr;
}

bool UI::IsPointerOverUI() {
  // The zv:: is needed: unqualified, the name would find this member and recurse.
  return zv::IsPointerOverUI();
}

}  // namespace zv
