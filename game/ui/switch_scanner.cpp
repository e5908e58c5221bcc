/*
 * Counts unscaled time while scan mode is on and moves the UI focus one step per full interval,
 * starting over on a switch press, a touch area press or the mode going off.
 */
#include "game/ui/switch_scanner.h"

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "game/services/access_modes.h"
#include "game/ui/game_ui.h"

namespace zv {

void SwitchScanner::Update() {
  if (!access_modes::ScanModeOn()) {
    sinceStep_ = 0.0f;
    return;
  }
  const bool pressed = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::GamepadA) ||
                       Input::GetKeyDown(KeyCode::Space);
  // In flight the switch is the touch area's press; nothing to scan.
  if (pressed || PlayAreaPressPoint()) {
    sinceStep_ = 0.0f;
    return;
  }
  sinceStep_ += Time::unscaledDeltaTime();
  if (sinceStep_ < stepSeconds) return;
  // Drops any overshoot, so one long frame moves the ring a single step.
  sinceStep_ = 0.0f;
  UIEventSystem::Get().focus().ScanStep();
}

}  // namespace zv
