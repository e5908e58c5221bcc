// Shape painting for the UI kit: anti-aliased rounded rectangles (pills and discs when the radius
// reaches half the shorter side), their borders, vertical gradients and soft shadows, built as
// triangles with per-vertex alpha and drawn through the Painter's SDL_RenderGeometry batch.
//
// A shape is given by its rectangle in engine screen space (corners lower-left, upper-left,
// upper-right, lower-right; turned or scaled rectangles work along their own axes) and a look
// whose lengths are already screen pixels (UIDrawItem::look). Edges fade over one pixel, so
// they stay smooth under the software renderer, which does no multisampling.
// Internal to platform/sdl: includes SDL.
#pragma once

#include "engine/ui/ui_look.h"
#include "platform/sdl/painter.h"

namespace zv::sdl {

// Draws the shadow, the fill (`color`, or `color` at the top blending to look.gradientBottom),
// the gloss and the border of one shape, in that order, with `texture` (a white picture) so the
// batch matches the rest of the UI.
void DrawShape(Painter& painter, SDL_Texture* white, const Corners& corners, const ImageLook& look,
               glm::vec4 color);

// A rounded outline: a band `width` pixels wide just inside the edge of the shape at `corners`
// (radius capped like a shape's), with nothing drawn inside it (the focus ring).
void DrawOutline(Painter& painter, SDL_Texture* white, const Corners& corners, float radius,
                 float width, glm::vec4 color);

}  // namespace zv::sdl
