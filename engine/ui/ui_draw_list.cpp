/*
 * Walks the canvases the event system lists and flattens their elements into draw items with
 * screen corners, colours and looks resolved and a clip rectangle attached. Walker visits parents
 * before children and passes opacity, clipping and placement down by value, so what one element
 * changes reaches its subtree but not its siblings. Knob shifts are the exception: they gather in
 * the walker when a toggle that is on is visited, and apply to a knob visited later in the walk.
 * With no event system the list is empty.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/toggle.h"

namespace zv {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Disjoint inputs give an empty rectangle, not an inverted one: x ranges 0 to 10 and 20 to 30 give
// min 20 and max 10, and max is then raised to 20.
Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  r.max = glm::max(r.max, r.min);
  return r;
}

// Where drawing puts a point: p * scale + shift (screen pixels). Looks of pressed controls and
// toggle knobs compose into it down the tree.
struct Placement {
  float scale = 1.0f;
  glm::vec2 shift{0.0f};
  glm::vec2 Apply(glm::vec2 p) const { return p * scale + shift; }
};

// The state a control shows now, when it has a look enabled.
struct ControlState {
  const StateLook* look = nullptr;
  float alpha = 1.0f;  // a disabled toggle fades
};

struct Walker {
  const GameObject* pressed;
  std::vector<UIDrawItem>& out;
  // Knobs of toggles that are on, with their shift in screen pixels.
  std::vector<std::pair<const GameObject*, glm::vec2>> knobs;

  glm::vec4 StateTint(const GameObject* go) const {
    for (const Selectable* s : go->GetComponents<Selectable>()) {
      if (!s->enabled()) continue;
      // Tested before pressed, so a control that stops responding while held shows the disabled
      // tint.
      if (!s->IsInteractable()) return kDisabledTint;
      if (go == pressed) return kPressedTint;
    }
    return glm::vec4(1.0f);
  }

  // An enabled button look is taken before a toggle's. This also records the knob shift, so it
  // must run before the element's children are visited.
  ControlState StateOf(const GameObject* go, float pixelScale) {
    if (const Button* b = go->GetComponent<Button>(); b && b->enabled() && b->look.enabled) {
      if (!b->IsInteractable()) return {&b->look.disabled};
      return {go == pressed ? &b->look.pressed : &b->look.normal};
    }
    if (const Toggle* t = go->GetComponent<Toggle>(); t && t->enabled() && t->look.enabled) {
      if (t->isOn() && t->look.knob) {
        knobs.emplace_back(t->look.knob.get(), glm::vec2(t->look.knobTravel * pixelScale, 0.0f));
      }
      return {t->isOn() ? &t->look.on : &t->look.off,
              t->IsInteractable() ? 1.0f : t->look.disabledAlpha};
    }
    return {};
  }

  // The look with lengths in screen pixels and colours resolved; `size` is the drawn size.
  static ImageLook Resolve(const ImageLook& in, const StateLook* state, float alpha,
                           float pixelScale, glm::vec2 size) {
    ImageLook look = in;
    // Capped at half the shorter side: a radius of 16 at scale 1 on a 40 by 20 element becomes 10.
    look.cornerRadius = std::min(in.cornerRadius * pixelScale, 0.5f * std::min(size.x, size.y));
    look.borderWidth = in.borderWidth * pixelScale;
    if (state) {
      look.borderColor = state->borderColor;
      look.gradientBottom = state->gradientBottom;
    }
    look.borderColor.a *= alpha;
    look.gradientBottom.a *= alpha;
    look.shadow.offset = in.shadow.offset * pixelScale;
    look.shadow.blur = in.shadow.blur * pixelScale;
    look.shadow.color.a *= alpha;
    look.highlight.a *= alpha;
    return look;
  }

  void Visit(const Transform& node, float alpha, bool clipped, Rect clip, Placement place) {
    const GameObject* go = node.gameObject();
    if (!go->activeInHierarchy() || go->isDestroyMarked()) return;
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) alpha *= g->alpha;
    for (const auto& [knob, shift] : knobs) {
      if (knob == go) place.shift += shift;
    }
    if (const UIRect* r = go->GetComponent<UIRect>()) {
      const auto world = r->GetWorldCorners();
      const Rect bounds = r->screenRect();
      // Screen pixels per canvas pixel, as laid out.
      const float layoutHeight = glm::length(glm::vec2(world[1] - world[0]));
      // An element 50 units high laid out 100 pixels high gives 2. A height of zero can't be
      // divided by, so the transform's own scale is used.
      const float pixelScale =
          r->size().y > 0.0f ? layoutHeight / r->size().y : std::abs(node.lossyScale().y);
      const ControlState state = StateOf(go, pixelScale);
      if (state.look) {
        // About the control's centre as currently placed, then its own offset.
        const glm::vec2 centre = place.Apply(glm::vec2(world[0] + world[2]) * 0.5f);
        // Scaling about the centre keeps it in place: at scale 0.9, with the centre at x 100 and
        // no earlier placement, the shift is 10 and 100 maps to 90 + 10. The earlier shift is
        // scaled too, because this step applies on top of the old placement.
        place.scale *= state.look->scale;
        place.shift = place.shift * state.look->scale + centre * (1.0f - state.look->scale) +
                      state.look->offset * pixelScale;
      }
      const glm::vec4 tint = state.look ? glm::vec4(1.0f) : StateTint(go);
      for (const auto& c : go->components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        UIDrawItem item;
        item.element = go;
        item.image = dynamic_cast<const Image*>(g);
        item.text = dynamic_cast<const Text*>(g);
        if (!item.image && !item.text) continue;
        const float a = alpha * state.alpha;
        // An image takes its fill from the state look, while text keeps its own colour. The tint
        // is all ones whenever a look applies, so the two never combine.
        item.color = (state.look && item.image ? state.look->color : g->color) * tint;
        item.color.w *= a;
        if (item.color.w <= 0.0f || (clipped && !Overlaps(bounds, clip))) continue;
        for (int i = 0; i < 4; ++i) item.corners[i] = place.Apply(glm::vec2(world[i]));
        if (item.image) {
          const glm::vec2 drawn(glm::length(item.corners[3] - item.corners[0]),
                                glm::length(item.corners[1] - item.corners[0]));
          item.look = Resolve(item.image->look, state.look, a, pixelScale * place.scale, drawn);
          if (!state.look) {
            // The plain tints darken every colour of the look alike.
            item.look.gradientBottom *= tint;
            item.look.borderColor *= tint;
          }
        } else {
          item.look.shadow.offset = item.text->shadowOffset * pixelScale * place.scale;
          item.look.shadow.color = item.text->shadowColor;
          // The item's alpha already holds group opacity and toggle fading, so the text shadow
          // fades with them.
          item.look.shadow.color.a *= item.color.a;
        }
        item.clipped = clipped;
        item.clipRect = clip;
        out.push_back(item);
      }
      // Runs after the element's own items are pushed, so its mask reaches only the children.
      // Nested masks can only narrow the clip.
      for (const RectMask* m : go->GetComponents<RectMask>()) {
        if (!m->enabled()) continue;
        clip = clipped ? Intersect(clip, bounds) : bounds;
        clipped = true;
      }
    }
    for (const Transform* child : node.children()) Visit(*child, alpha, clipped, clip, place);
  }
};

}  // namespace

std::vector<UIDrawItem> CollectUIDrawList() {
  std::vector<UIDrawItem> out;
  UIEventSystem* es = UIEventSystem::Find();
  if (!es) return out;
  // While a scroll view is dragged no control counts as pressed, so the one under the finger drops
  // its pressed look.
  Walker w{es->draggedScrollRect() ? nullptr : es->pressTarget(), out, {}};
  for (const Canvas* c : es->canvases()) w.Visit(c->transform(), 1.0f, false, Rect{}, Placement{});
  return out;
}

}  // namespace zv
