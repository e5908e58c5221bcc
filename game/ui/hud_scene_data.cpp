/*
 * Binds the HUD layout's keys to the fields of HudSceneData, most numbers with the range they must
 * lie in; the places share one visitor, so the same limits hold for each of them.
 */
#include "game/ui/hud_scene_data.h"

namespace zv {

namespace {
constexpr double kFar = 4000.0;  // canvas pixels: well past any screen
}  // namespace

void VisitSceneFields(SceneFields& f, HudPlace& p) {
  f("anchor", p.anchor, In(0, 1));
  // Signed, because the offset starts at the anchor: an element anchored to the top edge (y = 1)
  // needs a negative y to lie on screen.
  f("at", p.at, In(-kFar, kFar));
  f("size", p.size, In(1, kFar));
}

void VisitSceneFields(SceneFields& f, HudSceneData& d) {
  f("pause", d.pause);
  f("levelText", d.levelText);
  f("galaxyName", d.galaxyName);
  f("coins", d.coins);
  f("xp", d.xp);
  f("travelMarks", d.travelMarks);
  f("combo", d.combo);
  f("fuelGauge", d.fuelGauge);
  f("tutorial", d.tutorial);
  f("resume", d.resume);
  f("popUp", d.popUp);
  f("headphone", d.headphone);
  f("saveFailure", d.saveFailure);
  f("captionSize", d.captionSize, In(4, 200));
  f("labelSize", d.labelSize, In(4, 200));
  f("counterSize", d.counterSize, In(4, 200));
  f("markSize", d.markSize, In(4, 200));
  // BuildTravelMarks puts mark i at (i - 2) * markSpacing, so 40 gives centres from -80 to 80.
  f("markSpacing", d.markSpacing, In(4, 400));
  f("fuelTextGap", d.fuelTextGap, In(-400, 400));
  f("tallScreenGaugeRaise", d.tallScreenGaugeRaise, In(-kFar, kFar));
  f("headphoneSeconds", d.headphoneSeconds, In(0, 30));
  // Stays above zero as a duration, whereas headphoneSeconds may be 0: it is only the delay before
  // this fade.
  f("headphoneFadeSeconds", d.headphoneFadeSeconds, In(0.01, 10));
  f("comboPulseSeconds", d.comboPulseSeconds, In(0.01, 10));
  f("winFlashSeconds", d.winFlashSeconds, In(0.01, 10));
  // Pressable controls keep a thumb's 44 pixels.
  f.Check(d.pause.size.x >= 44 && d.pause.size.y >= 44, "pause", "smaller than 44 px to press");
  f.Check(d.resume.size.x >= 44 && d.resume.size.y >= 44, "resume", "smaller than 44 px to press");
}

}  // namespace zv
