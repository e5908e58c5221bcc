#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/services/application.h"
#include "platform/sdl/imgui_backend.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/server_window_size.h"

namespace zv {
namespace {

constexpr float kGameAspect = 9.0f / 16.0f;

// Read while the program is loaded, before main(): the start that the first frame's time in
// the log is counted from (only the loading of the shared libraries comes before).
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

}  // namespace

struct SdlWindow::Sdl {
  bool started = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_GameController*> pads;
  Letterbox box;
  ImGuiOverlay overlay;  // the debug overlay (F3), drawn over the game's screen
  // Fullscreen made by us (no window manager answered SDL's request): the window, borderless,
  // moved and sized over its display; `windowed` is where it goes back to.
  bool ownFullscreen = false;
  SDL_Rect windowed{};
};

namespace {

// The bounds of the display the window is on (the first display when unknown).
SDL_Rect DisplayBounds(SDL_Window* window) {
  SDL_Rect r{0, 0, 0, 0};
  const int index = SDL_GetWindowDisplayIndex(window);
  SDL_GetDisplayBounds(index >= 0 ? index : 0, &r);
  return r;
}

bool FillsDisplay(SDL_Window* window) {
  const SDL_Rect d = DisplayBounds(window);
  int w = 0, h = 0;
  ServerWindowSize(window, &w, &h);
  return w == d.w && h == d.h;
}

// Waits up to `ms` for the window to fill its display (a window manager resizing it).
bool WaitToFillDisplay(SDL_Window* window, int ms) {
  for (int waited = 0;; waited += 10) {
    SDL_PumpEvents();
    if (FillsDisplay(window)) return true;
    if (waited >= ms) return false;
    SDL_Delay(10);
  }
}

}  // namespace

SdlWindow::SdlWindow(Engine& engine, WindowOptions options)
    : sdl_(std::make_unique<Sdl>()), engine_(engine), options_(std::move(options)) {
  input_.SetPressPoint(options_.pressPoint);
}

SdlWindow::~SdlWindow() {
  // Nothing of ours may draw once the renderer is gone.
  if (auto* phase = engine_.FindExtension<DrawPhase>()) phase->SetDrawer(nullptr);
  drawer_.reset();
  sdl_->overlay.Shutdown();
  // The sound device lives in SDL's audio subsystem: close it before SDL goes; the engine's
  // audio carries on offline.
  if (auto* audio = engine_.FindExtension<AudioSystem>()) audio->CloseDevice();
  for (SDL_GameController* c : sdl_->pads) SDL_GameControllerClose(c);
  if (sdl_->renderer) SDL_DestroyRenderer(sdl_->renderer);
  if (sdl_->window) SDL_DestroyWindow(sdl_->window);
  if (sdl_->started) SDL_Quit();
}

bool HasDisplayToDrawOn(const char* otherWay, std::string* error) {
  // Without any display SDL falls back to drivers that draw nowhere; a player would get a
  // game running in no window. Only an explicit SDL_VIDEODRIVER (tests, tools) may ask for them.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && *asked)) {
    if (error) {
      *error = std::string(
                   "no display to open the window on (is DISPLAY or WAYLAND_DISPLAY "
                   "set?); ") +
               otherWay;
    }
    return false;
  }
  return true;
}

bool SdlWindow::Open(std::string* error) {
  // The first click into a window that is not focused yet still counts as a press.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    // No gamepad support (some headless setups) is no reason to give up the window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
      return false;
    }
  }
  sdl_->started = true;
  if (!HasDisplayToDrawOn("`zorvane render` draws pictures without one", error)) return false;

  int w = options_.width, h = options_.height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h) {
    // A portrait window taller than the display is shrunk to fit, keeping its shape.
    const float k = static_cast<float>(usable.h) * 0.95f / static_cast<float>(h);
    w = std::max(1, static_cast<int>(static_cast<float>(w) * k));
    h = std::max(1, static_cast<int>(static_cast<float>(h) * k));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  sdl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!sdl_->window) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(sdl_->window, 180, 320);

  if (!options_.software) {
    const Uint32 rflags = SDL_RENDERER_ACCELERATED |
                          (options_.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, rflags);
    if (!sdl_->renderer) {
      Log::Warning(std::string("sdl: no GPU renderer (") + SDL_GetError() +
                   "); drawing in software");
    }
  }
  if (!sdl_->renderer) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_->renderer) {
    if (error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_->renderer, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("sdl: renderer ") + info.name +
              (vsync_ ? " with vsync" : " without vsync"));
  }
  drawer_ = std::make_unique<FrameDrawer>(sdl_->renderer);
  drawer_->SetCaptionSource(options_.caption);
  if (!sdl_->overlay.Init(sdl_->window, sdl_->renderer))
    Log::Warning("sdl: the debug overlay is not available");
  engine_.Extension<DrawPhase>().SetDrawer(drawer_.get());
  UpdateLayout();
  // Asked for after the window is up, the same way F11 does it, so it works without a window
  // manager too.
  if (options_.fullscreen) ToggleFullscreen();
  // The game is heard through the sound device, or the silent dummy driver when there is none
  // (the music still runs at real time, so the spectrum visuals keep moving).
  AudioSystem& audio = engine_.Extension<AudioSystem>();
  if (audio.OpenDevice(std::make_unique<SdlAudioDevice>())) {
    Log::Info("sdl: sound through the \"" + audio.deviceDriver() + "\" driver");
  }
  return true;
}

void SdlWindow::UpdateLayout() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(sdl_->renderer, &dw, &dh);
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  const float aspect =
      options_.fillWindow && dh > 0 ? static_cast<float>(dw) / static_cast<float>(dh) : kGameAspect;
  const Letterbox box = FitLetterbox(dw, dh, aspect, ww, wh);
  input_.SetLetterbox(box);
  input_.SetWindowSize(ww, wh);
  sdl_->box = box;
  if (Screen::width() != box.w || Screen::height() != box.h) Screen::SetSize(box.w, box.h);
}

bool SdlWindow::fullscreen() const {
  return sdl_->window &&
         (sdl_->ownFullscreen || (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlWindow::ToggleFullscreen() {
  SDL_Window* w = sdl_->window;
  if (!w) return;
  if (sdl_->ownFullscreen) {
    sdl_->ownFullscreen = false;
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, sdl_->windowed.w, sdl_->windowed.h);
    SDL_SetWindowPosition(w, sdl_->windowed.x, sdl_->windowed.y);
  } else if (fullscreen()) {
    SDL_SetWindowFullscreen(w, 0);
  } else {
    SDL_GetWindowPosition(w, &sdl_->windowed.x, &sdl_->windowed.y);
    SDL_GetWindowSize(w, &sdl_->windowed.w, &sdl_->windowed.h);
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // SDL asks the window manager for fullscreen; with none (a bare X server, a kiosk) nobody
    // answers and the window keeps its size. Then the window covers the display itself.
    if (!WaitToFillDisplay(w, 300)) {
      SDL_SetWindowFullscreen(w, 0);
      const SDL_Rect d = DisplayBounds(w);
      SDL_SetWindowBordered(w, SDL_FALSE);
      SDL_SetWindowPosition(w, d.x, d.y);
      SDL_SetWindowSize(w, d.w, d.h);
      sdl_->ownFullscreen = true;
      Log::Info("sdl: no window manager made the window fullscreen; it covers the display itself");
    }
  }
  SDL_PumpEvents();
  UpdateLayout();
}

SdlWindow::WindowFacts SdlWindow::facts() const {
  WindowFacts f;
  if (!sdl_->window) return f;
  ServerWindowSize(sdl_->window, &f.width, &f.height);
  if (sdl_->renderer)
    SDL_GetRendererOutputSize(sdl_->renderer, &f.drawableWidth, &f.drawableHeight);
  const SDL_Rect d = DisplayBounds(sdl_->window);
  f.displayWidth = d.w;
  f.displayHeight = d.h;
  f.fullscreen = fullscreen();
  return f;
}

void SdlWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) sdl_->pads.push_back(c);
      continue;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
      auto it = std::find(sdl_->pads.begin(), sdl_->pads.end(), gone);
      if (it != sdl_->pads.end()) {
        SDL_GameControllerClose(*it);
        sdl_->pads.erase(it);
      }
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                      e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      UpdateLayout();
    }
    // While the debug overlay is shown it takes the events it uses; the window's own events
    // (closing, focus, size) always reach the game.
    const bool windowEvent = e.type == SDL_QUIT || e.type == SDL_WINDOWEVENT;
    if (sdl_->overlay.ready() && sdl_->overlay.ProcessEvent(e) && !windowEvent) continue;
    TranslatedInput t = input_.Translate(e);
    if (!options_.watchOnly) {
      for (const InputEvent& ev : t.events) engine_.input().queued.push_back(ev);
    }
    if (t.action == WindowAction::Quit) quit_ = true;
    if (t.action == WindowAction::ToggleFullscreen) ToggleFullscreen();
  }
}

bool SdlWindow::RunFrame() {
  if (!sdl_->renderer || quit_) return false;
  PumpEvents();
  if (quit_) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (SDL_GetWindowFlags(sdl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
    lastCounter_ = 0;  // the time away is not played when the window comes back
    return true;
  }
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double elapsed = lastCounter_ == 0 ? 0.0 : static_cast<double>(now - lastCounter_) / freq;
  lastCounter_ = now;
  const float clockDt = static_cast<float>(std::llround(elapsed * 1.0e6)) / 1.0e6f;

  SDL_Renderer* r = sdl_->renderer;
  SDL_RenderSetViewport(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);  // the bars beside the game's screen
  const SDL_Rect vp{sdl_->box.x, sdl_->box.y, sdl_->box.w, sdl_->box.h};
  SDL_RenderSetViewport(r, &vp);
  if (beforeFrame_) beforeFrame_();
  // Asked after the hook, which may decide what the coming frame is (a replay's driver).
  engine_.Frame(options_.frameSeconds ? options_.frameSeconds()
                                      : clockDt);  // draws in its Draw phase
  ++frames_;
  if (afterFrame_) afterFrame_();
  if (sdl_->overlay.ready()) sdl_->overlay.RenderFrame(engine_);  // over the finished frame
  SDL_RenderPresent(r);
  if (frames_ == 1) {
    const std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now() - kProgramStart;
    Log::Info("sdl: first frame shown " + std::to_string(std::lround(since.count())) +
              " ms after the start");
  }
  // The game asked to quit (the back key on the first menu): its saves of this frame are
  // committed, so the window closes now.
  if (engine_.Extension<Application>().quitRequested()) return false;
  return !(options_.maxFrames > 0 && frames_ >= options_.maxFrames);
}

int SdlWindow::Run() {
  if (!sdl_->renderer) return 1;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  SDL_DisplayMode mode;
  const int refresh = SDL_GetWindowDisplayMode(sdl_->window, &mode) == 0 && mode.refresh_rate > 0
                          ? mode.refresh_rate
                          : 60;
  const double framePeriod = 1.0 / std::clamp(refresh, 30, 360);
  lastCounter_ = SDL_GetPerformanceCounter();
  for (;;) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (!RunFrame()) break;
    if (lastCounter_ == 0) {
      // Nothing to show: wait for the window to come back without burning the processor.
      SDL_WaitEventTimeout(nullptr, 100);
      lastCounter_ = SDL_GetPerformanceCounter();
      continue;
    }

    // Without vsync, frames are paced to the display's rate; with it, a cap at twice that
    // rate still holds when a driver claims vsync but does not wait (virtual displays).
    const double target = vsync_ ? framePeriod * 0.5 : framePeriod;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
  }
  return 0;
}

TextureRef SdlWindow::CaptureScreen() const {
  if (!sdl_->renderer) return nullptr;
  auto t = std::make_shared<Texture>();
  t->name = "screenshot";
  t->width = sdl_->box.w;
  t->height = sdl_->box.h;
  t->pixels.resize(static_cast<size_t>(t->width) * t->height * 4);
  // Reads the current viewport: the game's screen.
  if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, t->pixels.data(),
                           t->width * 4) != 0) {
    Log::Warning(std::string("sdl: cannot read the screen: ") + SDL_GetError());
    return nullptr;
  }
  for (size_t i = 3; i < t->pixels.size(); i += 4) t->pixels[i] = 255;
  return t;
}

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  if (sdl_->renderer && SDL_GetRendererInfo(sdl_->renderer, &info) == 0) return info.name;
  return "";
}

void SdlWindow::Rumble(float strength, int ms) {
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  for (SDL_GameController* c : sdl_->pads)
    SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(std::max(0, ms)));
}

}  // namespace zv
