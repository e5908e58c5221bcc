#include "game/services/sound_manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/services/audio_channels.h"
#include "game/services/music_edition.h"

namespace zv {

namespace {
constexpr const char* kSfxNames[kSfxTypeCount] = {
    "BlastOff",      "Charging",  "Boost",   "LevelPassBoost", "Explosion", "CoinCollect",
    "ZonePassBoost", "XPCollect", "Upgrade", "Portal",         "Shutter",   "LowFuel"};

bool IsValid(SfxType type) {
  const auto v = static_cast<std::int32_t>(type);
  return v >= 0 && v < kSfxTypeCount;
}
}  // namespace

const char* SfxTypeName(SfxType type) {
  return IsValid(type) ? kSfxNames[static_cast<std::int32_t>(type)] : "?";
}

std::vector<std::string> SoundManager::MusicEditionPaths() {
  std::vector<std::string> paths;
  for (int e = 0; e < kMusicEditionCount; ++e) {
    paths.push_back(std::string(kMusicFolder) + kMusicFilePrefix + std::to_string(e));
  }
  return paths;
}

std::string SoundManager::SfxPath(SfxType type) {
  return std::string(kSfxFolder) + SfxTypeName(type);
}

void SoundManager::Awake() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  // Fields the scene set are kept: a scene (or a test) may bring its own music and effects.
  if (!bgMusic.valid()) {
    const std::vector<std::string> paths = MusicEditionPaths();
    bgMusic = audio->LoadMusicTrack(kMusicName, paths);
  }
  if (sfxObjectList.empty()) {
    for (int i = 0; i < kSfxTypeCount; ++i)
      sfxObjectList.push_back(audio->LoadSfx(SfxPath(SfxType(i))));
  }
}

void SoundManager::Start() {
  // The stored switches reach the channels through the settings screen's switches at its first
  // start (SettingUIManager::SetTheToggles), not here.
  // Edition 0 plays only from launch until the first level starts.
  PlayEdition(kMenuMusicEdition);
}

void SoundManager::PlayEdition(std::int32_t edition) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  // Starts the music when nothing plays yet (a level started before the first start step),
  // otherwise fades to the edition keeping the beat; the edition playing already is kept.
  audio->PlayMusic(bgMusic, edition);
  currentEdition_ = edition;
  if (GameObject* holder = spetrumManager.get()) {
    if (AudioSource* source = holder->GetComponent<AudioSource>()) {
      // A new clip restarts the source; the same clip again would only cut it for nothing.
      AudioClipRef clip = audio->EditionClip(bgMusic, edition);
      if (clip != source->clip()) source->SetClip(std::move(clip));
    }
  }
}

void SoundManager::PlaySFX(SfxType sfxType) {
  const auto v = static_cast<std::int32_t>(sfxType);
  if (!IsValid(sfxType) || v >= static_cast<std::int32_t>(sfxObjectList.size())) {
    // A value outside the list has no effect object to play.
    Log::Warning("SoundManager: no sound effect " + std::to_string(v));
    return;
  }
  sfxObjectList[static_cast<std::size_t>(v)].PlayOneShot();
  playCounts_[static_cast<std::size_t>(v)] += 1;
  lastSfx_ = v;
}

std::int32_t SoundManager::playCount(SfxType type) const {
  return IsValid(type) ? playCounts_[static_cast<std::size_t>(type)] : 0;
}

std::int32_t SoundManager::EditionForLevel(std::int32_t level) {
  return MusicEditionForLevel(level);
}

void SoundManager::SwitchBGMusic() {
  PlayLevelManager* level = PlayLevelManager::instance();
  const std::int32_t currentLevel = level ? level->currentLevel : 0;
  if (level) level->zone = MusicZoneForLevel(currentLevel);
  PlayEdition(MusicEditionForLevel(currentLevel));
}

}  // namespace zv
