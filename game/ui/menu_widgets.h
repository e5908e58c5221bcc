// The widgets the main menu and the settings screen share: a round icon entry of the kit with
// its short caption below it, and a row of them.
//
// Units: canvas pixels of the reference canvas, positions from the parent's centre (y up). The
// caption lies beside the button (under `parent`, named "<name>Caption"), not on it: it is read,
// the round button is what a thumb presses. Objects belong to the parent's scene.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/menus_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv::menu_widgets {

// A round icon button `name` of the row's diameter centred at `at`, and its caption.
// EntryOf(button) is its holder.
Button* RoundEntry(const UIKitData& kit, const char* name, Transform* parent,
                   const std::string& icon, const std::string& caption, glm::vec2 at,
                   const MenuEntryRow& row);

// The holder of a RoundEntry's button (the button's parent).
inline GameObject* EntryOf(Button& button) {
  Transform* parent = button.transform().parent();
  return parent ? parent->gameObject() : button.gameObject();
}

// The centre of entry `i` of `count` on `row`, centred at x = 0.
glm::vec2 EntryAt(const MenuEntryRow& row, int i, int count);

}  // namespace zv::menu_widgets
