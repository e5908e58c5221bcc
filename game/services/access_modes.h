// The accessibility settings as the rest of the game reads them. Every setting lives in the
// settings record (GameDataManager.settingData) and is read at each use, so a switch on the
// settings screen applies at once and the stored value applies from launch:
// - reduced motion: no full-screen flash (the win cover), calmer galaxy title cards;
// - large text: every canvas draws its texts larger (SetTextScale);
// - colour-blind mode: the level's looks (game/level/color_blind_look.h);
// - one-switch scan: the focus ring steps by itself (game/ui/switch_scanner.h).
// None of them changes the play: the same presses give the same level, run and score.
#pragma once

namespace zv {

class Scene;

namespace access_modes {

// The stored settings; false without a data manager.
bool ReducedMotionOn();
bool ScanModeOn();

// Sets the text size of every canvas of `scene` (1 normal).
void SetTextScale(Scene& scene, float scale);

}  // namespace access_modes
}  // namespace zv
