// Toggle and ToggleGroup: on/off controls (settings switches, tabs, travel marks).
//
// Contract:
// - onValueChanged(isOn) fires only when the state actually changes, whether by code
//   (SetIsOn) or by a click; SetIsOnWithoutNotify changes the state silently. Code may change
//   the state of an inactive or non-interactable toggle; clicks on one are ignored.
// - A click flips the state, subject to the group.
// - In a group (an enabled ToggleGroup referenced by `group`), turning one toggle on turns every
//   other toggle of the group off first (each fires its own event), then the toggle fires its
//   own. Members are all live toggles whose `group` is that group, active or not. Unless the
//   group allows switching off, the last toggle on can't be turned off, by code or by click
//   (nothing fires).
// - `graphic` (optional) is an object shown exactly while the toggle is on (a check mark).
// A copy made from a template keeps the template's `group` and `graphic` references; set them on
// the copy when those objects are part of the copied tree.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace zv {

class Toggle;

class ToggleGroup : public Behaviour {
  ZV_COMPONENT(ToggleGroup)
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup&) = default;

  bool allowSwitchOff = false;

  // Live (not template, not destroyed) toggles of this group, in scene creation order.
  std::vector<Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  // Turns every member off, each firing its event; ignores allowSwitchOff.
  void SetAllTogglesOff();
};

class Toggle : public Selectable {
  ZV_COMPONENT(Toggle)
 public:
  Toggle() = default;
  Toggle(const Toggle&) = default;  // listeners are not copied (ui_event.h)

  Ref<ToggleGroup> group;
  Ref<GameObject> graphic;
  UIEvent<bool> onValueChanged;
  // How the toggle shows on and off (ui_look.h: a pill switch); off by default (plain tints). A
  // copy made from a template keeps the template's `look.knob`, like `graphic`.
  ToggleLook look;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  // As a finger tap: flips the state if the toggle can respond now; returns whether it
  // responded (a tap on the last toggle on of a strict group responds without a change).
  bool Click();
  // Enter on the focused toggle: a tap.
  bool OnFocusSubmit() override { return Click(); }

  // Brings `graphic` in line with the state set in the scene.
  void Awake() override;

 private:
  friend class ToggleGroup;
  // The group when it takes part: alive, enabled, and not a template.
  ToggleGroup* ActiveGroup() const;
  void Set(bool on, bool notify);
  void Apply(bool on, bool notify);

  bool isOn_ = false;
};

}  // namespace zv
