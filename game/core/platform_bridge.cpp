/*
 * Counts the capture first, then returns the installed grabber's result as it is, or a new texture
 * carrying only name and size.
 */
#include "game/core/platform_bridge.h"

#include "engine/core/input.h"

namespace zv {

TextureRef ScreenCapture::Capture() {
  captures_ += 1;
  if (grabber_) return grabber_();
  auto picture = std::make_shared<Texture>();
  picture->name = "screenshot";
  picture->width = Screen::width();
  picture->height = Screen::height();
  return picture;
}

}  // namespace zv
