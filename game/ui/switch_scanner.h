// SwitchScanner: one-switch play. While the scan setting is on (settingData.scanModeOn), the
// focus ring steps by itself through the controls shown, one every `stepSeconds` of real time,
// in reading order and round again; the player's one switch — Enter, a gamepad's A, or any key
// or button mapped to them — presses the control the ring is on (engine/ui/focus_navigator.h).
// In a level the same switch is the press of the touch area, and the scan rests while the touch
// area takes the press, so the ring does not wander over the HUD during the flight.
//
// A press of the switch starts the count again, so a new screen's first control gets a full
// step before the ring moves on. With the setting off it does nothing: the ring stays the
// keyboard's, hidden until a navigation key.
#pragma once

#include "engine/core/behaviour.h"

namespace zv {

class SwitchScanner : public Behaviour {
  ZV_COMPONENT(SwitchScanner)
 public:
  SwitchScanner() = default;
  SwitchScanner(const SwitchScanner&) = default;

  float stepSeconds = 1.2f;  // scene data (access.json)

  void Update() override;

  // Seconds (real time) since the ring last moved or the switch was pressed.
  float sinceStep() const { return sinceStep_; }

 private:
  float sinceStep_ = 0.0f;
};

}  // namespace zv
