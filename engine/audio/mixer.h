// Mixer: our own mixing of the game's sound, the same code whether a device pulls the sound
// (the audio thread calls Render) or the game's frame clock does (offline, no device at all).
//
// What it mixes:
// - one music track at a time: a list of editions (arrangements of the same music, equally
//   long) that all advance on one shared position, so every edition is always at the same
//   sample. Switching the edition fades the old one out and the new one in linearly over
//   kEditionFadeSeconds; the position never jumps, so the beat carries on. The track loops.
// - sound-effect voices: a clip played once from its start. At most kMaxVoices sound at once;
//   a new one beyond that replaces the oldest. A voice with an exclusive key first silences
//   the voices holding the same key (an effect that restarts rather than overlaps).
// - sources: looping or one-shot clips kept by the game's AudioSource components; a source
//   that follows the music plays at the music's position (wrapped to its own length).
// - two channels, music and sound effects, each with a volume and a mute switch. Channel
//   gains glide over kChannelRampSeconds, so muting never clicks. A muted music channel keeps
//   advancing in silence and comes back in step.
//
// Clips are kept once, as given (float at their own rate), and read at the output rate while
// mixing (the cubic interpolation of ResampledSample, audio_clip.h): no converted copy is
// made or held, so a clip costs its own samples only and adding one costs nothing. Output is
// float, interleaved, format().channels values per frame.
//
// The master bus: the sum of the channels is turned down by kMasterGainDb (headroom: the
// shipped music and effects are mastered near full scale each, and win sequences stack several
// of them), then a look-ahead peak limiter (peak_limiter.h) holds every peak, between samples
// too, under kCeilingDb. Everything that leaves Render, to a device or to a file, passed
// through it, so what is measured offline is what players hear. The limiter delays the sound
// by latencyFrames() (about 5 ms). SetMasterBus(false) hands out the raw sum instead, for tests
// and tools that check the mixing itself.
//
// Threading: every member takes one internal lock; Render holds it for one buffer (about a
// millisecond's work for 1024 frames). Call anything from any thread. Deterministic: the same
// calls and the same Render sizes give the same samples.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/peak_limiter.h"

namespace zv {

enum class AudioChannel : int { Music = 0, Sfx = 1 };
inline constexpr int kAudioChannelCount = 2;
const char* AudioChannelName(AudioChannel channel);

struct MixFormat {
  int sampleRate = 44100;
  int channels = 2;  // 1 or 2
  bool operator==(const MixFormat&) const = default;
};

class Mixer {
 public:
  using ClipId = int;
  static constexpr ClipId kNoClip = -1;
  static constexpr double kEditionFadeSeconds = 0.5;
  static constexpr double kChannelRampSeconds = 0.01;
  static constexpr int kMaxVoices = 32;
  static constexpr double kMasterGainDb = -8.0;
  static constexpr double kCeilingDb = -1.5;  // true peak, dBFS
  static constexpr double kLimiterLookaheadSeconds = 0.005;
  static constexpr double kLimiterReleaseSeconds = 0.08;

  struct SourceSettings {
    ClipId clip = kNoClip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = true;
    bool followMusic = true;
    AudioChannel channel = AudioChannel::Music;
  };

  explicit Mixer(MixFormat format = {});

  MixFormat format() const;
  // Changes the output format (rates outside AudioClip's range and channel counts other than
  // 1 and 2 are refused: false). Music, voices and sources keep their place in time.
  bool SetFormat(MixFormat format);

  // Takes a clip for mixing and returns its id (kNoClip for a null clip).
  ClipId AddClip(AudioClipRef clip);
  // An id for a clip that comes later (decoded on first use): it plays as silence, and has no
  // length, until FillClip gives it its clip.
  ClipId ReserveClip();
  // Gives a reserved id its clip; music, sources and voices using the id hear it from their
  // current place on. False (nothing changes) for an unknown id, one that already has a clip,
  // or a null clip.
  bool FillClip(ClipId id, AudioClipRef clip);
  // The clip as given / its length in output frames; null / 0 for an unknown id.
  AudioClipRef Clip(ClipId id) const;
  std::int64_t ClipFrames(ClipId id) const;

  // ---- music ----
  // Starts a track from its first sample on `edition`, at full gain at once. Unknown clip ids
  // play as silence; the track's length is its longest edition's. False (nothing changes)
  // for an empty list or an edition outside it.
  bool PlayMusic(std::span<const ClipId> editions, int edition);
  // Fades to `edition` of the playing track. Asking for the edition already faded to (or being
  // faded to) changes nothing. False when no music plays or the edition is outside the track.
  bool SetMusicEdition(int edition);
  void StopMusic();
  bool musicPlaying() const;
  // The edition faded to (or playing); -1 without music.
  int musicEdition() const;
  // Frames into the loop, and the loop's length in frames.
  std::int64_t musicPosition() const;
  std::int64_t musicLength() const;
  // Current gain of an edition in [0, 1] (0 outside the track).
  float editionGain(int edition) const;

  // ---- effects ----
  // Plays `clip` once from its start. exclusiveKey >= 0 first stops voices with that key.
  // Unknown clips and a muted sound-effects channel (for that channel's voices) start nothing.
  void PlayVoice(ClipId clip, float volume, AudioChannel channel, int exclusiveKey = -1);
  int voiceCount() const;
  // Silences every voice at once.
  void StopVoices();

  // ---- sources (key chosen by the caller) ----
  // Creates the source when the key is new (stopped); otherwise changes its settings, keeping
  // its place unless the clip changed (then it restarts from the beginning, or from the
  // music's position when it follows the music).
  void UpdateSource(int key, const SourceSettings& settings);
  void PlaySource(int key);
  void StopSource(int key);
  void RemoveSource(int key);
  bool sourcePlaying(int key) const;

  // ---- channels ----
  void SetMuted(AudioChannel channel, bool muted);
  bool muted(AudioChannel channel) const;
  // Volume in [0, 1] (clamped).
  void SetVolume(AudioChannel channel, float volume);
  float volume(AudioChannel channel) const;

  // ---- master bus ----
  // On (the default): headroom and the limiter. Off: the plain sum of the channels, unlimited
  // and undelayed. Switching resets the limiter's delay line.
  void SetMasterBus(bool on);
  bool masterBus() const;
  // Frames between a sample entering the master bus and leaving Render (0 with it off).
  int latencyFrames() const;
  // The master gain as a factor (from kMasterGainDb), and the limiter's ceiling as one.
  static float MasterGain();
  static float Ceiling();

  // Mixes the next `frames` frames into `out` (frames * format().channels floats, overwritten).
  void Render(float* out, int frames);
  std::int64_t framesRendered() const;

 private:
  // A clip as mixing reads it: its length in output frames and the input frames per output
  // frame. An empty clip (null) reads as silence of no length.
  struct ClipData {
    AudioClipRef clip;
    double step = 1.0;
    std::int64_t frames = 0;
    bool sameRate = true;
  };
  struct Voice {
    ClipId clip;
    ClipData data;
    std::int64_t pos = 0;
    float volume = 1.0f;
    AudioChannel channel = AudioChannel::Sfx;
    int key = -1;
  };
  struct Source {
    SourceSettings settings;
    ClipData data;
    std::int64_t pos = 0;
    bool playing = false;
  };
  struct Music {
    std::vector<ClipId> editions;
    std::vector<ClipData> data;
    std::vector<float> gains;
    int target = -1;
    std::int64_t pos = 0;
    std::int64_t length = 0;
    bool playing = false;
  };
  struct Channel {
    bool muted = false;
    float volume = 1.0f;
    float gain = 1.0f;  // what is applied now, gliding toward muted ? 0 : volume
  };

  ClipData DataLocked(ClipId id) const;
  static void AddFrame(const ClipData& d, std::int64_t frame, float gain, float* dst,
                       int outChannels);
  void RefreshMusicLocked();
  void MixMusicLocked(float* bus, int frames);
  void MixSourcesLocked(float* const* buses, int frames);
  void MixVoicesLocked(float* const* buses, int frames);

  mutable std::mutex mutex_;
  MixFormat format_;
  std::vector<AudioClipRef> clips_;  // by id; null for a reserved id not filled yet
  Music music_;
  std::vector<Voice> voices_;  // oldest first
  std::map<int, Source> sources_;
  Channel channels_[kAudioChannelCount];
  std::vector<float> buses_[kAudioChannelCount];
  bool masterBus_ = true;
  PeakLimiter limiter_;
  std::int64_t framesRendered_ = 0;
};

}  // namespace zv
