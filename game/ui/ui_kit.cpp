/*
 * Copies the kit's values into the look fields of images, texts, buttons and toggles that the
 * caller has already built. The image styles start with Shape, which wipes the previous look, and
 * then add their gradient, shadow or highlight on top. Buttons and switches also receive one look
 * per state, while the image itself is given the colours it shows at once. The focus ring differs:
 * its style goes to the shared event system, not to an element.
 */
#include "game/ui/ui_kit.h"

#include <algorithm>

#include "engine/ui/event_system.h"
#include "engine/ui/ui_rect.h"

namespace zv::ui_kit {
namespace {

// The state's top colour becomes the main colour and its bottom colour the gradient's end. Only
// the vertical offset comes from data; a pressed look moves straight up or down.
StateLook StateFrom(const UIKitStateData& s) {
  StateLook look;
  look.color = s.top;
  look.gradientBottom = s.bottom;
  look.borderColor = s.border;
  look.offset = glm::vec2(0.0f, s.offsetY);
  look.scale = s.scale;
  return look;
}

ShadowLook Shadow(float offsetY, float blur, glm::vec4 color) {
  ShadowLook s;
  s.offset = glm::vec2(0.0f, offsetY);
  s.blur = blur;
  s.color = color;
  return s;
}

// A plain image shaped as a rounded rectangle of one colour, with a border; the rest of the look
// starts from the default.
void Shape(Image& image, glm::vec4 color, float cornerRadius, float borderWidth = 0.0f,
           glm::vec4 border = glm::vec4(0.0f)) {
  image.sprite.clear();
  image.color = color;
  // Clears gradient, shadow and highlight left from an earlier style, so callers must set theirs
  // after Shape, or they would be lost.
  image.look = ImageLook{};
  image.look.cornerRadius = cornerRadius;
  image.look.borderWidth = borderWidth;
  image.look.borderColor = border;
}

// An image without a UIRect counts as 0 wide instead of failing.
float Width(const Image& image) {
  const UIRect* r = image.gameObject()->GetComponent<UIRect>();
  return r ? r->size().x : 0.0f;
}

}  // namespace

void ApplyCaption(Text& caption, const UIKitData& kit) {
  caption.bold = true;
  caption.color = kit.text;
  caption.shadowColor = kit.captionShadow;
  caption.shadowOffset = glm::vec2(0.0f, kit.captionShadowOffsetY);
}

void ApplyPanel(Image& panel, const UIKitData& kit) {
  Shape(panel, kit.panel.top, kit.panel.cornerRadius, kit.panel.borderWidth, kit.panel.border);
  panel.look.gradient = true;
  panel.look.gradientBottom = kit.panel.bottom;
  panel.look.shadow = Shadow(kit.panel.shadowOffsetY, kit.panel.shadowBlur, kit.panel.shadowColor);
}

void ApplyButton(Button& button, Image& face, const UIKitButtonData& kind) {
  button.look.enabled = true;
  button.look.normal = StateFrom(kind.normal);
  button.look.pressed = StateFrom(kind.pressed);
  button.look.disabled = StateFrom(kind.disabled);
  // Draws the face in the normal state's colours right away, matching the look stored for that
  // state above.
  Shape(face, kind.normal.top, kind.cornerRadius, kind.borderWidth, kind.normal.border);
  face.look.gradient = true;
  face.look.gradientBottom = kind.normal.bottom;
  face.look.shadow = Shadow(kind.shadowOffsetY, kind.shadowBlur, kind.shadowColor);
  face.look.highlight = kind.highlight;
}

void ApplySwitch(Toggle& toggle, Image& track, Image& knob, const UIKitData& kit) {
  toggle.look.enabled = true;
  toggle.look.off.color = kit.toggle.off;
  toggle.look.on.color = kit.toggle.on;
  // A flat track: the gradient follows the state's colour.
  toggle.look.off.gradientBottom = kit.toggle.off;
  toggle.look.on.gradientBottom = kit.toggle.on;
  toggle.look.knob = knob.gameObject();
  // The knob starts one inset from the left and must stop one inset from the right, so the inset
  // counts twice: a track of 100, a knob of 40 and an inset of 4 give 100 - 40 - 8 = 52. A knob
  // too wide for its track gets 0 rather than a negative travel.
  toggle.look.knobTravel = std::max(0.0f, Width(track) - Width(knob) - 2.0f * kit.toggle.knobInset);
  constexpr float kPill = 1.0e4f;  // capped at half the height: a pill at any size
  // Picks the colour from the toggle's present state, so a switch that is already on does not
  // start out in the off colour.
  Shape(track, toggle.isOn() ? kit.toggle.on : kit.toggle.off, kPill);
  Shape(knob, kit.toggle.knob, kPill);
  knob.look.shadow = Shadow(-2.0f, 4.0f, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
}

void ApplyBar(Image& track, Image& fill, const UIKitData& kit) {
  Shape(track, kit.bar.track, kit.bar.cornerRadius, kit.bar.borderWidth, kit.bar.border);
  Shape(fill, kit.bar.fillTop, kit.bar.cornerRadius);
  // Set after Shape, which leaves the fill type alone. The fill amount isn't touched either, so
  // restyling a bar keeps its progress.
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.look.gradient = true;
  fill.look.gradientBottom = kit.bar.fillBottom;
}

void ApplyCounter(Image& chip, Image& icon, const UIKitData& kit) {
  Shape(chip, kit.counter.chip, kit.counter.cornerRadius);
  icon.preserveAspect = true;
}

void ApplyFocusRing(const UIKitData& kit) {
  FocusRingStyle style;
  style.color = kit.focusRing.accent;
  style.edgeColor = kit.focusRing.edge;
  style.gap = kit.focusRing.gap;
  style.width = kit.focusRing.width;
  style.edge = kit.focusRing.edgeWidth;
  UIEventSystem::Get().focus().SetStyle(style);
}

}  // namespace zv::ui_kit
