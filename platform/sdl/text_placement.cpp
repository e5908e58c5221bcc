#include "platform/sdl/text_placement.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace zv::sdl {

float TextDrawSize(TextRenderer& renderer, const Text& text, float w, float h, const UIRect* rect) {
  // Screen pixels per canvas pixel: the rectangle's drawn height over its layout height.
  float scale = 1.0f;
  if (rect && rect->size().y > 0.0f && h > 0.0f) {
    scale = h / rect->size().y;
  } else {
    scale = std::abs(text.gameObject()->transform().lossyScale().y);
  }
  const Canvas* canvas = text.gameObject()->GetComponentInParent<Canvas>();
  if (canvas) scale *= canvas->textScale;
  // A caption longer in one language than in another shrinks to its box rather than spill or
  // break inside a word.
  return rect ? renderer.FitSize(text.text, text.fontSize * scale, text.bold, w, h)
              : text.fontSize * scale;
}

glm::vec2 TextOrigin(TextAlignment alignment, float w, float h, float tw, float th) {
  float x = 0.0f, y = 0.0f;
  switch (alignment) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
      x = (w - tw) * 0.5f;
      break;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      x = w - tw;
      break;
    default:
      break;
  }
  switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
      y = h - th;
      break;
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
      y = (h - th) * 0.5f;
      break;
    default:
      break;
  }
  return {x, y};
}

}  // namespace zv::sdl
