// Headless generation of one level, for the level tools: a fresh Engine holding the level
// templates and the managers generation reads (the data manager with the level-XP table and
// the player record, the player manager, the level generator), the level laid out with a given
// seed, and its layout read back. Nothing is drawn and no frame is played past the start-up.
//
// The player record is the default one, or the one saved in `saveDir`. A save folder is only
// ever read: its save.db (and write-ahead log) is copied to a private temporary folder, where
// the data manager opens and loads it, and that folder is removed afterwards. So the player's
// folder is never written, not even when its store turns out damaged.
//
// Randomness: the engine's Random is seeded with `seed` right before the layout is drawn, so the
// same level, seed, player record and scene data give the same layout.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/level/level_layout.h"

namespace zv {

struct HeadlessLevelRequest {
  std::int32_t level = 1;
  std::uint64_t seed = 1;
  std::optional<std::filesystem::path> saveDir;
};

struct HeadlessLevelResult {
  // 0: generated; 2: the request itself is wrong (no such save folder, no save in it);
  // 1: the work failed (the temporary copy could not be made).
  int exitCode = 0;
  std::string error;  // one line when exitCode != 0
  LevelLayout layout;
};

HeadlessLevelResult GenerateLevelHeadless(const HeadlessLevelRequest& request);

}  // namespace zv
