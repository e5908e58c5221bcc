// AudioSystem: the engine's audio — music tracks with numbered editions, sound-effect objects,
// the music and sound-effects channels with mute, and the spectrum of what the player hears.
// An engine extension: `AudioSystem::Current()` (or Engine::Extension<AudioSystem>()) on the
// current engine; each engine starts with its own, silent and offline.
//
// Where the sound goes (mode()):
// - Offline (the default; tests and `zorvane sim`): no device at all. At each frame's Input
//   phase the mix is pulled up to the engine's real time (Time::unscaledTime() * rate frames
//   since offline mixing began), so a run is deterministic and the spectrum follows the game's
//   frame clock. The mix can be recorded to a WAV file.
// - Device / DummyDevice: after OpenDevice(device), the sound device pulls the mix on the audio
//   thread; without a working device the silent dummy driver does, at real time. Devices are
//   the platform's (audio_device.h): the engine links no audio library.
// Either way the same Mixer (mixer.h) mixes, so editions, fades and mutes behave the same.
//
// Music: a track is a list of editions, arrangements of one piece of the same length that
// loop in step. PlayMusic starts a track; SetMusicEdition fades to another edition over about
// half a second without moving the beat. Effects: SoundEffect handles, played once each time
// (PlayOneShot overlaps; Play restarts the effect if it still sounds).
//
// Misuse (an unknown handle or name, an edition outside the track, a missing file) is logged
// once per cause and does nothing; the game reports no audio failure to the player.
//
// Spectrum: GetSpectrumData gives the magnitudes of the latest 2048 samples of the mix's first
// channel in 1024 bins (spectrum_analyzer.h), computed at most once per frame. It reads the
// mix after the master bus's limiter but with its fixed headroom undone (mixer.h), at the level
// the audio-reactive visuals are set for.
//
// Threading: the game thread calls everything here; only the device's callbacks run on the
// audio thread, and they touch the Mixer and the analyser, which lock for themselves.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/spectrum_analyzer.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/engine.h"

namespace zv {

enum class AudioMode { Offline, Device, DummyDevice };

// A sound effect known to the current engine's AudioSystem. Cheap to copy; an empty handle
// (or one from another engine) plays nothing.
class SoundEffect {
 public:
  SoundEffect() = default;
  explicit SoundEffect(int id) : id_(id) {}
  int id() const { return id_; }
  bool valid() const { return id_ >= 0; }
  // Plays the effect from its start, cutting it short first if it is still sounding.
  void Play(float volume = 1.0f) const;
  // Plays the effect once more, over any earlier plays still sounding.
  void PlayOneShot(float volume = 1.0f) const;
  bool operator==(const SoundEffect&) const = default;

 private:
  int id_ = -1;
};

// A music track known to an AudioSystem.
struct MusicTrack {
  int id = -1;
  bool valid() const { return id >= 0; }
  bool operator==(const MusicTrack&) const = default;
};

class AudioSystem : public EngineExtension {
 public:
  static constexpr int kSpectrumBins = SpectrumAnalyzer::kBins;
  static constexpr int kFftSize = SpectrumAnalyzer::kFftSize;
  // File endings of clips, in the order a resource path without one tries them: a WAV beside
  // the shipped Ogg file (a test's, a mod's) is the one played.
  static constexpr const char* kClipExtensions[] = {".wav", ".ogg"};

  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current engine's audio (made on first use); nullptr when no engine is current.
  static AudioSystem* Current();

  // ---- output ----
  AudioMode mode() const { return mode_; }
  MixFormat format() const { return mixer_.format(); }
  // Offline mix format (default 44100 Hz stereo). Refused (false) while a device plays or for
  // an unusable format. Offline mixing restarts its clock from the current frame.
  bool SetOfflineFormat(MixFormat format);
  // Opens `device` (falling back to the dummy driver as the options allow) and plays through
  // it; this system owns the device from here on. False: the reason is logged, the device is
  // dropped and the audio stays offline. While a device plays, true and `device` is dropped.
  bool OpenDevice(std::unique_ptr<AudioDevice> device, const AudioDeviceOptions& options = {});
  // Closes and drops the device; the audio goes back to offline mixing from the current frame.
  void CloseDevice();
  // The driver playing ("dummy", "pulseaudio"...), empty offline.
  std::string deviceDriver() const { return device_ ? device_->driverName() : std::string(); }

  // Offline: mixes `frames` frames right now (the frame clock calls this at each Input phase;
  // tools and tests may call it to run the mix ahead). Ignored while a device plays.
  void MixOffline(std::int64_t frames);
  // Frames mixed offline since this system was made.
  std::int64_t framesMixed() const { return framesMixed_; }
  // Offline: whether anyone hears the mix (true by default). When no one does (a headless run
  // with no sound written out) the frame clock mixes nothing and the spectrum stays silent, so
  // the mixing and the analysis cost nothing; a recording mixes all the same. Nothing of the
  // gameplay reads the mix or the spectrum, only the audio-reactive looks do.
  void SetListened(bool listened) { listened_ = listened; }
  bool listened() const { return listened_ || recorder_ != nullptr; }

  // Offline: records the mix from now on into a 16-bit WAV at the mix rate, mono (channels 1,
  // the channels averaged) or stereo (2, a mono mix doubled). False: the reason is logged.
  bool StartRecording(const std::filesystem::path& path, int channels);
  // Completes the file; false when something could not be written (logged).
  bool StopRecording();
  bool isRecording() const { return recorder_ != nullptr; }

  // ---- clips ----
  // A clip from the game's resources: "Audio/Sfx/BlastOff" -> <assets>/Audio/Sfx/BlastOff.wav,
  // else BlastOff.ogg (see engine/storage/resources.h for the root and the path rules); a path
  // with one of the endings is taken as it is. A file is decoded once per process (again only
  // when it changed on disk) and its clip shared by every engine; nullptr (logged once) when
  // missing or damaged.
  AudioClipRef LoadClip(std::string_view resourcePath);

  // ---- sound effects ----
  // Registers `clip` as the effect `name` (a second effect with a used name replaces the
  // name's lookup, not the first effect). A null clip gives an empty handle.
  SoundEffect AddSfx(std::string name, const AudioClipRef& clip);
  // Registers the effect of a resource (see LoadClip), named after the path's last part
  // ("BlastOff"). The clip is decoded when the effect first plays, so the game's effects cost
  // nothing at start-up; a missing file or a refused path gives an empty handle (logged).
  SoundEffect LoadSfx(std::string_view resourcePath);
  SoundEffect FindSfx(std::string_view name) const;
  const std::string& SfxName(SoundEffect sfx) const;
  // One-shot play, overlapping earlier plays (see SoundEffect for the restarting play).
  void PlaySfx(SoundEffect sfx, float volume = 1.0f);
  void PlaySfx(std::string_view name, float volume = 1.0f);
  void RestartSfx(SoundEffect sfx, float volume = 1.0f);

  // ---- music ----
  // Registers a track; editions are numbered from 0 in the given order. Editions should be
  // equally long (a warning is logged otherwise: the shorter ones go silent at their end).
  // Null clips (missing files) play as silence.
  MusicTrack AddMusicTrack(std::string name, std::vector<AudioClipRef> editions);
  // A track whose editions are loaded from the resources (see LoadClip) on first use, when an
  // edition is played, faded to or asked for: a track of six long editions costs nothing at
  // start-up, and only the editions that play are ever decoded and held.
  MusicTrack LoadMusicTrack(std::string name, std::span<const std::string> editionPaths);
  int EditionCount(MusicTrack track) const;
  // The clip of an edition, loading it first if needed (null outside the track or for a
  // missing file).
  AudioClipRef EditionClip(MusicTrack track, int edition);

  // Plays `track` from its start on `edition`; when that track already plays this is
  // SetMusicEdition(edition), keeping the beat.
  void PlayMusic(MusicTrack track, int edition = 0);
  // Fades the playing track to `edition`; the edition already chosen changes nothing.
  void SetMusicEdition(int edition);
  void StopMusic();
  MusicTrack playingTrack() const { return playing_; }
  // The chosen edition of the playing track; -1 without music.
  int musicEdition() const { return mixer_.musicEdition(); }
  // Frames into the playing track's loop, at the mix rate.
  std::int64_t musicPosition() const { return mixer_.musicPosition(); }

  // ---- channels ----
  void Mute(AudioChannel channel) { SetMuted(channel, true); }
  void Unmute(AudioChannel channel) { SetMuted(channel, false); }
  void SetMuted(AudioChannel channel, bool muted) { mixer_.SetMuted(channel, muted); }
  bool IsMuted(AudioChannel channel) const { return mixer_.muted(channel); }
  void SetVolume(AudioChannel channel, float volume) { mixer_.SetVolume(channel, volume); }
  float Volume(AudioChannel channel) const { return mixer_.volume(channel); }

  // ---- spectrum ----
  // Fills `out` with the latest spectrum, bin 0 first: min(out.size(), 1024) bins; entries
  // past 1024 are set to 0.
  void GetSpectrumData(std::span<float> out);

  // ---- for AudioSource components ----
  Mixer::ClipId ClipIdFor(const AudioClipRef& clip);
  int NewSourceKey() { return nextSourceKey_++; }

  Mixer& mixer() { return mixer_; }
  void OnPhase(FramePhase phase) override;

 private:
  struct Effect {
    std::string name;
    Mixer::ClipId clip = Mixer::kNoClip;
    std::string path;  // resource path of a clip still to load; empty once loaded
  };
  struct Track {
    std::string name;
    std::vector<AudioClipRef> clips;
    std::vector<Mixer::ClipId> ids;
    std::vector<std::string> paths;  // of editions still to load; empty once loaded
    double length = -1.0;            // seconds, of the first edition known
  };

  void RestartClock();
  void WarnOnce(const std::string& key, const std::string& message);
  // The effect of a handle, its clip loaded (nullptr, logged, for an unknown handle).
  const Effect* EffectFor(SoundEffect sfx);
  // Loads a lazily loaded effect's clip the first time it plays.
  void LoadEffect(Effect& e);
  // The file a clip's resource path names (see LoadClip); empty, logged, for a refused path.
  std::filesystem::path ClipFile(std::string_view resourcePath);
  // Loads a lazily loaded edition the first time it is needed (nothing for a loaded one).
  void LoadEdition(MusicTrack track, int edition);
  void CheckEditionLength(Track& t, const AudioClip& clip);

  Mixer mixer_;
  SpectrumAnalyzer analyzer_;
  std::unique_ptr<AudioDevice> device_;
  AudioMode mode_ = AudioMode::Offline;

  // Offline frame clock: frames due = (unscaled time - origin) * rate.
  double clockOrigin_ = 0.0;
  std::int64_t clockFrames_ = 0;
  bool listened_ = true;
  std::int64_t framesMixed_ = 0;
  std::vector<float> scratch_;
  std::vector<float> recordScratch_;
  std::unique_ptr<WavWriter> recorder_;

  std::map<std::string, AudioClipRef, std::less<>> clipCache_;
  std::map<const AudioClip*, Mixer::ClipId> clipIds_;
  std::vector<Effect> effects_;
  std::map<std::string, int, std::less<>> effectByName_;
  std::vector<Track> tracks_;
  MusicTrack playing_;
  int nextSourceKey_ = 0;

  std::array<float, kSpectrumBins> spectrum_{};
  long spectrumFrame_ = -1;
  std::int64_t spectrumMixed_ = -1;

  std::set<std::string, std::less<>> warned_;
};

}  // namespace zv
