// OffscreenRenderer: draws frames of the current engine's scene with SDL's software renderer
// into a memory surface — no window, no display (safe with SDL_VIDEODRIVER=dummy) — and hands
// them back as RGBA pictures. `zorvane render`, the image tests and the drawing benchmark use it.
//
// The size is fixed at construction; set the engine's Screen to the same size before the scene
// is built and run, so the camera and the canvases lay out for it. The drawer (and its cached
// textures) lives as long as this object: drawing many frames pays for each picture once.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/overlay_drawer.h"
#include "platform/sdl/rgba_image.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace zv {

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False when the surface or renderer could not be made; error() says why.
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  FrameDrawer& drawer() { return *drawer_; }

  // Clears to black and draws the scene as it stands now (no frame is run).
  void Draw();
  // The last drawn frame as an opaque RGBA picture.
  RgbaImage Pixels() const;
  // Draw() then Pixels().
  RgbaImage DrawFrame();
  // Draw(), the designers' overlay over it (overlay_drawer.h, through the main camera), then
  // Pixels().
  RgbaImage DrawFrameWithOverlay(const LevelOverlay& overlay);

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
  std::unique_ptr<OverlayDrawer> overlay_;
  std::string error_;
};

// Draws the current scene once at width x height and writes it as a PNG; false with `*error`.
bool RenderSceneToPng(int width, int height, const std::filesystem::path& file, std::string* error);

}  // namespace zv
