/*
 * Places children in fixed cells, row by row from the upper left, and tells how tall those rows
 * are. Counting and placing share one test of which children take part and the same column clamp,
 * so the height agrees with the cells filled. Nothing is cached: each call reads the children
 * afresh.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"

namespace zv {
namespace {

bool LaidOut(const Transform* child) {
  const GameObject* go = child->gameObject();
  return go->activeSelf() && !go->isDestroyMarked();
}

}  // namespace

int GridLayoutGroup::LaidOutChildCount() const {
  int n = 0;
  for (const Transform* c : transform().children()) n += LaidOut(c) ? 1 : 0;
  return n;
}

float GridLayoutGroup::RequiredHeight() const {
  const int n = LaidOutChildCount();
  const int columns = std::max(1, constraintCount);
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows; no children give 0, leaving just
  // the padding.
  const int rows = (n + columns - 1) / columns;
  const float cells = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
  return padding.top + cells + padding.bottom;
}

void GridLayoutGroup::ApplyLayout() {
  const UIRect* self = gameObject()->GetComponent<UIRect>();
  if (!self) return;
  const Rect area = self->rect();
  const int columns = std::max(1, constraintCount);
  int k = 0;
  for (Transform* child : transform().children()) {
    if (!LaidOut(child)) continue;
    const int column = k % columns;
    const int row = k / columns;
    ++k;
    // y grows upward, so rows subtract from the top: with 100-high cells, spacing 10 and no
    // padding, row 2 starts 220 below it.
    const glm::vec2 upperLeft(area.min.x + padding.left + column * (cellSize.x + spacing.x),
                              area.max.y - padding.top - row * (cellSize.y + spacing.y));
    // A child without a rectangle is a point: it goes to its cell's centre.
    glm::vec2 pivot(0.5f);
    if (UIRect* cell = child->gameObject()->GetComponent<UIRect>()) {
      cell->anchorMin = cell->anchorMax = glm::vec2(0.0f, 1.0f);
      cell->sizeDelta = cellSize;
      pivot = cell->pivot;
    }
    // The child's pivot where it falls inside its cell, in the grid's own space.
    const glm::vec2 pivotPoint =
        upperLeft + glm::vec2(pivot.x * cellSize.x, -(1.0f - pivot.y) * cellSize.y);
    child->SetLocalPosition({pivotPoint, child->localPosition().z});
  }
}

}  // namespace zv
