// Small shared helpers of the player manager's files: the task counters of the run, the
// level's planets by index and the haptic impacts, each used only when there is something to use.
#pragma once

#include <cstdint>

#include "engine/services/haptics.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/tasks/task_manager.h"

namespace zv::player_links {

// The task manager's counters of the current run, or null before the task manager has made
// them (every step that raises a counter checks).
inline TaskTargetData* TargetData() {
  TaskManager* tasks = TaskManager::instance();
  return tasks ? tasks->targetData.get() : nullptr;
}

// The planet of the level at `index`, or null when the list has none there (or it is gone).
inline Planet* LevelPlanet(std::int64_t index) {
  const auto& list = PlayLevelManager::instance()->planetList;
  if (index < 0 || index >= static_cast<std::int64_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// An impact, only where the device can make the player feel it.
inline void Haptic(HapticImpact kind) {
  Haptics& haptics = Haptics::Get();
  if (haptics.supported()) haptics.Impact(kind);
}

}  // namespace zv::player_links
