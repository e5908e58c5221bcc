// Where the UI drawer puts a Text inside its rectangle: the pixel size it is drawn at and the
// offset of the rendered picture from the rectangle's lower-left corner. Shared by the drawer
// and the tests that measure the drawn glyphs against their boxes, so both place texts alike.
// Lengths are screen pixels along the rectangle's own axes (u right, v up).
// Internal to platform/sdl.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "platform/sdl/text_renderer.h"

namespace zv::sdl {

// The size the text is drawn at in a rectangle of w x h screen pixels: its font size in screen
// pixels (the rectangle's drawn height over its layout height, else the object's scale), shrunk
// to the box with TextRenderer::FitSize when the text has a rectangle.
float TextDrawSize(TextRenderer& renderer, const Text& text, float w, float h, const UIRect* rect);

// The lower-left corner of a rendered picture of tw x th pixels placed in a w x h rectangle
// by the text's alignment.
glm::vec2 TextOrigin(TextAlignment alignment, float w, float h, float tw, float th);

}  // namespace zv::sdl
