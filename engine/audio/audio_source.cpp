/*
 * Keeps a component's settings and mirrors them to the mixer under a key taken on first use. Each
 * setter stores its value, then Push sends the whole set, so values set while no engine is current
 * are kept and go out with the next Push that finds one.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

namespace zv {

// system_ and key_ keep their defaults, so the copy gets its own key at its first Push.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      settings_(other.settings_) {}

AudioSource::~AudioSource() {
  // The scene goes before the engine's extensions, so the system is still there.
  if (system_ && key_ >= 0) system_->mixer().RemoveSource(key_);
}

void AudioSource::Push() {
  if (!system_) {
    system_ = AudioSystem::Current();
    if (!system_) return;
    key_ = system_->NewSourceKey();
  }
  settings_.clip = system_->ClipIdFor(clip_);
  system_->mixer().UpdateSource(key_, settings_);
}

void AudioSource::SetClip(AudioClipRef clip) {
  clip_ = std::move(clip);
  Push();
}

void AudioSource::SetVolume(float volume) {
  settings_.volume = volume;
  Push();
}

void AudioSource::SetMute(bool mute) {
  settings_.mute = mute;
  Push();
}

void AudioSource::SetLoop(bool loop) {
  settings_.loop = loop;
  Push();
}

void AudioSource::SetFollowMusic(bool follow) {
  settings_.followMusic = follow;
  Push();
}

void AudioSource::SetChannel(AudioChannel channel) {
  settings_.channel = channel;
  Push();
}

void AudioSource::Play() {
  // Push comes first because it obtains the key that PlaySource needs.
  Push();
  if (system_) system_->mixer().PlaySource(key_);
}

void AudioSource::Stop() {
  if (system_) system_->mixer().StopSource(key_);
}

bool AudioSource::isPlaying() const {
  return system_ && system_->mixer().sourcePlaying(key_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace zv
