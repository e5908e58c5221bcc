// Input as the game reads it: one pointer (mouse or first touch) and keys, with the usual
// "down this frame / held / released this frame" semantics.
//
// A backend queues events at any time (Input::Queue); the engine applies them at the input
// phase of the next frame, so every step of one frame sees the same input state. Pointer
// positions are screen pixels with the origin at the lower-left corner, y up.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace zv {

enum class KeyCode {
  None,
  Space,
  Return,
  Escape,  // the back key; games read it on release
  Backspace,
  Tab,
  F1,
  F2,
  F3,
  F11,
  Left,
  Right,
  Up,
  Down,
  GamepadA,
  GamepadB,
  BackTab,  // Shift+Tab: the focus goes back
  Count
};

struct InputEvent {
  // Text: characters typed (UTF-8), as the keyboard's layout makes them, or pasted.
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Focus, Text };
  Type type = Type::PointerMove;
  glm::vec2 position{0.0f};  // pointer events
  KeyCode key = KeyCode::None;
  bool focused = true;               // Focus events
  std::string text = std::string();  // Text events
};

class Input {
 public:
  static void Queue(const InputEvent& e);

  // Button 0 is the pointer (left mouse or a touch); other buttons never report pressed.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // The text typed (or pasted) this frame, UTF-8; empty in most frames.
  static const std::string& inputString();
};

// Screen size in pixels, set by the backend (540 x 960 until it says otherwise).
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace zv
