// Selectable and Button: the pressable controls.
//
// A control fires only while it is active in the hierarchy, enabled and interactable, and no
// CanvasGroup above it (or on it) has interactable = false. The pointer routing (event_system.h)
// clicks a control when the pointer is pressed and released over it without turning into a drag
// of an enclosing scroll view; Click() does the same from code (the bot and tests usually go
// through ui_access.h instead, which presses at the control's centre like a finger).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_look.h"

namespace zv {

class Selectable : public Behaviour {
 public:
  bool interactable = true;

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
};

}  // namespace zv
