// Achievements of the game, unlocked by name ("Upgrade", "Much stronger", ...).
//
// The game's records and managers unlock achievements through this one function, so the
// connection to the game-services facility (which keeps them with their first unlock time and
// shows them) is made in one place. Unlocking an achievement twice is harmless. Main thread only.
//
// All() is the game's list of achievements, in the order a player meets them; each name is
// also its localisation term. Unlocking a name that is not in the list still records it (the
// services keep any name) but is logged, since no view would show it.
#pragma once

#include <span>
#include <string_view>

namespace zv {

struct Achievements {
  static void Unlock(std::string_view name);
  static std::span<const char* const> All();
};

}  // namespace zv
