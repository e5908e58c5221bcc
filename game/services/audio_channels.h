// The two switches of the audio, music and sound effects, as the player's settings and the
// rewarded videos use them. Each acts on the current engine's AudioSystem (nothing without an
// engine). The channels glide to silence and back in about 10 ms, so switching never clicks;
// a muted music channel keeps its place in the music and comes back on the beat.
#pragma once

namespace zv {

struct SettingData;

// The settings' music switch: on unmutes the music channel, off mutes it.
void SetMusicChannelOn(bool on);
// The settings' sound switch: on unmutes the sound-effects channel, off mutes it.
void SetSfxChannelOn(bool on);
// Both switches as stored in `settings` (musicOn, soundOn).
void ApplyAudioSettings(const SettingData& settings);

bool MusicChannelOn();
bool SfxChannelOn();

}  // namespace zv
