/*
 * Ties each key of the board's scene data to the member it fills and, for numbers, to the range
 * allowed. The visitor for BoardSceneData names three sections, each of a type with its own
 * overload here, and the layout section leads on to the one for BoardBox. A member without a line
 * here is never visited, so a new field needs one.
 */
#include "game/ui/board_scene_data.h"

namespace zv {

namespace {
constexpr double kCanvas = 4000.0;  // anything beyond is a typo, not a layout
}  // namespace

// Positions are signed because they are offsets from the board's centre; sizes start at 1, so no
// box can be empty or inverted.
void VisitSceneFields(SceneFields& f, BoardBox& b) {
  f("at", b.at, In(-kCanvas, kCanvas));
  f("size", b.size, In(1, kCanvas));
}

void VisitSceneFields(SceneFields& f, BoardTiming& t) {
  f("transferSeconds", t.transferSeconds, In(0.05, 10));
  f("iconFlySeconds", t.iconFlySeconds, In(0.01, 5));
  f("counterPulseSeconds", t.counterPulseSeconds, In(0.01, 5));
  f("levelPulseSeconds", t.levelPulseSeconds, In(0.01, 5));
  f("infoPulseSeconds", t.infoPulseSeconds, In(0.05, 10));
  f("upIconPulseSeconds", t.upIconPulseSeconds, In(0.05, 10));
  f("toastSeconds", t.toastSeconds, In(0.1, 20));
}

void VisitSceneFields(SceneFields& f, BoardLook& l) {
  f("veil", l.veil);
  f("accent", l.accent);
  f("upIcon", l.upIcon);
  f("titleSize", l.titleSize, In(6, 200));
  f("levelSize", l.levelSize, In(6, 200));
  f("textSize", l.textSize, In(6, 200));
  f("captionSize", l.captionSize, In(6, 200));
  f("smallSize", l.smallSize, In(6, 200));
}

void VisitSceneFields(SceneFields& f, BoardLayout& l) {
  f("card", l.card);
  f("levelStatus", l.levelStatus);
  f("lossCause", l.lossCause);
  f("galaxyName", l.galaxyName);
  f("infoButton", l.infoButton);
  f("playerLevel", l.playerLevel);
  f("xpBar", l.xpBar);
  f("fillPercentage", l.fillPercentage);
  f("stability", l.stability);
  f("fuel", l.fuel);
  f("boost", l.boost);
  f("totalCoin", l.totalCoin);
  f("shareImage", l.shareImage);
  f("shareBadge", l.shareBadge);
  f("toast", l.toast);
  f("rewardVideoButton", l.rewardVideoButton);
  f("playButton", l.playButton);
  f("codeRow", l.codeRow);
  f("codeCopy", l.codeCopy);
  f("upIcon", l.upIcon);
  f("upIconSpacing", l.upIconSpacing, In(0, kCanvas));
  // Zero gives no icons. With 4 icons and a spacing of 40, BuildBoard places them at -20, +20, -60
  // and +60 from the upIcon position.
  f("upIconCount", l.upIconCount, In(0, 8));
  // A thumb needs 44 px on the 540 x 960 canvas.
  for (const BoardBox* b :
       {&l.infoButton, &l.shareBadge, &l.rewardVideoButton, &l.playButton, &l.codeCopy}) {
    // Must follow the visits above, which fill the sizes compared here. Both sides count: 60 x 40
    // fails, 44 x 44 passes.
    f.Check(b->size.x >= 44.0f && b->size.y >= 44.0f, "layout", "controls must be 44 px or more");
  }
}

void VisitSceneFields(SceneFields& f, BoardSceneData& d) {
  f("timing", d.timing);
  f("look", d.look);
  f("layout", d.layout);
}

}  // namespace zv
