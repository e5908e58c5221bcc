/*
 * Builds each widget as a small tree of UI objects: Element makes a rectangle under the parent,
 * components go onto its game object, and a ui_kit Apply call styles them from the kit. Tab is the
 * exception and fills in its face and state looks itself. Buttons, counters and tabs reuse
 * Caption, and the first two also Icon. Child positions are measured from the widget's centre, so
 * its left edge lies at minus half its width.
 */
#include "game/ui/kit_widgets.h"

#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"

namespace zv::kit_widgets {

using ui_builder::Element;

Text* Caption(const UIKitData& kit, Transform* parent, const char* name, const std::string& text,
              float size, glm::vec2 box, glm::vec2 at, TextAlignment align) {
  Text* t = ui_builder::AddText(Element(name, parent, box, at), text, size, true, align);
  ui_kit::ApplyCaption(*t, kit);
  return t;
}

// The object is always called "Icon", whichever picture it shows.
Image* Icon(Transform* parent, const std::string& icon, float size, glm::vec2 at) {
  Image* image = Element("Icon", parent, {size, size}, at)->gameObject()->AddComponent<Image>();
  image->sprite = "UI/Icons/" + icon;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

Button* KitButton(const UIKitData& kit, const UIKitButtonData& kind, const char* name,
                  Transform* parent, glm::vec2 size, glm::vec2 at, const std::string& caption,
                  const std::string& icon) {
  // With neither icon nor caption the result is just the styled face. Worked example with both, at
  // 200 x 80: the icon is 40 wide and centred at -56, so it spans -76 to -36. The caption gets 200
  // - 64 - 16 = 120, centred at 32, and spans -28 to 92, which leaves 8 pixels to the icon and 8
  // to the right edge.
  UIRect* r = Element(name, parent, size, at);
  Image* face = r->gameObject()->AddComponent<Image>();
  auto* button = r->gameObject()->AddComponent<Button>();
  ui_kit::ApplyButton(*button, *face, kind);
  const bool both = !icon.empty() && !caption.empty();
  if (!icon.empty()) {
    // An icon alone fills a little over half the button; beside a caption, half its height.
    const float s = both ? size.y * 0.5f : size.y * 0.55f;
    Icon(&r->transform(), icon, s, {both ? -size.x * 0.5f + size.y * 0.55f : 0.0f, 0.0f});
  }
  if (!caption.empty()) {
    // Beside an icon the caption takes the room right of it.
    const float iconRoom = both ? size.y * 0.8f : 0.0f;
    Caption(kit, &r->transform(), "Label", caption, size.y * 0.42f,
            {size.x - iconRoom - 16.0f, size.y}, {iconRoom * 0.5f, 0.0f});
  }
  return button;
}

Text* Counter(const UIKitData& kit, const char* name, Transform* parent, const std::string& icon,
              glm::vec2 size, glm::vec2 at) {
  UIRect* r = Element(name, parent, size, at);
  Image* chip = r->gameObject()->AddComponent<Image>();
  chip->raycastTarget = false;
  // For a 160 x 50 chip with a 30 pixel icon, the icon's centre is at -80 + 30 = -50. The text
  // starts at -50 + 15 + 8 = -27 and is 80 + 27 - 8 = 99 wide, ending 8 short of the right edge.
  // The chip must be wider than 0.6 of its height plus half the icon plus 16, or no room is left
  // for the number.
  const float iconX = -size.x * 0.5f + size.y * 0.6f;
  Image* picture = Icon(&r->transform(), icon, kit.counter.iconSize, {iconX, 0.0f});
  ui_kit::ApplyCounter(*chip, *picture, kit);
  const float textLeft = iconX + kit.counter.iconSize * 0.5f + 8.0f;
  const float textWidth = size.x * 0.5f - textLeft - 8.0f;
  return Caption(kit, &r->transform(), "Value", "0", size.y * 0.54f, {textWidth, size.y},
                 {textLeft + textWidth * 0.5f, 0.0f}, TextAlignment::MiddleLeft);
}

Toggle* Switch(const UIKitData& kit, const char* name, Transform* parent, glm::vec2 size,
               glm::vec2 at, bool on) {
  UIRect* track = Element(name, parent, size, at);
  const float knobSize = size.y - 2.0f * kit.toggle.knobInset;
  // Placed at the left end whatever `on` says. For a 100 x 40 track and an inset of 4 the knob is
  // 32 wide, centred at -30, with its left edge 4 inside the track's.
  UIRect* knob = Element("Knob", &track->transform(), {knobSize, knobSize},
                         {-(size.x - knobSize) * 0.5f + kit.toggle.knobInset, 0.0f});
  auto* toggle = track->gameObject()->AddComponent<Toggle>();
  // Sets the starting state without telling listeners, and before ApplySwitch receives the toggle.
  toggle->SetIsOnWithoutNotify(on);
  ui_kit::ApplySwitch(*toggle, *track->gameObject()->AddComponent<Image>(),
                      *knob->gameObject()->AddComponent<Image>(), kit);
  return toggle;
}

Image* Bar(const UIKitData& kit, const char* name, Transform* parent, glm::vec2 size,
           glm::vec2 at) {
  UIRect* track = Element(name, parent, size, at);
  // Keeps the fill 3 pixels clear of the border on every side: with a border of 2, a 200 x 20
  // track gets a 190 x 10 fill.
  const float inset = kit.bar.borderWidth + 3.0f;
  UIRect* fill = Element("Fill", &track->transform(), size - glm::vec2(2.0f * inset), {0, 0});
  Image* trackImage = track->gameObject()->AddComponent<Image>();
  trackImage->raycastTarget = false;
  Image* fillImage = fill->gameObject()->AddComponent<Image>();
  fillImage->raycastTarget = false;
  ui_kit::ApplyBar(*trackImage, *fillImage, kit);
  return fillImage;
}

Image* Panel(const UIKitData& kit, UIRect* r) {
  Image* image = r->gameObject()->GetComponent<Image>();
  // A rectangle that already has an Image keeps it and is restyled, so calling this again adds no
  // second one.
  if (!image) image = r->gameObject()->AddComponent<Image>();
  ui_kit::ApplyPanel(*image, kit);
  return image;
}

namespace {
// Takes over only the state's three colours; the other fields of the look keep their defaults.
StateLook TabLook(const UIKitStateData& s) {
  StateLook look;
  look.color = s.top;
  look.gradientBottom = s.bottom;
  look.borderColor = s.border;
  return look;
}
}  // namespace

Toggle* Tab(const UIKitData& kit, const char* name, Transform* parent, glm::vec2 size, glm::vec2 at,
            const std::string& label, float textSize, ToggleGroup* group, bool on) {
  UIRect* r = Element(name, parent, size, at);
  Image* face = r->gameObject()->AddComponent<Image>();
  // The shape comes from the secondary button in both states. Only the colours change: the
  // secondary button's while on, the icon button's while off.
  face->look.cornerRadius = kit.secondaryButton.cornerRadius;
  face->look.borderWidth = kit.secondaryButton.borderWidth;
  face->look.gradient = true;
  face->look.highlight = kit.secondaryButton.highlight;
  auto* toggle = r->gameObject()->AddComponent<Toggle>();
  toggle->look.enabled = true;
  toggle->look.on = TabLook(kit.secondaryButton.normal);
  toggle->look.off = TabLook(kit.iconButton.normal);
  // Joined before the starting state is set, so the toggle already knows its group by then.
  toggle->group = group;
  toggle->SetIsOnWithoutNotify(on);
  Caption(kit, &r->transform(), "Label", label, textSize, size - glm::vec2(16.0f), {0.0f, 0.0f});
  return toggle;
}

}  // namespace zv::kit_widgets
