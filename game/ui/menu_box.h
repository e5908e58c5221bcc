// MenuBox: where one part of a menu screen sits, as scene data — its size and the position of
// its centre in its parent (canvas pixels of the 540 x 960 reference canvas, y up) — shared by
// every menu layout (menus_layout.h, statistic_shop_layout.h), with the reading rules they all
// use.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/transform.h"
#include "engine/data/scene_fields.h"
#include "engine/ui/ui_rect.h"

namespace zv {

struct MenuBox {
  glm::vec2 size{0.0f};
  glm::vec2 at{0.0f};
};

// Sizes 1..2000 px, positions within ±2000 px: a few screens at most.
void VisitSceneFields(SceneFields& f, MenuBox& b);

// Reports `key` when the box is smaller than a thumb needs (44 px each way) to press it.
void CheckPressable(SceneFields& f, const char* key, const MenuBox& b);

// A UI element `name` of the box's size at its position under `parent` (ui_builder::Element).
UIRect* Placed(const char* name, Transform* parent, const MenuBox& box);

}  // namespace zv
