// The size a text takes when drawn with the game's font, for checks that texts fit their
// controls (tests, tools) without including SDL.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace zv::sdl {

// Pixels `text` covers at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line per line
// break). (0, 0) when the font is not installed or the text is empty.
glm::ivec2 TextSize(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0);

}  // namespace zv::sdl
