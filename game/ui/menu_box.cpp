/*
 * Reads a MenuBox within its limits, checks press size and places elements; the press check is
 * separate because a box for a title or icon may be smaller than 44 px.
 */
#include "game/ui/menu_box.h"

#include "game/ui/ui_builder.h"

namespace zv {

namespace {
constexpr double kCanvas = 2000.0;
constexpr double kMinPress = 44.0;
}  // namespace

void VisitSceneFields(SceneFields& f, MenuBox& b) {
  f("size", b.size, In(1.0, kCanvas));
  f("at", b.at, In(-kCanvas, kCanvas));
}

void CheckPressable(SceneFields& f, const char* key, const MenuBox& b) {
  f.Check(b.size.x >= kMinPress && b.size.y >= kMinPress, key, "must be at least 44 x 44 to press");
}

UIRect* Placed(const char* name, Transform* parent, const MenuBox& box) {
  return ui_builder::Element(name, parent, box.size, box.at);
}

}  // namespace zv
