// Graphic, Image and Text: what a UI element shows. Drawing is the backend's (it reads the
// draw list, ui_draw_list.h); these components hold the values.
//
// Every graphic has a colour (RGBA, 0..1; alpha multiplied by the CanvasGroups above it when
// drawn) and a raycast-target flag: pointer routing hits only elements whose graphic is a
// raycast target, enabled and on an active object. An Image with alpha 0 still catches the
// pointer (a full-screen touch area is such an image). A disabled graphic is neither drawn nor
// hit.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_look.h"

namespace zv {

class Graphic : public Behaviour {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

 protected:
  explicit Graphic(bool isRaycastTarget) : raycastTarget(isRaycastTarget) {}
  Graphic(const Graphic&) = default;
};

enum class ImageType { Simple, Filled };
// Horizontal fills from the left (fillOrigin 0) or the right (1); vertical from the bottom (0) or
// the top (1); radial sweeps a full turn starting at the bottom (0), right (1), top (2) or left (3)
// in the direction given by fillClockwise.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  ZV_COMPONENT(Image)
 public:
  Image() : Graphic(true) {}
  Image(const Image&) = default;

  // Resource path of the sprite ("UI/Energy"); empty draws a plain rectangle in `color`, shaped by
  // `look` (ui_look.h: rounded corners, border, gradient, shadow); a horizontal or vertical fill
  // shapes its shown part (a bar's rounded ends). A sprite or a radial fill ignores `look`.
  std::string sprite;
  ImageLook look;
  // A sprite drawn at its own aspect ratio, as large as fits inside the rectangle, centred (an
  // icon is never stretched); false stretches it over the rectangle.
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;

  // The shown fraction of a Filled image, always in [0, 1]: values beyond are clamped, and a
  // value that is not a number (a gauge computed as 0 / 0) reads as 0.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Text is not a raycast target unless set: captions laid over a touch area or a button must not
// swallow the press meant for what lies under them.
class Text : public Graphic {
  ZV_COMPONENT(Text)
 public:
  Text() : Graphic(false) {}
  Text(const Text&) = default;

  std::string text;        // UTF-8
  float fontSize = 28.0f;  // canvas pixels
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;  // captions use the bold face
  // A hard drop shadow under the glyphs (captions over bright buttons); alpha 0 draws none.
  // Canvas pixels, y up.
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 shadowOffset{0.0f, -2.0f};
};

}  // namespace zv
