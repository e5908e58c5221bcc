#include "game/data/achievements.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/services/game_services.h"

namespace zv {
namespace {

// Where each is unlocked: the level wins (game_manager.cpp), the player levels
// (player_data.cpp), the bouncy planets and combos (player_contacts.cpp), boost mode and the
// reward zones (player_boost.cpp), the galaxies (level_galaxies.cpp).
constexpr const char* kAll[] = {
    "So easy",            // the first level won
    "Amateur Zorvaner",   // level 5 won
    "Upgrade",            // player level 2
    "Combos",             // a combo of 5
    "Bouncy",             // a bounce off a bouncy planet
    "Boost",              // the first planet crossed in boost mode
    "Find new galaxy",    // a second galaxy
    "Mysterious symbol",  // a reward zone's run
    "Much stronger",      // player level 10
    "Skilful Zorvaner",   // level 20 won
    "CombosMaster",       // a combo of 20
    "Explorer",           // five galaxies
    "High speed",         // 100 planets crossed in boost mode
    "Hardcore Zorvaner",  // level 50 won
    "Master Zorvaner",    // level 100 won
};

}  // namespace

void Achievements::Unlock(std::string_view name) {
  if (std::find(std::begin(kAll), std::end(kAll), name) == std::end(kAll)) {
    Log::Warning("achievements: \"" + std::string(name) + "\" is not one of the game's list");
  }
  GameServices::Get().UnlockAchievement(name);
}

std::span<const char* const> Achievements::All() {
  return kAll;
}

}  // namespace zv
