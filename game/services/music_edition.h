// The music edition that belongs to a level: the zone of the level (the whole part of
// level / 5.0 in single precision, plus 1, the same zone the generator uses) picks edition
// zone mod 5, with 5 in place of 0. Levels 0-4 play edition 1, 5-9 edition 2, ..., 20-24
// edition 5, and 25-29 edition 1 again: editions 1 to 5 cycle every 25 levels. Edition 0 is
// the menu music heard from launch until the first level starts.
#pragma once

#include <cstdint>

namespace zv {

inline constexpr std::int32_t kMenuMusicEdition = 0;
inline constexpr std::int32_t kZoneMusicEditions = 5;

// Zone of a level, from 1.
std::int32_t MusicZoneForLevel(std::int32_t level);
// Edition (1 to 5) played in a zone.
std::int32_t MusicEditionForZone(std::int32_t zone);
// Edition (1 to 5) played in a level.
std::int32_t MusicEditionForLevel(std::int32_t level);

}  // namespace zv
