// Coded runs: a level from a code or the daily level, played beside the main progression.
#include <string>

#include "engine/core/log.h"
#include "game/level/play_level_manager.h"

namespace zv {

void PlayLevelManager::StartCodedRun(const LevelCodeValue& level,
                                     std::optional<std::int64_t> dailyDay) {
  // A second start before the first ended keeps the main level the first one set aside.
  const std::int32_t main = MainLevel();
  codedRun = CodedRun{level, dailyDay, main};
  lastRunCode = level;
  lastRunCodeWon = false;
  currentLevel = level.level;
  Log::Info("coded run: level " + std::to_string(level.level) + ", seed " +
            std::to_string(level.seed) + (dailyDay ? " (daily)" : "") + "; main level " +
            std::to_string(main) + " waits");
}

void PlayLevelManager::EndCodedRun() {
  if (!codedRun) return;
  currentLevel = codedRun->mainLevel;
  codedRun.reset();
}

}  // namespace zv
