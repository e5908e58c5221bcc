// Selectable and Button: the pressable controls.
//
// A control fires only while it is active in the hierarchy, enabled and interactable, and no
// CanvasGroup above it (or on it) has interactable = false. The pointer routing (event_system.h)
// clicks a control when the pointer is pressed and released over it without turning into a drag
// of an enclosing scroll view; Click() does the same from code (the bot and tests usually go
// through ui_access.h instead, which presses at the control's centre like a finger).
//
// Keyboard and gamepad focus (focus_navigator.h): every control the player can press now can
// take the focus unless `focusable` is false; a screen marks its main control with
// `defaultFocus`, where the focus goes when the screen shows. Enter (or a gamepad's A) on the
// focused control calls OnFocusSubmit: a button clicks, a toggle flips. A control that uses the
// arrows itself (a carousel) answers OnFocusMove; focus_handler.h wires both to functions.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_look.h"

namespace zv {

// The keys that move the focus: the arrows (a gamepad's directions arrive as the same keys),
// Tab (Next) and Shift+Tab (Previous).
enum class FocusMove { Up, Down, Left, Right, Next, Previous };

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  // False: the focus never lands here (a full-screen touch area that only a finger presses).
  bool focusable = true;
  // The screen's main control: the focus goes here when the controls shown change.
  bool defaultFocus = false;

  // An arrow key while this control has the focus, before the focus moves; true: the control
  // used it and the focus stays. Tab and Shift+Tab always move the focus.
  virtual bool OnFocusMove(FocusMove /*move*/) { return false; }
  // Enter or A while this control has the focus; true: it responded.
  virtual bool OnFocusSubmit() { return false; }

  // Interactable and allowed by every CanvasGroup from this object up.
  bool IsInteractable() const;
  // Active in the hierarchy, enabled and interactable: the control would respond now.
  bool CanRespond() const { return isActiveAndEnabled() && IsInteractable(); }

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
};

class Button : public Selectable {
  ZV_COMPONENT(Button)
 public:
  Button() = default;
  Button(const Button&) = default;  // listeners are not copied (ui_event.h)

  UIEvent<> onClick;
  // How the button shows normal, pressed and disabled (ui_look.h); off by default (plain tints).
  ButtonLook look;

  // Fires onClick if the button can respond now; returns whether it fired.
  bool Click();
  // Enter on the focused button: a click.
  bool OnFocusSubmit() override { return Click(); }
};

}  // namespace zv
