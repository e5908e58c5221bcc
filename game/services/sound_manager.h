// SoundManager: the game's front to the audio: the background music (one track with numbered
// editions) switched to the edition of the current zone at every level start, and the eleven
// sound effects played by identifier.
//
// What exists now: PlaySFX and SwitchBGMusic, which record what was asked for (the effect
// played last, how often each effect played, the edition now selected) so the game flow can be
// checked headless. The audio device, the music track's clips, the sound-effect objects and the
// analysed audio source come with the audio service; muting belongs to the settings screen and
// the rewarded video flow.
#pragma once

#include <array>
#include <cstdint>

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
};
inline constexpr int kSfxTypeCount = 11;

const char* SfxTypeName(SfxType type);

class SoundManager : public Singleton<SoundManager> {
  ZV_COMPONENT(SoundManager)

 public:
  SoundManager() = default;
  SoundManager(const SoundManager&) = default;

  // Plays the effect at position `sfxType` of the effect list. Reads no setting.
  void PlaySFX(SfxType sfxType);
  // Switches the music to the edition of the current zone: zone = (level / 5) + 1, edition =
  // zone mod 5 (5 for 0). Also stores the zone in the level generator.
  void SwitchBGMusic();

  // Starts the music on edition 0.
  void Start() override;

  // ---- what was asked for (read by tests and the debug overlay) ----
  // Edition selected now; -1 before the music starts.
  std::int32_t currentEdition() const { return currentEdition_; }
  // How often each effect was played since creation.
  std::int32_t playCount(SfxType type) const;
  // The effect played last; -1 before any.
  std::int32_t lastSfx() const { return lastSfx_; }

  // The edition the music plays in `level`'s zone.
  static std::int32_t EditionForLevel(std::int32_t level);

 private:
  std::int32_t currentEdition_ = -1;
  std::int32_t lastSfx_ = -1;
  std::array<std::int32_t, kSfxTypeCount> playCounts_{};
};

}  // namespace zv
