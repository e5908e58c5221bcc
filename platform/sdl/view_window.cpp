/*
 * Opens an SDL window with a renderer and runs the frame loop that lets a ViewSource drive what is
 * shown. Open must succeed before Run, which returns 0 frames when there is no renderer. In each
 * frame, key presses and then the clock reach the source first, so a scene built in response is
 * drawn in that same frame. Scene, overlay and legend are painted in that order, and a requested
 * shot is read back with all three in it.
 */
#include "platform/sdl/view_window.h"

#include <SDL.h>

#include "engine/render/camera.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/overlay_drawer.h"
#include "platform/sdl/sdl_window.h"

namespace zv {

struct ViewWindow::Sdl {
  bool started = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
  std::unique_ptr<FrameDrawer> drawer;
  std::unique_ptr<OverlayDrawer> overlay;

  // Copes with a window that opened only halfway, since each handle is tested. The renderer goes
  // before the window it draws into, and the video subsystem last.
  ~Sdl() {
    drawer.reset();  // their textures belong to the renderer
    overlay.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

ViewWindow::ViewWindow(ViewWindowOptions options)
    : sdl_(std::make_unique<Sdl>()), options_(std::move(options)) {}

ViewWindow::~ViewWindow() = default;

bool ViewWindow::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // Set before the later steps can fail, so the destructor balances the successful init on every
  // early return.
  sdl_->started = true;
  if (!HasDisplayToDrawOn("`zorvane render --overlays` draws pictures without one", error)) {
    return false;
  }
  sdl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options_.width, options_.height, 0);
  if (!sdl_->window) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  if (!options_.software) {
    sdl_->renderer =
        SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  // Reached with no renderer either because software was asked for or because the accelerated one
  // could not be made.
  if (!sdl_->renderer) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_->renderer) {
    if (error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  // Asking for vsync does not guarantee it, so the loop trusts what the renderer reports.
  sdl_->vsync = SDL_GetRendererInfo(sdl_->renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  sdl_->overlay = std::make_unique<OverlayDrawer>(sdl_->renderer);
  return true;
}

long ViewWindow::Run(ViewSource& source) {
  if (!sdl_->renderer) return 0;
  const int w = options_.width, h = options_.height;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 opened = SDL_GetPerformanceCounter();
  // Differs from a source's first generation as long as that isn't -1, so the first frame makes
  // the drawer.
  int generation = -1;
  long frames = 0;
  bool quit = false;
  while (!quit) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_KEYDOWN) source.OnKey(SDL_GetKeyName(e.key.keysym.sym));
    }
    source.OnFrame(static_cast<double>(frameStart - opened) / static_cast<double>(frequency));
    // Leaves before drawing, so this frame isn't counted; a window close still finishes and counts
    // its frame.
    if (source.QuitRequested()) break;
    // A new scene: the drawer's caches (skies, textures) belong to the old one.
    if (source.Generation() != generation) {
      sdl_->drawer = std::make_unique<FrameDrawer>(sdl_->renderer);
      generation = source.Generation();
    }
    SDL_SetRenderDrawBlendMode(sdl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl_->renderer);
    sdl_->drawer->Draw(w, h);
    sdl_->overlay->Draw(source.Overlay(), Camera::main(), w, h);
    sdl_->overlay->DrawLegend(source.Legend(), w, h);
    if (source.WantsShot()) {
      RgbaImage picture(w, h);
      if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                               picture.pixels.data(), w * 4) == 0) {
        // Every fourth byte is alpha; forcing it to 255 makes the shot opaque whatever blending
        // left there.
        for (int i = 0; i < w * h; ++i) picture.pixels[static_cast<size_t>(i) * 4 + 3] = 255;
        source.Shot(picture);
      } else {
        source.Shot(RgbaImage());  // the source reports that it could not be read
      }
    }
    SDL_RenderPresent(sdl_->renderer);
    frames += 1;
    if (options_.maxFrames > 0 && frames >= options_.maxFrames) break;
    if (!sdl_->vsync) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(frequency);
      // The cast drops fractions: after 10 ms of work, 6.67 ms remain and the delay is 6 ms.
      if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
  }
  return frames;
}

}  // namespace zv
