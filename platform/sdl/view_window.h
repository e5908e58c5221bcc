// ViewWindow: the window of the designers' view. It owns no game: a ViewSource runs the scene
// one displayed frame at a time and says what to draw over it; the window turns key presses
// into key names, draws the current engine's scene (frame_drawer.h), the overlay and the
// legend (overlay_drawer.h), and hands the source the finished picture when it asks for a
// shot (read before it is shown).
//
// The window has the view's fixed size in pixels (not resizable: the scene is laid out for
// it). Frames are paced by vsync, or to 60 a second without it. Quitting: the window's close
// button, the source's QuitRequested, or the frame limit. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/debug/level_overlay.h"
#include "platform/sdl/rgba_image.h"

namespace zv {

class ViewSource {
 public:
  virtual ~ViewSource() = default;
  // A key went down, by SDL's name for it ("Space", ".", "M", "1", "Escape").
  virtual void OnKey(std::string_view keyName) = 0;
  // Once per displayed frame, before it is drawn; `realSeconds` since the window opened.
  virtual void OnFrame(double realSeconds) = 0;
  virtual bool QuitRequested() const = 0;
  virtual LevelOverlay Overlay() = 0;
  virtual std::vector<std::string> Legend() = 0;
  // Changes whenever the source builds a new scene (the drawer's caches are then remade).
  virtual int Generation() const = 0;
  // True once per shot asked for; the picture of that frame then goes to Shot.
  virtual bool WantsShot() = 0;
  virtual void Shot(const RgbaImage& picture) = 0;
};

struct ViewWindowOptions {
  std::string title = "Zorvane view";
  int width = 540, height = 960;
  bool software = false;
  long maxFrames = 0;  // > 0: quit after this many frames
};

class ViewWindow {
 public:
  explicit ViewWindow(ViewWindowOptions options);
  ~ViewWindow();
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  // Starts SDL's video and opens the window; false with `*error` when it can't.
  bool Open(std::string* error);
  // Runs frames until quit; the number of frames shown.
  long Run(ViewSource& source);

 private:
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  ViewWindowOptions options_;
};

}  // namespace zv
