// The daily level: one level a day, the same for every player on that calendar day (UTC).
//
// From the day number d (days since 1970-01-01) a 64-bit hash h = SplitMix64(d + salt) is
// drawn; the layout seed is h's low 32 bits (so the daily level always has a code) and the
// level is kFirstLevel + (h's high 32 bits mod kLevelSpan): a mid-game level, 20 to 44, past
// the first galaxies and the tutorial's help but short of the longest chains. Integer
// arithmetic only, so it is the same level on every platform.
#pragma once

#include <cstdint>

#include "game/level/level_code.h"

namespace zv {

struct DailyLevel {
  std::int64_t day = 0;  // days since 1970-01-01
  LevelCodeValue level;  // the level number and its layout seed
};

namespace daily_level {
inline constexpr std::int32_t kFirstLevel = 20;
inline constexpr std::int32_t kLevelSpan = 25;
}  // namespace daily_level

DailyLevel DailyLevelOf(std::int64_t day);

}  // namespace zv
