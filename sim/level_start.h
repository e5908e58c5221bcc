// StartLevelAsPlayer: starts a level of a freshly built game scene the way a player starts it —
// the bot presses the main menu's play control once the menu has come in, then the menu is left
// to slide away — running the headless backend's frames meanwhile. `zorvane render` and the
// designers' view start their levels so, and so show a level exactly as a player first sees it.
//
// Call it after the scene's first frame (the records are loaded); it sets the level and the
// tutorial switch itself. Returns the frames run, or -1 when the level did not start within
// kMaxSettleFrames.
#pragma once

#include <cstdint>

namespace zv {

class Bot;
class HeadlessBackend;
struct GameScene;

inline constexpr int kMaxSettleFrames = 240;

int StartLevelAsPlayer(GameScene& scene, HeadlessBackend& backend, Bot& bot, std::int32_t level);

}  // namespace zv
