// The settings screen's UI model objects, wired to the SettingUIManager:
//   "Canvas"
//     "SettingPanel"   the panel (a Move ElementAnimation from the right; open at its local
//                      origin, blocking presses only while on screen)
//       "Card" (the kit's panel), "Title", "CloseButton",
//       "SoundRow", "MusicRow", "VibrationRow" (an icon, a caption and the switch "Toggle"),
//       "GamesCaption", "PromoGameA/B/CButtonEntry" (round button and its caption),
//       "LinksCaption", "FaceBookButtonEntry", "WeiboButtonEntry", "EmailButtonEntry",
//       "RateButtonEntry"
//
// Call after BuildGameUI and the other screens that open over the menu, so the panel lies on
// top of the main menu and the board.
#pragma once

#include "engine/core/scene.h"
#include "game/ui/menu_settings.h"
#include "game/ui/menus_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {

class SettingUIManager;
struct GameUI;

namespace ui_names {
inline constexpr const char* kSettingPanel = "SettingPanel";
}  // namespace ui_names

// Builds the panel as `layout` places it, in the looks of `kit`, with the links of `settings`
// (an empty one hides its control), and sets the manager's element fields. The switches start
// on: the stored settings reach them at the manager's first start. Returns the panel.
GameObject* BuildSettingUI(const GameUI& ui, SettingUIManager& setting,
                           const MenusLayout::Settings& layout, const MenuSettings& settings,
                           const UIKitData& kit);

}  // namespace zv
