// Input translation for the SDL window: SDL events in, the engine's InputEvents out, plus the
// window actions some keys ask for (fullscreen, quit).
//
// Mapping:
// - Left mouse button, the first finger on a touch screen: the pointer (down, move, up).
//   Mouse events SDL makes up from touches are ignored, so a touch counts once.
// - Space: a press, as a key event and a pointer down/up at the press point (the touch area when
//   the app says where it is, else the centre of the screen).
// - Enter and a gamepad's A: a key event, and a pointer press at the press point only when the
//   app gives one (the touch area during a level); elsewhere they are the focus's key and press
//   the focused control (engine/ui/focus_navigator.h).
// - Arrows and a gamepad's directions: KeyCode Up, Down, Left, Right; Tab, and Shift+Tab as
//   KeyCode::BackTab (its release too, whatever Shift does meanwhile).
// - Escape and a gamepad's B: the back key (KeyCode::Escape; B also as GamepadB).
// - F11 and Alt+Enter: toggle fullscreen (Alt+Enter is not a press).
// - Losing or regaining the window's focus: a Focus event; a press held at that moment is
//   released first, so no pointer stays stuck down.
// Positions: window coordinates are scaled to drawable pixels, the letterbox offset removed,
// y flipped (the engine's origin is the lower-left corner) and clamped into the game's screen.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/input.h"

union SDL_Event;

namespace zv {

// Where the game's screen sits in the window's drawable area, in drawable pixels, and how
// many drawable pixels one window coordinate is (2 on a high-density display).
struct Letterbox {
  int x = 0, y = 0, w = 540, h = 960;
  float pixelsPerPointX = 1.0f, pixelsPerPointY = 1.0f;
};

// The largest rectangle of `aspect` (width / height) centred in a drawable of dw x dh pixels.
Letterbox FitLetterbox(int drawableW, int drawableH, float aspect, int windowW, int windowH);

enum class WindowAction { None, ToggleFullscreen, Quit };

struct TranslatedInput {
  std::vector<InputEvent> events;
  WindowAction action = WindowAction::None;
};

class InputTranslator {
 public:
  // Screen point (pixels, y up) where key and gamepad presses land; nullopt: the screen centre.
  using PressPoint = std::function<std::optional<glm::vec2>()>;

  void SetLetterbox(const Letterbox& box) { box_ = box; }
  const Letterbox& letterbox() const { return box_; }
  void SetPressPoint(PressPoint p) { pressPoint_ = std::move(p); }
  // Window size in window coordinates (finger positions come as fractions of it).
  void SetWindowSize(int w, int h) {
    windowW_ = w;
    windowH_ = h;
  }

  TranslatedInput Translate(const SDL_Event& e);

  // Window coordinates <-> the engine's screen pixels.
  glm::vec2 WindowToScreen(float wx, float wy) const;
  glm::vec2 ScreenToWindow(glm::vec2 screen) const;

  bool pointerHeld() const { return source_ != Source::None; }

 private:
  enum class Source { None, Mouse, Finger, Key, Pad };
  void Down(TranslatedInput& out, Source s, glm::vec2 at);
  void Up(TranslatedInput& out, Source s, glm::vec2 at);
  void Key(TranslatedInput& out, KeyCode k, bool down);
  std::optional<glm::vec2> GivenPressPoint() const;
  glm::vec2 PressAt() const;

  Letterbox box_;
  PressPoint pressPoint_;
  int windowW_ = 540, windowH_ = 960;
  Source source_ = Source::None;
  long long finger_ = 0;
  int pressKey_ = 0;      // the SDL key or pad button that holds a key press
  bool backTab_ = false;  // the Tab held went down with Shift
  glm::vec2 last_{0.0f};
};

}  // namespace zv
