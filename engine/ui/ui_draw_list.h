// The UI draw list: what a backend draws for the UI each frame, in order (first item at the
// bottom). Collected from the active canvases (bottom canvas first), each tree in draw order:
// parent before children, children in sibling order. Read it in FramePhase::Draw; it points into
// the scene and is valid only until the scene changes.
//
// Looks (ui_look.h) are resolved here, so the backend draws what an item says: a control with a
// look enabled gives its own Image the colours of its current state and moves and scales
// everything under it; a toggle's knob is shifted while the toggle is on. The shift and scale
// are for drawing only: pointer routing still uses the laid-out rectangles.
//
// Left out: inactive objects, disabled graphics, and graphics whose final alpha is 0 or whose
// rectangle lies wholly outside the RectMasks above them.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_look.h"
#include "engine/ui/ui_rect.h"

namespace zv {

class GameObject;
class Image;
class Text;

struct UIDrawItem {
  const GameObject* element = nullptr;
  const Image* image = nullptr;  // exactly one of image and text is set
  const Text* text = nullptr;
  // Screen pixels: lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec2, 4> corners{};
  // The graphic's colour, alpha multiplied by the CanvasGroups above, tinted by the state of a
  // control on the same object (kPressedTint while pressed, kDisabledTint when not interactable),
  // or the colour of the state's look when the control has one enabled.
  glm::vec4 color{1.0f};
  // Images only: the image's look with lengths in screen pixels (corner radius capped at half the
  // shorter side), border, gradient and shadow colours resolved like `color`. Texts: only
  // `shadow` is set, from the text's drop shadow (offset in screen pixels, blur 0).
  ImageLook look;
  bool clipped = false;  // true: draw only inside clipRect (screen pixels)
  Rect clipRect;
};

inline constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
inline constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

std::vector<UIDrawItem> CollectUIDrawList();

}  // namespace zv
