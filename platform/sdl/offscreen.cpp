/*
 * Renders the current scene into memory and hands it back as an image or a PNG file. The
 * constructor builds surface, renderer and drawer in that order, each resting on the one before,
 * and the destructor undoes it in reverse. Draw paints into the surface and Pixels copies out
 * whatever it holds, so a picture is fresh only after a Draw.
 */
#include "platform/sdl/offscreen.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "platform/sdl/overlay_drawer.h"

namespace zv {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
  // Every failure here leaves surface_ and renderer_ null, which makes Draw do nothing and Pixels
  // return an empty image.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error_ = "the picture size must be between 1x1 and 8192x8192";
    return;
  }
  // A memory surface and SDL's software renderer need no video device at all.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = std::string("cannot make a drawing surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("cannot make the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return;
  }
  drawer_ = std::make_unique<FrameDrawer>(renderer_);
}

OffscreenRenderer::~OffscreenRenderer() {
  drawer_.reset();  // its textures belong to the renderer
  // The overlay drawer was made with the same renderer, so it goes first too.
  overlay_.reset();
  // The software renderer draws into the surface, so it is destroyed before the surface is freed.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Draw() {
  if (!renderer_) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drawer_->Draw(width_, height_);
  // SDL may batch draw commands, and Pixels reads the surface's memory directly, so they must be
  // carried out now.
  SDL_RenderFlush(renderer_);
}

RgbaImage OffscreenRenderer::Pixels() const {
  RgbaImage out;
  if (!surface_) return out;
  out = RgbaImage(width_, height_);
  SDL_LockSurface(surface_);
  for (int y = 0; y < height_; ++y) {
    // Rows are stepped by the surface's pitch, which may exceed width * 4, while the output is
    // packed tightly.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<size_t>(y) * surface_->pitch;
    std::uint8_t* dst = out.pixels.data() + static_cast<size_t>(y) * width_ * 4;
    std::copy(row, row + static_cast<size_t>(width_) * 4, dst);
    // Additive glows leave the surface's alpha as it was; the picture is opaque.
    for (int x = 0; x < width_; ++x) dst[x * 4 + 3] = 255;
  }
  SDL_UnlockSurface(surface_);
  return out;
}

RgbaImage OffscreenRenderer::DrawFrame() {
  Draw();
  return Pixels();
}

RgbaImage OffscreenRenderer::DrawFrameWithOverlay(const LevelOverlay& overlay) {
  Draw();
  if (!renderer_) return Pixels();
  // Made on first use and kept, so plain frames never pay for it.
  if (!overlay_) overlay_ = std::make_unique<OverlayDrawer>(renderer_);
  overlay_->Draw(overlay, Camera::main(), width_, height_);
  // The overlay's commands come after Draw's own flush and need another before the pixels are
  // read.
  SDL_RenderFlush(renderer_);
  return Pixels();
}

bool RenderSceneToPng(int width, int height, const std::filesystem::path& file,
                      std::string* error) {
  OffscreenRenderer r(width, height);
  if (!r.ok()) {
    if (error) *error = r.error();
    return false;
  }
  return WritePng(r.DrawFrame(), file, error);
}

}  // namespace zv
