/*
 * Ties each setting of the sponsor clip screen to its key in the data file and, for sizes and
 * times, to the range it must keep.
 */
#include "game/ui/sponsor_clip_data.h"

namespace zv {

// A member added to SponsorClipData needs a line here, or it keeps its zero default.
void VisitSceneFields(SceneFields& f, SponsorClipData& d) {
  constexpr double kCanvas = 2000.0;  // past this a size is a typo
  f("videosReady", d.videosReady);
  f("seconds", d.seconds, In(1, 60));
  f("barColor", d.barColor);
  f("topBarHeight", d.topBarHeight, In(0, kCanvas));
  f("bottomBarHeight", d.bottomBarHeight, In(0, kCanvas));
  f("titleSize", d.titleSize, In(8, 200));
  f("countdownSize", d.countdownSize, In(8, 200));
  f("hintSize", d.hintSize, In(8, 200));
  f("closeBox", d.closeBox, In(44, kCanvas));
  f("closeCaptionSize", d.closeCaptionSize, In(8, 200));
  f("closeMargin", d.closeMargin, In(0, kCanvas));
  f("progressBox", d.progressBox, In(1, kCanvas));
  f("countdownColor", d.countdownColor);
}

}  // namespace zv
