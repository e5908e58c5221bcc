#include "platform/sdl/text_placement.h"

#include <algorithm>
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
  const float textScale = canvas ? canvas->textScale : 1.0f;
  const float base = text.fontSize * scale;
  if (!rect) return base * textScale;
  // A caption longer in one language than in another shrinks to its box rather than spill or
  // break inside a word.
  if (textScale == 1.0f) return renderer.FitSize(text.text, base, text.bold, w, h);
  // Larger text takes the room its box leaves, never more. It is fitted to a little less than
  // the box: the wrapping renderer breaks a line a few pixels before the measured width, which
  // normal sizes never come close to. Where even the normal size had to shrink, the larger one
  // can't fit either, and its own smallest size could still spill: it keeps the normal one.
  constexpr float kRoom = 0.9f;
  const float fitted = renderer.FitSize(text.text, base * textScale, text.bold, w * kRoom, h);
  const float normal = renderer.FitSize(text.text, base, text.bold, w, h);
  return normal < base ? std::min(fitted, normal) : std::max(fitted, normal);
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
