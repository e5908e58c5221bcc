#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_handler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_rect.h"

namespace zv {
namespace {

bool TakesFocus(GameObject& go) {
  bool responds = false;
  for (const Selectable* s : go.GetComponents<Selectable>()) {
    if (!s->enabled()) continue;
    if (!s->focusable) return false;
    responds = responds || s->CanRespond();
  }
  if (!responds) return false;
  // A control in a scroll view's content can be scrolled into sight: it counts while the view
  // itself is shown and reachable.
  ScrollRect* scroll = UIEventSystem::DragTargetOf(&go);
  if (scroll && scroll->content && go.transform().IsChildOf(&scroll->content->transform())) {
    GameObject& view = *scroll->gameObject();
    return UI::IsOnScreen(view) && UI::IsPressableNow(view);
  }
  return UI::IsOnScreen(go) && UI::IsPressableNow(go);
}

// A control the focus lands on is scrolled into sight.
void Reveal(GameObject* go) {
  if (!go) return;
  ScrollRect* scroll = UIEventSystem::DragTargetOf(go);
  if (scroll && scroll->content) scroll->ScrollIntoView(*go);
}

bool IsDefault(const GameObject* go) {
  for (const Selectable* s : go->GetComponents<Selectable>()) {
    if (s->enabled() && s->defaultFocus) return true;
  }
  return false;
}

void Collect(Transform& node, std::vector<GameObject*>& out) {
  GameObject* go = node.gameObject();
  if (!go->activeInHierarchy() || go->isDestroyMarked()) return;
  if (go->GetComponent<Selectable>() && TakesFocus(*go)) out.push_back(go);
  for (Transform* child : node.children()) Collect(*child, out);
}

Rect RectOf(const GameObject* go) {
  if (const UIRect* r = go->GetComponent<UIRect>()) return r->screenRect();
  const glm::vec2 p(go->transform().position());
  return Rect{p, p};
}

glm::vec2 CentreOf(const GameObject* go) {
  const Rect r = RectOf(go);
  return (r.min + r.max) * 0.5f;
}

// Top to bottom, then left to right. Screen y grows upward, so the top is the largest y.
void SortInReadingOrder(std::vector<GameObject*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const GameObject* a, const GameObject* b) {
    return RectOf(a).max.y > RectOf(b).max.y;
  });
  std::vector<GameObject*> sorted;
  sorted.reserve(list.size());
  for (std::size_t first = 0; first < list.size();) {
    // A row: every later control whose centre lies within the height of the row's first one.
    const Rect head = RectOf(list[first]);
    std::size_t end = first + 1;
    while (end < list.size()) {
      const float y = CentreOf(list[end]).y;
      if (y < head.min.y || y > head.max.y) break;
      ++end;
    }
    std::vector<GameObject*> row(list.begin() + static_cast<std::ptrdiff_t>(first),
                                 list.begin() + static_cast<std::ptrdiff_t>(end));
    std::stable_sort(row.begin(), row.end(), [](const GameObject* a, const GameObject* b) {
      return CentreOf(a).x < CentreOf(b).x;
    });
    sorted.insert(sorted.end(), row.begin(), row.end());
    first = end;
  }
  list.swap(sorted);
}

GameObject* FirstDefault(const std::vector<GameObject*>& list) {
  for (GameObject* go : list) {
    if (IsDefault(go)) return go;
  }
  return nullptr;
}

glm::vec2 DirectionOf(FocusMove move) {
  switch (move) {
    case FocusMove::Up:
      return {0.0f, 1.0f};
    case FocusMove::Down:
      return {0.0f, -1.0f};
    case FocusMove::Left:
      return {-1.0f, 0.0f};
    case FocusMove::Right:
      return {1.0f, 0.0f};
    default:
      return {0.0f, 0.0f};
  }
}

// The nearest control whose centre lies in `dir` from `from`'s centre; nullptr when none does.
GameObject* NearestToward(const GameObject* from, glm::vec2 dir,
                          const std::vector<GameObject*>& list) {
  const glm::vec2 origin = CentreOf(from);
  const Rect own = RectOf(from);
  // A control lies that way when its centre is past this control's edge on that side: the
  // neighbours of a row are not "up" from each other.
  const float edge = 0.5f * std::abs(glm::dot(own.max - own.min, dir));
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* go : list) {
    if (go == from) continue;
    const glm::vec2 d = CentreOf(go) - origin;
    const float along = glm::dot(d, dir);
    if (along <= edge) continue;
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = go;
    }
  }
  return best;
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* go) {
  return go && std::find(list.begin(), list.end(), go) != list.end();
}

}  // namespace

std::vector<GameObject*> FocusNavigator::Candidates() {
  events_.RefreshCanvases();
  std::vector<GameObject*> list;
  for (Canvas* c : events_.canvases()) Collect(c->transform(), list);
  SortInReadingOrder(list);
  return list;
}

GameObject* FocusNavigator::Choose(const std::vector<GameObject*>& now) const {
  std::vector<GameObject*> joined;
  for (GameObject* go : now) {
    const bool wasThere = std::any_of(known_.begin(), known_.end(),
                                      [go](const Ref<GameObject>& r) { return r.get() == go; });
    if (!wasThere) joined.push_back(go);
  }
  if (!joined.empty()) {
    // A screen that came in with a main control of its own takes the focus.
    if (GameObject* pick = FirstDefault(joined)) return pick;
    // A control the player moved to stays, whatever appears beside it (a price beside a
    // carousel's page).
    if (chosen_ && Contains(now, focused_.get())) return focused_.get();
    // Otherwise the choice does not depend on the order controls slid onto the screen in: the
    // screen's main control, else its first in reading order, once the slide is over.
    GameObject* pick = FirstDefault(now);
    return pick ? pick : now.front();
  }
  if (Contains(now, focused_.get())) return focused_.get();
  GameObject* pick = FirstDefault(now);
  return pick ? pick : (now.empty() ? nullptr : now.front());
}

void FocusNavigator::Refresh() {
  const std::vector<GameObject*> now = Candidates();
  GameObject* pick = Choose(now);
  if (pick != focused_.get()) chosen_ = false;
  focused_ = pick;
  known_.assign(now.begin(), now.end());
}

GameObject* FocusNavigator::focused() {
  return Choose(Candidates());
}

void FocusNavigator::Update() {
  const bool pointerDown = Input::GetMouseButtonDown(0);
  if (pointerDown) shown_ = false;
  std::optional<FocusMove> move;
  if (Input::GetKeyDown(KeyCode::Up)) move = FocusMove::Up;
  if (Input::GetKeyDown(KeyCode::Down)) move = FocusMove::Down;
  if (Input::GetKeyDown(KeyCode::Left)) move = FocusMove::Left;
  if (Input::GetKeyDown(KeyCode::Right)) move = FocusMove::Right;
  if (Input::GetKeyDown(KeyCode::Tab)) move = FocusMove::Next;
  if (Input::GetKeyDown(KeyCode::BackTab)) move = FocusMove::Previous;
  const bool submit =
      !pointerDown && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::GamepadA));
  if (!move && !submit) {
    if (shown_) Refresh();  // follow the screens while the player uses the keys
    return;
  }
  Refresh();
  if (!focused_) return;
  const bool wasShown = shown_;
  shown_ = true;
  if (move && wasShown) Move(*move);
  Reveal(focused_.get());
  if (submit) Submit();
}

void FocusNavigator::ScanStep() {
  Refresh();
  if (!focused_) return;
  if (shown_) Move(FocusMove::Next);
  shown_ = true;
  Reveal(focused_.get());
}

void FocusNavigator::Move(FocusMove move) {
  GameObject* from = focused_.get();
  const bool arrow = move != FocusMove::Next && move != FocusMove::Previous;
  if (arrow) {
    for (Selectable* s : FocusHandler::InAnswerOrder(*from)) {
      if (s->enabled() && s->CanRespond() && s->OnFocusMove(move)) {
        chosen_ = true;
        return;
      }
    }
  }
  // The control may have changed the screen; look again before moving.
  const std::vector<GameObject*> list = Candidates();
  const auto at = std::find(list.begin(), list.end(), from);
  if (at == list.end() || list.empty()) {
    Refresh();
    return;
  }
  if (arrow) {
    if (GameObject* next = NearestToward(from, DirectionOf(move), list)) focused_ = next;
    chosen_ = true;
    return;
  }
  const auto n = static_cast<std::ptrdiff_t>(list.size());
  const std::ptrdiff_t i = at - list.begin();
  const std::ptrdiff_t step = move == FocusMove::Next ? 1 : -1;
  focused_ = list[static_cast<std::size_t>((i + step + n) % n)];
  chosen_ = true;
}

void FocusNavigator::Submit() {
  GameObject* target = focused_.get();
  for (Selectable* s : FocusHandler::InAnswerOrder(*target)) {
    if (s->enabled() && s->OnFocusSubmit()) return;
  }
}

std::optional<FocusRing> FocusNavigator::Ring() {
  if (!shown_) return std::nullopt;
  GameObject* go = focused();
  if (!go) return std::nullopt;
  const UIRect* rect = go->GetComponent<UIRect>();
  if (!rect) return std::nullopt;
  const auto world = rect->GetWorldCorners();
  // Screen pixels per canvas pixel, as laid out.
  const float height = glm::length(glm::vec2(world[1] - world[0]));
  const float width = glm::length(glm::vec2(world[3] - world[0]));
  const float scale = rect->size().y > 0.0f ? height / rect->size().y : 1.0f;
  const glm::vec2 eu = width > 0.0f ? glm::vec2(world[3] - world[0]) / width : glm::vec2(1, 0);
  const glm::vec2 ev = height > 0.0f ? glm::vec2(world[1] - world[0]) / height : glm::vec2(0, 1);
  FocusRing ring;
  ring.width = style_.width * scale;
  ring.edge = style_.edge * scale;
  const float out = (style_.gap + style_.width) * scale;
  const glm::vec2 du = eu * out, dv = ev * out;
  ring.corners = {glm::vec2(world[0]) - du - dv, glm::vec2(world[1]) - du + dv,
                  glm::vec2(world[2]) + du + dv, glm::vec2(world[3]) + du - dv};
  float radius = 0.0f;
  if (const Image* img = go->GetComponent<Image>()) {
    radius = std::min(img->look.cornerRadius * scale, 0.5f * std::min(width, height));
  }
  ring.cornerRadius = radius + out;
  ring.color = style_.color;
  ring.edgeColor = style_.edgeColor;
  return ring;
}

}  // namespace zv
