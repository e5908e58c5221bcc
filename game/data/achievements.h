// Achievements of the game, unlocked by name ("Upgrade", "Much stronger", ...).
//
// The game's records and managers unlock achievements through this one function, so the
// connection to the game-services facility (which keeps them with their first unlock time and
// shows them) is made in one place. Unlocking an achievement twice is harmless. Main thread only.
#pragma once

#include <string_view>

namespace zv {

struct Achievements {
  static void Unlock(std::string_view name);
};

}  // namespace zv
