// SoundManager: the game's front to the audio: the background music (one track with six
// editions, engine/audio/audio_system.h) started on the menu edition, switched to the edition
// of the current zone at every level start, and the twelve sound effects played by identifier.
// It also keeps the clip of the analysed audio source (on `spetrumManager`) on the edition
// that plays, so the spectrum visuals hear the same music as the player.
//
// Scene data: `bgMusic`, `sfxObjectList` and `spetrumManager` are set on the scene object. Left
// empty, the creation step loads the shipped music ("Audio/Music/Theme_0".."Theme_5") and one
// effect per identifier ("Audio/Sfx/<SfxTypeName>"); a missing file is logged once by the audio
// system and plays as silence. Every handle belongs to the engine the manager was created in.
//
// Muting is not done here: the settings (audio_channels.h) and the rewarded videos switch the
// channels. PlaySFX reads no setting; a muted sound-effects channel simply stays silent.
//
// For tests and the debug overlay the manager also counts what was asked for (the effect
// played last, how often each effect played, the edition chosen now).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

// Sound-effect identifiers; the value is the position in the sound-effect list.
enum class SfxType : std::int32_t {
  BlastOff = 0,
  Charging = 1,
  Boost = 2,
  LevelPassBoost = 3,
  Explosion = 4,
  CoinCollect = 5,
  ZonePassBoost = 6,
  XPCollect = 7,
  Upgrade = 8,
  Portal = 9,
  Shutter = 10,
  LowFuel = 11,  // the fuel fell under the low mark: a short double beep
};
inline constexpr int kSfxTypeCount = 12;

// The identifier's name ("BlastOff"), also the file name of its effect; "?" outside the list.
const char* SfxTypeName(SfxType type);

class SoundManager : public Singleton<SoundManager> {
  ZV_COMPONENT(SoundManager)

 public:
  static constexpr const char* kMusicName = "bgMusic";
  static constexpr const char* kMusicFolder = "Audio/Music/";
  static constexpr const char* kMusicFilePrefix = "Theme_";
  static constexpr const char* kSfxFolder = "Audio/Sfx/";
  static constexpr int kMusicEditionCount = 6;

  SoundManager() = default;
  SoundManager(const SoundManager&) = default;

  // ---- scene data ----
  MusicTrack bgMusic;
  // Entry v is the effect of SfxType value v.
  std::vector<SoundEffect> sfxObjectList;
  // The object whose AudioSource follows the music edition (may be empty: nothing to keep).
  Ref<GameObject> spetrumManager;

  // Plays the effect at position `sfxType` of the effect list, over any earlier plays.
  // A value outside the list plays nothing (logged).
  void PlaySFX(SfxType sfxType);
  // At a level start: the zone of PlayLevelManager.currentLevel goes into the generator's
  // `zone`, and the music and the analysed source switch to that zone's edition.
  void SwitchBGMusic();

  // Loads the shipped music and effects into the fields left empty.
  void Awake() override;
  // Starts the music on the menu edition, with the analysed source on the same clip.
  void Start() override;

  // The resource paths the creation step loads.
  static std::vector<std::string> MusicEditionPaths();
  static std::string SfxPath(SfxType type);

  // ---- what was asked for (read by tests and the debug overlay) ----
  // Edition chosen now; -1 before the music starts.
  std::int32_t currentEdition() const { return currentEdition_; }
  // How often each effect was played since creation.
  std::int32_t playCount(SfxType type) const;
  // The effect played last; -1 before any.
  std::int32_t lastSfx() const { return lastSfx_; }

  // The edition the music plays in `level`'s zone (music_edition.h).
  static std::int32_t EditionForLevel(std::int32_t level);

 private:
  // Plays `edition` (starting the music if it is not playing) and puts the analysed source on
  // that edition's clip.
  void PlayEdition(std::int32_t edition);

  std::int32_t currentEdition_ = -1;
  std::int32_t lastSfx_ = -1;
  std::array<std::int32_t, kSfxTypeCount> playCounts_{};
};

}  // namespace zv
