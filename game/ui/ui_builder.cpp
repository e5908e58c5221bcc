/*
 * Creates UI elements under a parent and puts their components on them, returning a pointer the
 * caller can go on styling. Buttons and panels are composed from the smaller helpers: Element
 * makes and places the rectangle, then AddImage and AddText fill it.
 */
#include "game/ui/ui_builder.h"

#include "engine/tween/element_animation.h"

namespace zv::ui_builder {

UIRect* Element(const char* name, Transform* parent, glm::vec2 size, glm::vec2 at) {
  UIRect* r = CreateUIElement(name, parent, size);
  r->SetAnchoredPosition(at);
  return r;
}

Text* AddText(UIRect* r, const std::string& text, float size, bool bold, TextAlignment alignment) {
  Text* t = r->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = kTextColor;
  t->alignment = alignment;
  return t;
}

Image* AddImage(UIRect* r, const glm::vec4& color, const std::string& sprite) {
  Image* image = r->gameObject()->AddComponent<Image>();
  image->color = color;
  image->sprite = sprite;
  return image;
}

Button* AddButton(const char* name, Transform* parent, const std::string& caption,
                  float captionSize, glm::vec2 at, glm::vec2 size) {
  UIRect* r = Element(name, parent, size, at);
  AddImage(r, kButtonColor);
  Button* b = r->gameObject()->AddComponent<Button>();
  // The label is a child of its own, centred on the button and equally large; code that restyles
  // the caption finds it by the name "Label".
  AddText(Element("Label", &r->transform(), size), caption, captionSize, true);
  return b;
}

UIRect* AddPanel(const char* name, Transform* parent, const glm::vec4& color, const glm::vec3& rest,
                 float seconds, Ease ease) {
  UIRect* r = Element(name, parent, kScreen);
  r->Stretch();
  AddImage(r, color);
  ElementAnimation::AddMove(*r->gameObject(), rest, seconds, ease);
  // Starts the panel at the same point the move animation rests at, so it is off screen before
  // anything has played.
  r->transform().SetLocalPosition(rest);
  return r;
}

UIRect* AddPanel(const char* name, Transform* parent, const glm::vec4& color, const glm::vec3& rest,
                 const UIKitData& kit) {
  return AddPanel(name, parent, color, rest, kit.panelSlideDuration, kit.panelSlideEase);
}

}  // namespace zv::ui_builder
