/*
 * Turns one SDL event at a time into the engine's input events and, for a few keys, a window
 * action. Mouse, finger, key and gamepad presses share a single pointer: source_ records which of
 * them holds it, and Down and Up take and release it, so a second press is dropped until the first
 * ends. last_ keeps the pointer's latest position, which releases without coordinates of their own
 * reuse. Positions go through the letterbox, so the box and the window size have to be set again
 * whenever the window's layout changes.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zv {
namespace {

InputEvent KeyEvent(KeyCode k, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  e.key = k;
  return e;
}

// Keys the game has no code for become None, which Key() drops, so callers can pass any SDL key
// without checking it first.
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_F1:
      return KeyCode::F1;
    case SDLK_F2:
      return KeyCode::F2;
    case SDLK_F3:
      return KeyCode::F3;
    case SDLK_F11:
      return KeyCode::F11;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    default:
      return KeyCode::None;
  }
}

// The keys that may also press the pointer; Translate then decides between them, as Space presses
// everywhere and the two Enter keys only at a given press point.
bool IsPressKey(SDL_Keycode k) {
  return k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER;
}

// A gamepad's directions are the arrow keys.
KeyCode PadDirection(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::Right;
    default:
      return KeyCode::None;
  }
}

}  // namespace

// Compares the drawable's shape with the wanted one: a wider drawable keeps its full height and
// gets bars at the sides, otherwise it keeps its width and any bars go above and below. For 1920 x
// 1080 and an aspect of 0.5625 the width is 607.5, rounded to 608, and x is (1920 - 608) / 2 =
// 656. Sizes are raised to at least 1, so a window of zero size causes no division by zero here or
// in ScreenToWindow.
Letterbox FitLetterbox(int dw, int dh, float aspect, int windowW, int windowH) {
  Letterbox b;
  dw = std::max(1, dw);
  dh = std::max(1, dh);
  if (static_cast<float>(dw) / static_cast<float>(dh) > aspect) {
    b.h = dh;
    b.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(dh) * aspect)));
  } else {
    b.w = dw;
    b.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(dw) / aspect)));
  }
  b.x = (dw - b.w) / 2;
  b.y = (dh - b.h) / 2;
  b.pixelsPerPointX = static_cast<float>(dw) / static_cast<float>(std::max(1, windowW));
  b.pixelsPerPointY = static_cast<float>(dh) / static_cast<float>(std::max(1, windowH));
  return b;
}

// With a box at x 656, y 0, 608 x 1080 and a scale of 1, the window point (960, 270) becomes (304,
// 810): the offset is taken off first, then y is flipped within the box's height.
glm::vec2 InputTranslator::WindowToScreen(float wx, float wy) const {
  const float px = wx * box_.pixelsPerPointX - static_cast<float>(box_.x);
  const float py = wy * box_.pixelsPerPointY - static_cast<float>(box_.y);
  // A press on the bars beside the game lands on the game's nearest edge.
  return glm::vec2(std::clamp(px, 0.0f, static_cast<float>(box_.w)),
                   std::clamp(static_cast<float>(box_.h) - py, 0.0f, static_cast<float>(box_.h)));
}

// Undoes WindowToScreen step by step; a point that was clamped there comes back as the edge, not
// as the original position.
glm::vec2 InputTranslator::ScreenToWindow(glm::vec2 s) const {
  return glm::vec2(
      (s.x + static_cast<float>(box_.x)) / box_.pixelsPerPointX,
      (static_cast<float>(box_.h) - s.y + static_cast<float>(box_.y)) / box_.pixelsPerPointY);
}

// An unset callback must be tested first, since calling an empty std::function throws.
std::optional<glm::vec2> InputTranslator::GivenPressPoint() const {
  if (pressPoint_) return pressPoint_();
  return std::nullopt;
}

glm::vec2 InputTranslator::PressAt() const {
  return GivenPressPoint().value_or(
      glm::vec2(static_cast<float>(box_.w) * 0.5f, static_cast<float>(box_.h) * 0.5f));
}

void InputTranslator::Down(TranslatedInput& out, Source s, glm::vec2 at) {
  if (source_ != Source::None) return;  // one pointer: a second finger or key is ignored
  source_ = s;
  last_ = at;
  out.events.push_back({InputEvent::Type::PointerDown, at});
}

void InputTranslator::Up(TranslatedInput& out, Source s, glm::vec2 at) {
  // Only the source that took the pointer can release it, so a mouse release does not end a
  // finger's press, and a release with no press behind it sends nothing.
  if (source_ != s) return;
  source_ = Source::None;
  last_ = at;
  out.events.push_back({InputEvent::Type::PointerUp, at});
}

void InputTranslator::Key(TranslatedInput& out, KeyCode k, bool down) {
  if (k != KeyCode::None) out.events.push_back(KeyEvent(k, down));
}

TranslatedInput InputTranslator::Translate(const SDL_Event& e) {
  TranslatedInput out;
  switch (e.type) {
    case SDL_QUIT:
      out.action = WindowAction::Quit;
      break;
    case SDL_KEYDOWN: {
      // A held key sends one KeyDown; the system's repeats are dropped.
      if (e.key.repeat) break;
      const SDL_Keycode k = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        out.action = WindowAction::ToggleFullscreen;
        if (k == SDLK_F11) Key(out, KeyCode::F11, true);
        break;
      }
      // Ctrl+V pastes: the clipboard's text comes in as typed text (a code into the code entry).
      if (k == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) != 0) {
        // SDL's clipboard needs the video subsystem, so it is not asked before that is up.
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
          if (char* text = SDL_GetClipboardText()) {
            InputEvent typed;
            typed.type = InputEvent::Type::Text;
            typed.text = text;
            SDL_free(text);
            out.events.push_back(std::move(typed));
          }
        }
        break;
      }
      // Remembered at the press because Shift may be let go before Tab; the release then reports
      // the same key code as the press did.
      if (k == SDLK_TAB) backTab_ = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      Key(out, k == SDLK_TAB && backTab_ ? KeyCode::BackTab : MapKey(k), true);
      if (IsPressKey(k) && source_ == Source::None) {
        // Enter presses only where the app says (the touch area); elsewhere it is the focus's key.
        const std::optional<glm::vec2> at =
            k == SDLK_SPACE ? std::optional<glm::vec2>(PressAt()) : GivenPressPoint();
        if (at) {
          // Kept so that only this key's release ends the press: with Space holding the pointer,
          // letting go of Enter leaves it down.
          pressKey_ = static_cast<int>(k);
          Down(out, Source::Key, *at);
        }
      }
      break;
    }
    case SDL_KEYUP: {
      const SDL_Keycode k = e.key.keysym.sym;
      Key(out, k == SDLK_TAB && backTab_ ? KeyCode::BackTab : MapKey(k), false);
      // The pointer goes up where it went down, as mouse and finger motion leave last_ alone while
      // a key holds it.
      if (source_ == Source::Key && pressKey_ == static_cast<int>(k)) Up(out, Source::Key, last_);
      break;
    }
    case SDL_TEXTINPUT: {
      InputEvent typed;
      typed.type = InputEvent::Type::Text;
      typed.text = e.text.text;
      out.events.push_back(std::move(typed));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // A mouse's back button is the back key, as on a phone.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_X1) {
        Key(out, KeyCode::Escape, true);
        break;
      }
      // Touches arrive as finger events too, so the mouse events SDL makes from them are skipped,
      // as are the other buttons.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Down(out, Source::Mouse,
           WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_X1) {
        Key(out, KeyCode::Escape, false);
        break;
      }
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Up(out, Source::Mouse,
         WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Moves are sent with no button held as well, but not while a finger, key or pad holds the
      // pointer.
      if (source_ != Source::None && source_ != Source::Mouse) break;
      const glm::vec2 p =
          WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Clamping maps many positions over the bars to one edge point; repeats of it send no event.
      if (p != last_) {
        last_ = p;
        out.events.push_back({InputEvent::Type::PointerMove, p});
      }
      break;
    }
    case SDL_FINGERDOWN:
      if (source_ == Source::None) {
        finger_ = static_cast<long long>(e.tfinger.fingerId);
        // Finger positions are fractions of the window: 0.5 in a window 540 wide is 270 before the
        // letterbox is applied.
        Down(out, Source::Finger, WindowToScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_));
      }
      break;
    case SDL_FINGERMOTION:
      if (source_ == Source::Finger && static_cast<long long>(e.tfinger.fingerId) == finger_) {
        last_ = WindowToScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_);
        out.events.push_back({InputEvent::Type::PointerMove, last_});
      }
      break;
    case SDL_FINGERUP:
      if (source_ == Source::Finger && static_cast<long long>(e.tfinger.fingerId) == finger_) {
        Up(out, Source::Finger, WindowToScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_));
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        Key(out, KeyCode::GamepadA, down);
        // A release does not ask for the press point: it may be gone by then, and Up uses last_
        // instead.
        const std::optional<glm::vec2> at = down ? GivenPressPoint() : std::nullopt;
        if (at && source_ == Source::None) {
          pressKey_ = SDL_CONTROLLER_BUTTON_A;
          Down(out, Source::Pad, *at);
        } else if (!down) {
          Up(out, Source::Pad, last_);
        }
      } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
        Key(out, KeyCode::GamepadB, down);
        Key(out, KeyCode::Escape, down);
      } else {
        Key(out, PadDirection(e.cbutton.button), down);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // The press ends before the Focus event is queued; the real release, if it still arrives,
        // finds no holder and is ignored.
        if (!focused && source_ != Source::None) {
          const Source held = source_;
          Up(out, held, last_);
        }
        InputEvent f;
        f.type = InputEvent::Type::Focus;
        f.focused = focused;
        out.events.push_back(f);
      }
      break;
    default:
      break;
  }
  return out;
}

}  // namespace zv
