// The sponsor clip's screen: its own canvas "SponsorClipCanvas" over the game's (inactive until
// a clip plays) with a band at the top (the title, the countdown and the close control) and one
// at the bottom (a hint and the progress bar); between them the platform draws the clip world.
// Built with the rest of the game canvas by BuildGameUI; its layout and timing are scene data
// (assets/data/sponsor_clip.json, sponsor_clip_data.h).
//
//   "SponsorClipCanvas"
//     "View"         the space between the bands, where the clip world is drawn
//     "TopBar"       "Icon" (video), "Title", "Countdown", "CloseButton" (its "Icon", "Label")
//     "BottomBar"    "Hint", "Progress" (the kit's bar, with its "Fill")
//   "SponsorClipUIManager"   the screen's manager, on its own object
#pragma once

#include "engine/core/scene.h"

namespace zv {

class Canvas;

namespace ui_names {
inline constexpr const char* kSponsorClipCanvas = "SponsorClipCanvas";
inline constexpr const char* kSponsorClipClose = "SponsorClipCanvas/TopBar/CloseButton";
}  // namespace ui_names

// Builds the clip screen in `scene` over `gameCanvas` (which it hides while a clip plays).
void BuildSponsorClipUI(Scene& scene, Canvas& gameCanvas);

}  // namespace zv
