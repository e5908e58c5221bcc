// GridLayoutGroup: lays the element's children out in fixed cells.
//
// Contract: every laid-out child gets the same cell size. Cells fill rows first, from the upper
// left: child k (counting only laid-out children, in sibling order) goes to column k % columns,
// row k / columns, where row 0 is the top. Inactive children (own flag off) and children already
// destroyed this frame are skipped and keep their place in no cell. Positions are in the grid's
// own rectangle, inset by the padding; cells are `spacing` apart.
//
// The layout is applied when the canvas refreshes its layout: at the start of each frame's
// input handling (so presses hit cells where they are drawn), after the frame's late update (so
// drawing sees this frame's children), and whenever ApplyLayout or Canvas::Refresh is called.
// A laid-out child's anchors are set to the grid's upper-left corner and its size to the cell
// (its pivot is kept); a child without a UIRect goes to its cell's centre. The grid owns its
// children's positions, so moving them by hand or by tween does not stick.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace zv {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class GridLayoutGroup : public Behaviour {
  ZV_COMPONENT(GridLayoutGroup)
 public:
  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup&) = default;

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  Padding padding;
  int constraintCount = 1;  // columns; values below 1 count as 1

  // Positions the children now (does nothing on an object without a UIRect).
  void ApplyLayout();
  // Number of children the layout places, and the height their rows need (padding included).
  int LaidOutChildCount() const;
  float RequiredHeight() const;
};

}  // namespace zv
