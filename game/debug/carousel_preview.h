// BuildCarouselPreview: a developer's stand-in for the character screen, to look at and drive
// the ship and colour carousels before that screen exists around them: a full-screen 540 x 960
// panel, open at once and drawn over every other screen, with a title where the screen's
// header goes and the carousels (carousel_ui.h) in the 540 x 370 area the character screen
// gives them (the layout's `area`, centred at (0, +215) of the panel). Both controllers are set up
// on their items in use, as the screen's move-in does.
//
// Opened by the script command `preview carousels` (sim/script_parser.h); the game and the sim
// never build it. Returns the panel ("CarouselPreview"), or null without a canvas.
#pragma once

#include "engine/core/game_object.h"
#include "game/ui/game_ui.h"

namespace zv {

GameObject* BuildCarouselPreview(const GameUI& ui);

}  // namespace zv
