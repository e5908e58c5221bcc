// AudioSource: a clip played from a scene object, mixed by the current engine's AudioSystem.
//
// A source that follows the music (the default) plays in step with the playing music track:
// at the track's position, wrapped to the clip's length, so a clip of an edition stays on the
// beat when it is swapped in. Other sources play from their start and loop or stop at the end.
// Sources go to the music channel unless set otherwise, so muting the music mutes them.
//
// Lifecycle: enabling the component on an active object starts it when playOnAwake; disabling
// or destroying it stops it. Changes to the settings reach the mixer at once.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/behaviour.h"

namespace zv {

class AudioSystem;

class AudioSource : public Behaviour {
  ZV_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  // Copies the settings; the copy is a source of its own, stopped until it is enabled.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const AudioClipRef& clip() const { return clip_; }
  // A new clip restarts the source from its start (or from the music's position).
  void SetClip(AudioClipRef clip);
  float volume() const { return settings_.volume; }
  void SetVolume(float volume);
  bool mute() const { return settings_.mute; }
  void SetMute(bool mute);
  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  bool followMusic() const { return settings_.followMusic; }
  void SetFollowMusic(bool follow);
  AudioChannel channel() const { return settings_.channel; }
  void SetChannel(AudioChannel channel);

  bool playOnAwake = true;

  void Play();
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Push();

  AudioClipRef clip_;
  Mixer::SourceSettings settings_;
  AudioSystem* system_ = nullptr;  // the engine's audio this source was made known to
  int key_ = -1;
};

}  // namespace zv
