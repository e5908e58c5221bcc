// UI looks: how a plain Image is shaped (rounded corners, border, vertical gradient, soft shadow)
// and how a control shows its state (a look per button state, an on and an off look for a
// toggle). Values only; the draw list (ui_draw_list.h) resolves them per frame and the backend
// draws them.
//
// Units: lengths are canvas pixels (the canvas scale turns them into screen pixels, like sizes);
// colours are straight RGBA in [0, 1]. A default ImageLook is a plain rectangle, so an Image
// that never sets one draws exactly as before.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace zv {

struct ShadowLook {
  glm::vec2 offset{0.0f, -6.0f};  // y up: a negative y drops the shadow below the shape
  float blur = 0.0f;              // width of the soft edge; 0 with alpha 0 draws no shadow
  glm::vec4 color{0.0f, 0.0f, 0.0f, 0.0f};

  bool visible() const { return color.a > 0.0f; }
};

struct ImageLook {
  // Corner radius; it is capped at half the shorter side, so a large value draws a pill (or a
  // disc on a square). 0 keeps square corners.
  float cornerRadius = 0.0f;
  // A border drawn inside the edge, over the fill; width 0 or alpha 0 draws none.
  float borderWidth = 0.0f;
  glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 0.0f};
  // With `gradient`, the graphic's colour is the top and `gradientBottom` the bottom of a
  // vertical blend (both tinted by the CanvasGroups above, like the colour).
  bool gradient = false;
  glm::vec4 gradientBottom{1.0f};
  ShadowLook shadow;
  // A gloss over the upper half, just inside the edge and border: this colour at the top fading
  // to nothing by the middle. Alpha 0 draws none.
  glm::vec4 highlight{1.0f, 1.0f, 1.0f, 0.0f};

  // True when the image needs more than a flat rectangle.
  bool shaped() const {
    return cornerRadius > 0.0f || (borderWidth > 0.0f && borderColor.a > 0.0f) || gradient ||
           shadow.visible();
  }
};

// One state of a control: it replaces the colour (and border colour) of the control's own Image
// and moves and scales the control with everything under it (captions and icons follow). The
// scale is about the control's centre.
struct StateLook {
  glm::vec4 color{1.0f};
  glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec4 gradientBottom{1.0f};  // used when the image's look has a gradient
  glm::vec2 offset{0.0f, 0.0f};
  float scale = 1.0f;
};

// A button's looks. Unless `enabled`, the button is shown with the plain tints of the draw list
// (kPressedTint, kDisabledTint).
struct ButtonLook {
  bool enabled = false;
  StateLook normal;
  StateLook pressed;
  StateLook disabled;
};

// A toggle's looks (a pill switch: `on` and `off` colour the track, and `knob`, an object under
// the toggle, is drawn `knobTravel` canvas pixels to the right of its laid-out place while on).
// A non-interactable toggle keeps its on or off look, faded by `disabledAlpha`.
struct ToggleLook {
  bool enabled = false;
  StateLook on;
  StateLook off;
  Ref<GameObject> knob;
  float knobTravel = 0.0f;
  float disabledAlpha = 0.5f;
};

}  // namespace zv
