// SdlWindow: the desktop backend. Opens the game's window, turns SDL input into engine input,
// runs one engine frame per displayed frame and draws it.
//
// - Window: portrait 540 x 960 by default (shrunk to fit a smaller display), resizable, high-DPI
//   aware; the game keeps its 9:16 screen, centred with black bars (letterboxing). F11 and
//   Alt+Enter toggle fullscreen (also without a window manager: see ToggleFullscreen).
// - Renderer: the GPU renderer with vsync, or SDL's software renderer when asked for (or when
//   no GPU renderer can be made). Without vsync frames are paced to 60 per second.
// - Time: each frame passes the real time since the previous one to Engine::Frame, whose fixed
//   steps keep the game's speed the same at any refresh rate.
// - Drawing happens in the engine's Draw phase (DrawPhase); hooks set with SetAfterFrame run
//   after the frame is drawn and before it is shown, so CaptureScreen there reads the finished
//   frame.
// - Input: see sdl_input.h. Engine screen size = the letterboxed area in drawable pixels, set
//   with Screen::SetSize whenever it changes.
// - Sound: Open hands the engine an SDL sound device (sdl_audio_device.h; without a working
//   device the silent dummy driver, which still pulls the mix at real time); the destructor
//   closes it before SDL goes, and the engine's audio goes back to offline mixing.
// - The debug overlay (imgui_backend.h, F3) gets the window's events first and is drawn over
//   each finished frame after the after-frame hooks, so captures never show it.
// - Quitting (the window's close button, RequestQuit, or the frame limit) ends Run cleanly;
//   the destructor closes the window and SDL.
// The engine must outlive the window. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/render/texture.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/sdl_input.h"

namespace zv {

struct WindowOptions {
  std::string title = "Zorvane";
  int width = 540;  // window size in window coordinates
  int height = 960;
  bool fullscreen = false;
  bool software = false;  // SDL's software renderer instead of the GPU
  bool vsync = true;
  long maxFrames = 0;  // > 0: quit after this many drawn frames
  // The game's screen takes the whole window whatever its shape (the browser page), instead of
  // a 9:16 screen between bars.
  bool fillWindow = false;
  FrameDrawer::CaptionSource caption;
  InputTranslator::PressPoint pressPoint;
  // When set, the time each frame passes to the engine, whatever the clock says (a replay plays
  // back with the frame times it was recorded with). Otherwise the clock's time since the last
  // frame, in whole microseconds, so a recorded run can give every frame its time again.
  std::function<float()> frameSeconds;
  // The game gets none of the player's input (a replay plays on its own); closing the window
  // and its keys for fullscreen still work.
  bool watchOnly = false;
};

// Call after SDL's video has started: false, with `*error` saying so and pointing at
// `otherWay`, when SDL fell back to a video driver that draws nowhere (no display) that nobody
// asked for by name in SDL_VIDEODRIVER (tests and tools may).
bool HasDisplayToDrawOn(const char* otherWay, std::string* error);

class SdlWindow {
 public:
  SdlWindow(Engine& engine, WindowOptions options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts SDL and opens the window and renderer; false with `*error` when it can't.
  bool Open(std::string* error);
  // Runs frames until quit; returns the process exit status (0).
  int Run();
  // One frame without the loop, for a host that calls it from its own frame callback (the
  // browser's): events, the engine frame, drawing, presenting. Draws nothing while the window
  // is hidden. False once the window is to close (or the frame limit is reached).
  bool RunFrame();
  void RequestQuit() { quit_ = true; }

  // Runs before each frame, after the window's input is queued (a bot thinks here).
  void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
  // Runs after each frame is drawn, before it is shown.
  void SetAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

  // The drawn frame's pixels (the game's screen, without the bars) as a texture named
  // "screenshot"; call after drawing and before presenting (an end-of-frame wait, or the
  // after-frame hook). Null when the renderer can't read pixels.
  TextureRef CaptureScreen() const;

  // The game's screen point (pixels, y up) in window coordinates, for tools that click it.
  glm::vec2 ScreenToWindow(glm::vec2 screen) const { return input_.ScreenToWindow(screen); }
  std::string rendererName() const;
  bool vsyncActive() const { return vsync_; }
  long framesDrawn() const { return frames_; }
  bool fullscreen() const;
  // Fullscreen on the window's display (SDL's desktop fullscreen; where no window manager
  // carries that out, the window, borderless, covers the display itself), and back to the
  // window it was. May wait up to 0.3 s for the window manager.
  void ToggleFullscreen();

  // Sizes as they stand: the window as the display server has it (window coordinates), what
  // the renderer draws (pixels) and the display the window is on; zero before Open.
  struct WindowFacts {
    int width = 0, height = 0;
    int drawableWidth = 0, drawableHeight = 0;
    int displayWidth = 0, displayHeight = 0;
    bool fullscreen = false;
  };
  WindowFacts facts() const;

  // Rumbles every open gamepad (strength 0..1) for `ms` milliseconds.
  void Rumble(float strength, int ms);

 private:
  void PumpEvents();
  void UpdateLayout();

  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  Engine& engine_;
  WindowOptions options_;
  InputTranslator input_;
  std::unique_ptr<FrameDrawer> drawer_;
  std::function<void()> beforeFrame_, afterFrame_;
  bool quit_ = false;
  bool vsync_ = false;
  long frames_ = 0;
  std::uint64_t lastCounter_ = 0;  // SDL performance counter at the previous frame; 0: none yet
};

}  // namespace zv
