#include "game/ui/game_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_access.h"
#include "game/ui/screen_builders.h"
#include "game/ui/sponsor_clip_ui.h"
#include "game/ui/ui_kit.h"

namespace zv {

GameUI BuildGameUI(Scene& scene, UIManager& hud, GameStopUIManager& board,
                   MainMenuUIManager& menu) {
  GameUI out;
  out.canvas = Canvas::Create(scene, "Canvas");
  ui_kit::ApplyFocusRing(LoadUIKitData());
  Transform* root = &out.canvas->gameObject()->transform();
  screen_ui::BuildHud(root, hud, out);
  screen_ui::BuildReviveControls(root, hud, out);
  screen_ui::BuildBoard(root, board, out);
  // Over the board: the board brings the menu in with it, and the menu's entries must be seen
  // and pressed there.
  screen_ui::BuildMainMenu(root, menu, out);
  screen_ui::BuildNotiDots(root, menu, hud);
  screen_ui::BuildStartUpHint(root, hud);
  screen_ui::BuildSaveFailureBanner(root);
  BuildSponsorClipUI(scene, *out.canvas);
  return out;
}

std::optional<glm::vec2> PlayAreaPressPoint() {
  GameObject* touch = UI::Find(ui_names::kPlayTouchButton);
  if (!touch || !UI::IsOnScreen(*touch) || !UI::IsPressable(*touch)) return std::nullopt;
  return UI::ScreenCenter(*touch);
}

}  // namespace zv
