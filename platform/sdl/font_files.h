// Where the game's fonts are: DejaVu Sans and DejaVu Sans Bold, first in ZORVANE_FONT_DIR when
// set, then the game's own copies in the assets' Fonts folder (cut to the characters the game
// prints: scripts/subset-fonts), then the whole files of fonts-dejavu-core in the standard
// fontconfig folder (/usr/share/fonts/truetype/dejavu/) or another usual place. No SDL here,
// so tools and tests can ask cheaply.
#pragma once

#include <filesystem>
#include <optional>

namespace zv::sdl {

// DejaVu Sans (or DejaVu Sans Bold), or nullopt when it is not installed.
std::optional<std::filesystem::path> FindFontFile(bool bold);

}  // namespace zv::sdl
