#include "game/data/achievements.h"

#include "engine/services/game_services.h"

namespace zv {

void Achievements::Unlock(std::string_view name) {
  GameServices::Get().UnlockAchievement(name);
}

}  // namespace zv
