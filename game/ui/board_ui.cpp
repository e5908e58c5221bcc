// The end-of-run board, which is the pause board too.
#include "game/ui/screen_builders.h"

#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/ui_builder.h"

namespace zv::screen_ui {

using namespace ui_builder;

void BuildBoard(Transform* canvas, GameStopUIManager& board, GameUI& out) {
  UIRect* panel = AddPanel(ui_names::kBoard, canvas, kPanelColor, kBelowScreen, kPanelSlideSeconds);
  board.levelStatusText =
      AddText(Element("LevelStatusText", &panel->transform(), {460, 70}, {0, 260}), "Game Over",
              44.0f, true);
  UIRect* share = Element("ShareImage", &panel->transform(), {270, 240}, {0, 60});
  board.shareImage = AddImage(share, glm::vec4(1.0f));
  board.shareImage->raycastTarget = false;
  share->gameObject()->SetActive(false);
  Button* play = AddButton("PlayButton", &panel->transform(), "", kCounterSize, {0, -150});
  board.playButtonImage = play->gameObject()->GetComponent<Image>();
  play->onClick.AddListener([] {
    if (GameStopUIManager* b = GameStopUIManager::instance()) b->OnClickPlayButton();
  });
  board.playButton = play;
  Button* doubling = AddButton("DoubleButton", &panel->transform(), "x2", kCounterSize, {0, -270});
  doubling->onClick.AddListener([] {
    if (GameStopUIManager* b = GameStopUIManager::instance()) b->OnClickDoubleButton();
  });
  board.rewardVideoButton = doubling;
  board.board = panel->gameObject();
  out.board = panel->gameObject();
}

}  // namespace zv::screen_ui
