#include "game/services/sound_manager.h"

#include <string>

#include "engine/core/log.h"
#include "game/level/play_level_manager.h"

namespace zv {

namespace {
constexpr const char* kSfxNames[kSfxTypeCount] = {
    "BlastOff", "Charging", "Boost",   "LevelPassBoost", "Explosion", "CoinCollect",
    "ZonePassBoost", "XPCollect", "Upgrade", "Portal", "Shutter"};

bool IsValid(SfxType type) {
  const auto v = static_cast<std::int32_t>(type);
  return v >= 0 && v < kSfxTypeCount;
}
}  // namespace

const char* SfxTypeName(SfxType type) {
  return IsValid(type) ? kSfxNames[static_cast<std::int32_t>(type)] : "?";
}

void SoundManager::PlaySFX(SfxType sfxType) {
  if (!IsValid(sfxType)) {
    // A value outside the list has no effect object to play.
    Log::Warning("SoundManager: no sound effect " + std::to_string(static_cast<int>(sfxType)));
    return;
  }
  const auto v = static_cast<std::int32_t>(sfxType);
  playCounts_[v] += 1;
  lastSfx_ = v;
}

std::int32_t SoundManager::playCount(SfxType type) const {
  return IsValid(type) ? playCounts_[static_cast<std::int32_t>(type)] : 0;
}

std::int32_t SoundManager::EditionForLevel(std::int32_t level) {
  // Same zone rule as the generator: whole part of level / 5.0 (single precision), plus 1.
  const std::int32_t zone = static_cast<std::int32_t>(static_cast<float>(level) / 5.0f) + 1;
  const std::int32_t edition = zone % 5;
  return edition == 0 ? 5 : edition;
}

void SoundManager::SwitchBGMusic() {
  PlayLevelManager* level = PlayLevelManager::instance();
  const std::int32_t currentLevel = level ? level->currentLevel : 0;
  if (level) level->zone = static_cast<std::int32_t>(static_cast<float>(currentLevel) / 5.0f) + 1;
  currentEdition_ = EditionForLevel(currentLevel);
}

void SoundManager::Start() {
  // The music starts on edition 0, which plays only until the first level starts.
  currentEdition_ = 0;
}

}  // namespace zv
