#include "engine/ui/ui_draw_list.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace zv {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  r.max = glm::max(r.max, r.min);
  return r;
}

struct Walker {
  const GameObject* pressed;
  std::vector<UIDrawItem>& out;

  glm::vec4 StateTint(const GameObject* go) const {
    for (const Selectable* s : go->GetComponents<Selectable>()) {
      if (!s->enabled()) continue;
      if (!s->IsInteractable()) return kDisabledTint;
      if (go == pressed) return kPressedTint;
    }
    return glm::vec4(1.0f);
  }

  void Visit(const Transform& node, float alpha, bool clipped, Rect clip) {
    const GameObject* go = node.gameObject();
    if (!go->activeInHierarchy() || go->isDestroyMarked()) return;
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) alpha *= g->alpha;
    const UIRect* r = go->GetComponent<UIRect>();
    if (r) {
      const glm::vec4 tint = StateTint(go);
      const auto world = r->GetWorldCorners();
      const Rect bounds = r->screenRect();
      for (const auto& c : go->components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        UIDrawItem item;
        item.element = go;
        item.image = dynamic_cast<const Image*>(g);
        item.text = dynamic_cast<const Text*>(g);
        if (!item.image && !item.text) continue;
        item.color = g->color * tint;
        item.color.w *= alpha;
        if (item.color.w <= 0.0f || (clipped && !Overlaps(bounds, clip))) continue;
        for (int i = 0; i < 4; ++i) item.corners[i] = glm::vec2(world[i]);
        item.clipped = clipped;
        item.clipRect = clip;
        out.push_back(item);
      }
      for (const RectMask* m : go->GetComponents<RectMask>()) {
        if (!m->enabled()) continue;
        clip = clipped ? Intersect(clip, bounds) : bounds;
        clipped = true;
      }
    }
    for (const Transform* child : node.children()) Visit(*child, alpha, clipped, clip);
  }
};

}  // namespace

std::vector<UIDrawItem> CollectUIDrawList() {
  std::vector<UIDrawItem> out;
  UIEventSystem* es = UIEventSystem::Find();
  if (!es) return out;
  Walker w{es->draggedScrollRect() ? nullptr : es->pressTarget(), out};
  for (const Canvas* c : es->canvases()) w.Visit(c->transform(), 1.0f, false, Rect{});
  return out;
}

}  // namespace zv
