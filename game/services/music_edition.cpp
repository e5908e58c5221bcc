#include "game/services/music_edition.h"

namespace zv {

std::int32_t MusicZoneForLevel(std::int32_t level) {
  // Single precision on purpose: the generator computes the zone the same way, and the two
  // must agree on every level.
  return static_cast<std::int32_t>(static_cast<float>(level) / 5.0f) + 1;
}

std::int32_t MusicEditionForZone(std::int32_t zone) {
  std::int32_t edition = zone % kZoneMusicEditions;
  // A zone below 1 (a negative level) still gets a zone edition, never the menu's.
  if (edition < 0) edition += kZoneMusicEditions;
  return edition == 0 ? kZoneMusicEditions : edition;
}

std::int32_t MusicEditionForLevel(std::int32_t level) {
  return MusicEditionForZone(MusicZoneForLevel(level));
}

}  // namespace zv
