// Where the game's fonts are: the DejaVu files of fonts-dejavu-core, in the standard fontconfig
// folder (/usr/share/fonts/truetype/dejavu/) or another usual place; ZORVANE_FONT_DIR, when
// set, is looked in first. No SDL here, so tools and tests can ask cheaply.
#pragma once

#include <filesystem>
#include <optional>

namespace zv::sdl {

// DejaVu Sans (or DejaVu Sans Bold), or nullopt when it is not installed.
std::optional<std::filesystem::path> FindFontFile(bool bold);

}  // namespace zv::sdl
