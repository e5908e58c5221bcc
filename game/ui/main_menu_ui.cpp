// The main menu panel: the title and the play control.
#include "game/ui/screen_builders.h"

#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/ui_builder.h"

namespace zv::screen_ui {

using namespace ui_builder;

void BuildMainMenu(Transform* canvas, MainMenuUIManager& menu, GameUI& out) {
  UIRect* panel =
      AddPanel(ui_names::kMainMenu, canvas, kPanelColor, kAboveScreen, kPanelSlideSeconds);
  AddText(Element("Title", &panel->transform(), {480, 90}, {0, 220}), "ZORVANE", 56.0f, true);
  Button* play = AddButton("PlayButton", &panel->transform(), "Play", kCounterSize, {0, -60});
  play->onClick.AddListener([] {
    if (MainMenuUIManager* m = MainMenuUIManager::instance()) m->OnClickPlayButton();
  });
  menu.menu = panel->gameObject();
  menu.playButton = play;
  out.mainMenu = panel->gameObject();
}

}  // namespace zv::screen_ui
