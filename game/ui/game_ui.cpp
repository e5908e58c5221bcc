#include "game/ui/game_ui.h"

#include "engine/ui/canvas.h"
#include "game/ui/screen_builders.h"
#include "game/ui/sponsor_clip_ui.h"

namespace zv {

GameUI BuildGameUI(Scene& scene, UIManager& hud, GameStopUIManager& board,
                   MainMenuUIManager& menu) {
  GameUI out;
  out.canvas = Canvas::Create(scene, "Canvas");
  Transform* root = &out.canvas->gameObject()->transform();
  screen_ui::BuildHud(root, hud, out);
  screen_ui::BuildReviveControls(root, hud, out);
  screen_ui::BuildMainMenu(root, menu, out);
  screen_ui::BuildBoard(root, board, out);
  screen_ui::BuildNotiDots(root, &out.mainMenu->transform(), hud);
  screen_ui::BuildStartUpHint(root, hud);
  screen_ui::BuildSaveFailureBanner(root);
  BuildSponsorClipUI(scene, *out.canvas);
  return out;
}

}  // namespace zv
