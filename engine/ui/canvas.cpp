#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/det_math.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"

namespace zv {
namespace {

glm::vec2 ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Re-derives each child's local position from its anchored position, so anchored elements keep
// their place relative to their anchors when the parent's size changes.
void Reanchor(Transform& node, glm::vec2 oldSize, glm::vec2 newSize, glm::vec2 pivot) {
  for (Transform* child : node.children()) {
    const UIRect* r = child->gameObject()->GetComponent<UIRect>();
    if (!r) {
      Reanchor(*child, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.5f));
      continue;
    }
    const glm::vec3 local = child->localPosition();
    const glm::vec2 anchored =
        glm::vec2(local) -
        UIRect::AnchorReference(oldSize, pivot, r->anchorMin, r->anchorMax, r->pivot);
    const glm::vec2 moved =
        anchored + UIRect::AnchorReference(newSize, pivot, r->anchorMin, r->anchorMax, r->pivot);
    child->SetLocalPosition({moved, local.z});
    Reanchor(*child, UIRect::SizeIn(oldSize, r->anchorMin, r->anchorMax, r->sizeDelta),
             UIRect::SizeIn(newSize, r->anchorMin, r->anchorMax, r->sizeDelta), r->pivot);
  }
}

// Parents first, so a grid inside a grid's cell lays out in the cell's final size.
void GatherGrids(const Transform& node, std::vector<GridLayoutGroup*>& out) {
  for (GridLayoutGroup* g : node.gameObject()->GetComponents<GridLayoutGroup>()) out.push_back(g);
  for (const Transform* child : node.children()) GatherGrids(*child, out);
}

}  // namespace

float Canvas::scaleFactor() const {
  const glm::vec2 screen = ScreenSize();
  if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
      referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  const glm::vec2 ratio = screen / referenceResolution;
  if (scaleMode == CanvasScaleMode::Expand) return std::min(ratio.x, ratio.y);
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return dm::Exp2(dm::Log2(ratio.x) * (1.0f - t) + dm::Log2(ratio.y) * t);
}

glm::vec2 Canvas::size() const {
  return ScreenSize() / scaleFactor();
}

UIRect* Canvas::rect() const {
  return gameObject()->GetComponent<UIRect>();
}

void Canvas::Refresh() {
  GameObject* go = gameObject();
  if (!go || go->isTemplate()) return;
  UIRect* r = rect();
  if (!r) r = go->AddComponent<UIRect>();
  const float scale = scaleFactor();
  const glm::vec2 newSize = ScreenSize() / scale;
  if (appliedSize_ != glm::vec2(0.0f) && appliedSize_ != newSize) {
    Reanchor(go->transform(), appliedSize_, newSize, glm::vec2(0.5f));
  }
  r->anchorMin = r->anchorMax = r->pivot = glm::vec2(0.5f);
  r->sizeDelta = newSize;
  Transform& t = go->transform();
  t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale({scale, scale, 1.0f});
  t.SetPosition({ScreenSize() * 0.5f, 0.0f});
  appliedSize_ = newSize;
  // Refreshed twice a frame: the grids are gathered again only when the tree changed shape.
  // Laying out moves children and changes nothing of the tree, so the list holds throughout.
  if (gridsVersion_ != go->scene()->hierarchyVersion()) {
    grids_.clear();
    GatherGrids(t, grids_);
    gridsVersion_ = go->scene()->hierarchyVersion();
  }
  for (GridLayoutGroup* g : grids_) {
    if (g->enabled() && g->gameObject()->activeInHierarchy()) g->ApplyLayout();
  }
}

void Canvas::Awake() {
  Refresh();
}

void Canvas::OnEnable() {
  UIEventSystem::Get().Register(this);
}

void Canvas::OnDisable() {
  if (UIEventSystem* es = UIEventSystem::Find()) es->Unregister(this);
}

Canvas* Canvas::Create(Scene& scene, std::string name) {
  GameObject* go = scene.CreateObject(std::move(name));
  go->AddComponent<UIRect>();
  Canvas* c = go->AddComponent<Canvas>();
  c->Refresh();
  return c;
}

}  // namespace zv
