#include "game/ui/ui_kit.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace zv::ui_kit {
namespace {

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

float Width(const Image& image) {
  const UIRect* r = image.gameObject()->GetComponent<UIRect>();
  return r ? r->size().x : 0.0f;
}

}  // namespace

void ApplyPanel(Image& panel, const UIKitData& kit) {
  panel.sprite.clear();
  panel.color = kit.panel.top;
  panel.look = ImageLook{};
  panel.look.cornerRadius = kit.panel.cornerRadius;
  panel.look.borderWidth = kit.panel.borderWidth;
  panel.look.borderColor = kit.panel.border;
  panel.look.gradient = true;
  panel.look.gradientBottom = kit.panel.bottom;
  panel.look.shadow = Shadow(kit.panel.shadowOffsetY, kit.panel.shadowBlur, kit.panel.shadowColor);
}

void ApplyButton(Button& button, Image& face, const UIKitButtonData& kind) {
  button.look.enabled = true;
  button.look.normal = StateFrom(kind.normal);
  button.look.pressed = StateFrom(kind.pressed);
  button.look.disabled = StateFrom(kind.disabled);
  face.sprite.clear();
  face.color = kind.normal.top;
  face.look = ImageLook{};
  face.look.cornerRadius = kind.cornerRadius;
  face.look.borderWidth = kind.borderWidth;
  face.look.borderColor = kind.normal.border;
  face.look.gradient = true;
  face.look.gradientBottom = kind.normal.bottom;
  face.look.shadow = Shadow(kind.shadowOffsetY, kind.shadowBlur, kind.shadowColor);
}

void ApplySwitch(Toggle& toggle, Image& track, Image& knob, const UIKitData& kit) {
  toggle.look.enabled = true;
  toggle.look.off.color = kit.toggle.off;
  toggle.look.on.color = kit.toggle.on;
  // A flat track: the gradient follows the state's colour.
  toggle.look.off.gradientBottom = kit.toggle.off;
  toggle.look.on.gradientBottom = kit.toggle.on;
  toggle.look.knob = knob.gameObject();
  toggle.look.knobTravel = std::max(0.0f, Width(track) - Width(knob) - 2.0f * kit.toggle.knobInset);
  track.sprite.clear();
  track.color = toggle.isOn() ? kit.toggle.on : kit.toggle.off;
  track.look = ImageLook{};
  track.look.cornerRadius = 1.0e4f;  // a pill at any size
  knob.sprite.clear();
  knob.color = kit.toggle.knob;
  knob.look = ImageLook{};
  knob.look.cornerRadius = 1.0e4f;
  knob.look.shadow = Shadow(-2.0f, 4.0f, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
}

void ApplyBar(Image& track, Image& fill, const UIKitData& kit) {
  track.sprite.clear();
  track.color = kit.bar.track;
  track.look = ImageLook{};
  track.look.cornerRadius = kit.bar.cornerRadius;
  track.look.borderWidth = kit.bar.borderWidth;
  track.look.borderColor = kit.bar.border;
  fill.sprite.clear();
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.color = kit.bar.fillTop;
  fill.look = ImageLook{};
  fill.look.cornerRadius = kit.bar.cornerRadius;
  fill.look.gradient = true;
  fill.look.gradientBottom = kit.bar.fillBottom;
}

void ApplyCounter(Image& chip, Image& icon, const UIKitData& kit) {
  chip.sprite.clear();
  chip.color = kit.counter.chip;
  chip.look = ImageLook{};
  chip.look.cornerRadius = kit.counter.cornerRadius;
  icon.preserveAspect = true;
}

}  // namespace zv::ui_kit
