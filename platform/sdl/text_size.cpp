#include "platform/sdl/text_size.h"

#include "platform/sdl/text_renderer.h"

namespace zv::sdl {

glm::ivec2 TextSize(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
  // The picture the drawer would make: its size is what the text covers on screen.
  const RgbaImage image =
      RenderTextImage(text, pixelSize, bold, wrapWidth, TextAlignment::MiddleLeft);
  return image.empty() ? glm::ivec2(0) : glm::ivec2(image.width, image.height);
}

}  // namespace zv::sdl
