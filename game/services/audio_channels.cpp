/*
 * Turns the on/off switches into the audio system's mute flags, which have the opposite sense, so
 * a switch is negated on the way in and out.
 */
#include "game/services/audio_channels.h"

#include "engine/audio/audio_system.h"
#include "game/data/saved_records.h"

namespace zv {

void SetMusicChannelOn(bool on) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetMuted(AudioChannel::Music, !on);
}

void SetSfxChannelOn(bool on) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetMuted(AudioChannel::Sfx, !on);
}

void ApplyAudioSettings(const SettingData& settings) {
  SetMusicChannelOn(settings.musicOn);
  SetSfxChannelOn(settings.soundOn);
}

// Gives false both for a muted channel and when there is no audio system.
bool MusicChannelOn() {
  AudioSystem* audio = AudioSystem::Current();
  return audio && !audio->IsMuted(AudioChannel::Music);
}

bool SfxChannelOn() {
  AudioSystem* audio = AudioSystem::Current();
  return audio && !audio->IsMuted(AudioChannel::Sfx);
}

}  // namespace zv
