// TextRenderer::FitSize against what Render then draws: at the fitted size the wrapped picture
// is no wider and no taller than the box, also where a line is exactly as wide as the box (the
// wrapping renderer counts the space after a line's last word).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "platform/sdl/text_renderer.h"
#include "tests/support/env_guard.h"

namespace zv::test {
namespace {

TEST(TextFit, TheFittedTextIsDrawnInsideItsBoxAtEveryWidthAroundALineBreak) {
  if (!sdl::FindFontFile(true)) GTEST_SKIP() << "DejaVu Sans is not installed";
  const EnvGuard videoDriver{"SDL_VIDEODRIVER", "dummy"};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    sdl::TextRenderer text(renderer);
    ASSERT_TRUE(text.available());
    const std::string caption = "Vom letzten Planeten weiterfliegen?";
    // Two lines of 34 px bold are 80 px tall; "Vom letzten Planeten" is 412 px wide at that size.
    for (const float height : {80.0f, 110.0f}) {
      for (float width = 400.0f; width <= 430.0f; width += 1.0f) {
        const float size = text.FitSize(caption, 34.0f, true, width, height);
        const sdl::TextRenderer::Rendered r =
            text.Render(caption, size, true, width, TextAlignment::MiddleCenter);
        ASSERT_TRUE(r.texture);
        EXPECT_LE(static_cast<float>(r.height) * r.scale, height + 0.5f)
            << width << " x " << height << " at " << size << " px";
        EXPECT_LE(static_cast<float>(r.width) * r.scale, width + 0.5f)
            << width << " x " << height << " at " << size << " px";
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace zv::test
