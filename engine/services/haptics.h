// Haptics: short impacts felt by the player (a gamepad's rumble on the desktop), with the
// settings' on/off switch. An engine extension of Engine::Current().
//
//   Haptics::Get().Impact(HapticImpact::Medium);   // a blast-off
//
// Contracts:
// - While switched off, impacts are dropped. The switch starts on (the settings turn it off at
//   start when the player chose so).
// - Each impact while on goes to the output set with SetOutput (the SDL backend rumbles a
//   gamepad there); without one it is only counted, as in headless runs.
// - delivered(kind) counts the impacts of that kind made while on, output or not, since the
//   engine started; tests read it.
// - Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/engine.h"

namespace zv {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics : public EngineExtension {
 public:
  using Output = std::function<void(HapticImpact)>;

  static Haptics& Get();  // of Engine::Current()

  void Impact(HapticImpact kind);

  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // Where impacts go; an empty function removes the output.
  void SetOutput(Output output) { output_ = std::move(output); }
  // True when an output is set (a device can be made to feel something).
  bool supported() const { return static_cast<bool>(output_); }

  std::int64_t delivered(HapticImpact kind) const {
    return counts_[static_cast<std::size_t>(kind)];
  }

 private:
  bool enabled_ = true;
  Output output_;
  std::array<std::int64_t, 3> counts_{};
};

}  // namespace zv
