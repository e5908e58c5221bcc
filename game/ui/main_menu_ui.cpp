// The main menu: the game's name over the level waiting behind it, and the play control.
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/screen_builders.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit_data.h"

namespace zv::screen_ui {

using namespace ui_builder;

namespace {

constexpr glm::vec2 kTitleBox{500.0f, 110.0f};
constexpr glm::vec2 kTitleAt{0.0f, 250.0f};
constexpr float kTitleSize = 76.0f;
constexpr glm::vec2 kPlayBox{320.0f, 104.0f};
constexpr glm::vec2 kPlayAt{0.0f, -150.0f};

}  // namespace

void BuildMainMenu(Transform* canvas, MainMenuUIManager& menu, GameUI& out) {
  const UIKitData kit = LoadUIKitData();
  // The menu lies over the level that waits to start: a clear panel, so the sky and the first
  // planets show through, that still takes every press meant for it.
  UIRect* panel = AddPanel(ui_names::kMainMenu, canvas, glm::vec4(0.0f), kAboveScreen, kit);
  Transform* p = &panel->transform();
  kit_widgets::Caption(kit, p, "Title", "ZORVANE", kTitleSize, kTitleBox, kTitleAt);
  Button* play = kit_widgets::KitButton(kit, kit.primaryButton, "PlayButton", p, kPlayBox, kPlayAt,
                                        Localization::Translate("Play"), "play");
  play->defaultFocus = true;  // the keys' focus starts on play
  play->onClick.AddListener([] {
    if (MainMenuUIManager* m = MainMenuUIManager::instance()) m->OnClickPlayButton();
  });
  menu.menu = panel->gameObject();
  menu.playButton = play;
  out.mainMenu = panel->gameObject();
}

}  // namespace zv::screen_ui
