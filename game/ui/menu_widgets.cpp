/*
 * Builds a round entry as a holder with the button and its caption side by side in it, and
 * computes the centres of a row's entries.
 */
#include "game/ui/menu_widgets.h"

#include "game/ui/kit_widgets.h"
#include "game/ui/ui_builder.h"

namespace zv::menu_widgets {

Button* RoundEntry(const UIKitData& kit, const char* name, Transform* parent,
                   const std::string& icon, const std::string& caption, glm::vec2 at,
                   const MenuEntryRow& row) {
  // The holder takes no presses of its own: it only keeps the two together.
  const std::string holderName = std::string(name) + "Entry";
  // The holder is as large as the button, which sits at its origin, so the caption's position
  // counts from the button's centre.
  UIRect* holder = ui_builder::Element(holderName.c_str(), parent, glm::vec2(row.diameter), at);
  Transform* h = &holder->transform();
  Button* button = kit_widgets::KitButton(kit, kit.iconButton, name, h, glm::vec2(row.diameter),
                                          {0.0f, 0.0f}, std::string(), icon);
  Text* text = kit_widgets::Caption(kit, h, "Caption", caption, row.captionSize, row.caption.size,
                                    row.caption.at);
  text->raycastTarget = false;
  return button;
}

glm::vec2 EntryAt(const MenuEntryRow& row, int i, int count) {
  // The first centre lies half the row's span left of zero: four entries 80 apart sit at -120,
  // -40, 40 and 120, and a single one at 0.
  const float first = -row.spacing * static_cast<float>(count - 1) * 0.5f;
  return {first + row.spacing * static_cast<float>(i), row.y};
}

}  // namespace zv::menu_widgets
