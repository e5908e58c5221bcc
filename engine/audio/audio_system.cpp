/*
 * Drives the mixer and decides when sound is decoded. With no device open, OnPhase turns elapsed
 * time into frames due and MixOffline renders them to the analyzer and any recording; an open
 * device takes over the pulling, and clockFrames_ rests until CloseDevice restarts the clock.
 * Effects and music editions loaded by path can reserve a mixer clip id at once and be decoded at
 * first use, when FillClip puts the clip under that id. Paths go through ClipFile, then LoadClip's
 * cache for this object, then LoadShared's cache for the process.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/resources.h"

namespace zv {

namespace {
// Offline mixing works in slices of this many frames, so a long frame needs no big buffer.
constexpr std::int64_t kSliceFrames = 1024;
// SfxName returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoName;

// Decoded files, shared by every engine of the process (clips are immutable): the game's
// music is decoded once, not once per engine. A file changed on disk is read again.
struct FileClip {
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  AudioClipRef clip;
};

// The lock covers only the map, not the decoding: two threads asking for a new file may both
// decode it, and the later result replaces the entry. Failures are not stored here.
ClipResult LoadShared(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, FileClip> files;
  // With an error code a missing file doesn't throw; it skips the cache and LoadClipFile supplies
  // the error text.
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(file, ec);
  const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  if (!ec) {
    std::lock_guard lock(mutex);
    auto it = files.find(file);
    if (it != files.end() && it->second.time == time && it->second.size == size) {
      ClipResult r;
      r.clip = it->second.clip;
      return r;
    }
  }
  ClipResult r = LoadClipFile(file);
  if (r && !ec) {
    std::lock_guard lock(mutex);
    files[file] = {time, size, r.clip};
  }
  return r;
}
}  // namespace

// ---- SoundEffect ----

void SoundEffect::Play(float volume) const {
  if (AudioSystem* audio = AudioSystem::Current()) audio->RestartSfx(*this, volume);
}

void SoundEffect::PlayOneShot(float volume) const {
  if (AudioSystem* audio = AudioSystem::Current()) audio->PlaySfx(*this, volume);
}

// ---- set-up ----

AudioSystem::AudioSystem() {
  // The visuals were tuned on the mix before the master bus turned it down for headroom.
  analyzer_.SetInputGain(1.0f / Mixer::MasterGain());
  RestartClock();
}

AudioSystem::~AudioSystem() {
  // The device's callbacks point into this object: stop them before anything goes.
  if (device_) device_->Close();
  StopRecording();
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Extension<AudioSystem>() : nullptr;
}

void AudioSystem::WarnOnce(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) Log::Warning("Audio: " + message);
}

// Origin and frame count belong together: OnPhase compares the frames due since the origin with
// the count, so resetting one alone would cause a burst or a silence.
void AudioSystem::RestartClock() {
  clockOrigin_ = Engine::Current() ? Time::unscaledTime() : 0.0;
  clockFrames_ = 0;
}

bool AudioSystem::SetOfflineFormat(MixFormat format) {
  if (mode_ != AudioMode::Offline) {
    WarnOnce("format-device", "the mix format follows the sound device while it is open");
    return false;
  }
  if (!mixer_.SetFormat(format)) {
    Log::Warning("Audio: unusable mix format " + std::to_string(format.sampleRate) + " Hz, " +
                 std::to_string(format.channels) + " channel(s)");
    return false;
  }
  // The count was in frames of the old rate. Without a restart, 10 s at 22050 Hz (220500 frames)
  // would leave 220500 more due after a change to 44100 Hz.
  RestartClock();
  return true;
}

bool AudioSystem::OpenDevice(std::unique_ptr<AudioDevice> device,
                             const AudioDeviceOptions& options) {
  // An open device stays in use; the one passed in is dropped.
  if (mode_ != AudioMode::Offline) return true;
  if (!device) {
    Log::Warning("Audio: no sound device was given; mixing offline, silent");
    return false;
  }
  StopRecording();  // recording is an offline feature
  std::string error;
  if (!device->Open(options, mixer_, analyzer_, &error)) {
    Log::Warning("Audio: " + error + "; mixing offline, silent");
    return false;
  }
  device_ = std::move(device);
  mode_ = device_->isDummy() ? AudioMode::DummyDevice : AudioMode::Device;
  return true;
}

void AudioSystem::CloseDevice() {
  if (device_) device_->Close();
  device_.reset();
  if (mode_ != AudioMode::Offline) {
    mode_ = AudioMode::Offline;
    // Offline time starts afresh here; otherwise the whole time spent on the device would be due
    // as one burst.
    RestartClock();
  }
}

// ---- offline mixing ----

void AudioSystem::MixOffline(std::int64_t frames) {
  if (mode_ != AudioMode::Offline || frames <= 0) return;
  const MixFormat f = mixer_.format();
  while (frames > 0) {
    const int n = static_cast<int>(std::min(frames, kSliceFrames));
    // Sized to the slice exactly, since the recorder is given the whole vector: 2500 frames go as
    // 1024, 1024 and 452.
    scratch_.resize(static_cast<std::size_t>(n) * f.channels);
    mixer_.Render(scratch_.data(), n);
    analyzer_.Feed(scratch_.data(), n, f.channels);
    if (recorder_) {
      const int rc = recorder_->channels();
      if (rc == f.channels) {
        recorder_->Write(scratch_);
      } else {
        // The code below takes one side to be mono and the other stereo. Stereo is averaged to
        // mono (0.5 and 0.1 give 0.3); mono is copied to both channels.
        recordScratch_.resize(static_cast<std::size_t>(n) * rc);
        for (int i = 0; i < n; ++i) {
          if (rc == 1) {
            recordScratch_[i] = 0.5f * (scratch_[2 * i] + scratch_[2 * i + 1]);
          } else {
            recordScratch_[2 * i] = recordScratch_[2 * i + 1] = scratch_[i];
          }
        }
        recorder_->Write(recordScratch_);
      }
    }
    frames -= n;
    // GetSpectrumData compares this total to see whether anything new was mixed.
    framesMixed_ += n;
  }
}

bool AudioSystem::StartRecording(const std::filesystem::path& path, int channels) {
  StopRecording();
  if (mode_ != AudioMode::Offline) {
    Log::Warning("Audio: recording works in offline mixing only");
    return false;
  }
  auto writer = std::make_unique<WavWriter>();
  if (!writer->Open(path, mixer_.format().sampleRate, channels)) {
    Log::Warning("Audio: cannot record: " + writer->error());
    return false;
  }
  recorder_ = std::move(writer);
  return true;
}

bool AudioSystem::StopRecording() {
  if (!recorder_) return true;
  const bool ok = recorder_->Close();
  if (!ok) Log::Warning("Audio: recording incomplete: " + recorder_->error());
  recorder_.reset();
  return ok;
}

void AudioSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input || mode_ != AudioMode::Offline) return;
  const double rate = mixer_.format().sampleRate;
  // The total since the origin is rounded, not each step, so errors don't add up: 16 ms steps at
  // 44100 Hz give 706, then 1411 in total, so 705 the second time.
  const auto due =
      static_cast<std::int64_t>(std::llround((Time::unscaledTime() - clockOrigin_) * rate));
  if (due > clockFrames_) {
    // While listened() is false the frames are skipped but still counted, so no backlog is mixed
    // when it turns true.
    if (listened()) MixOffline(due - clockFrames_);
    clockFrames_ = due;
  }
}

// ---- clips ----

AudioClipRef AudioSystem::LoadClip(std::string_view resourcePath) {
  // A null entry counts as found: a path that failed is not tried again by this object.
  if (auto it = clipCache_.find(resourcePath); it != clipCache_.end()) return it->second;
  AudioClipRef clip;
  std::string key(resourcePath);
  if (const std::filesystem::path file = ClipFile(resourcePath); !file.empty()) {
    ClipResult r = LoadShared(file);
    if (r) {
      clip = r.clip;
    } else {
      WarnOnce("clip:" + key, "cannot load \"" + key + "\": " + r.error);
    }
  }
  clipCache_.emplace(std::move(key), clip);
  return clip;
}

// An empty result means the path was refused. A path that already has a known ending is returned
// without checking that the file exists.
std::filesystem::path AudioSystem::ClipFile(std::string_view resourcePath) {
  if (!Resources::IsSafePath(resourcePath)) {
    WarnOnce("path:" + std::string(resourcePath),
             "refused resource path \"" + std::string(resourcePath) + "\"");
    return {};
  }
  const std::filesystem::path base = Resources::Shared().Root() / resourcePath;
  // std::find, not the ranges form: the browser build's standard library has no ranges::find.
  const std::string extension = base.extension().string();
  if (std::find(std::begin(kClipExtensions), std::end(kClipExtensions), extension) !=
      std::end(kClipExtensions)) {
    return base;
  }
  for (const char* ext : kClipExtensions) {
    std::error_code ec;
    if (std::filesystem::exists(base.string() + ext, ec)) return base.string() + ext;
  }
  // None is there: the first ending tried names the missing file.
  return base.string() + kClipExtensions[0];
}

// One id per clip address: asking again for the same clip gives the first id. A null clip has no
// entry and maps to kNoClip.
Mixer::ClipId AudioSystem::ClipIdFor(const AudioClipRef& clip) {
  if (!clip) return Mixer::kNoClip;
  if (auto it = clipIds_.find(clip.get()); it != clipIds_.end()) return it->second;
  const Mixer::ClipId id = mixer_.AddClip(clip);
  clipIds_.emplace(clip.get(), id);  // the mixer holds the clip, so the address stays unique
  return id;
}

// ---- sound effects ----

SoundEffect AudioSystem::AddSfx(std::string name, const AudioClipRef& clip) {
  if (!clip) return SoundEffect();
  const int id = static_cast<int>(effects_.size());
  effects_.push_back({name, ClipIdFor(clip), {}});
  // A repeated name points to the newest effect, while the older handle still reaches its own,
  // because handles are indexes into effects_.
  effectByName_[std::move(name)] = id;
  return SoundEffect(id);
}

SoundEffect AudioSystem::LoadSfx(std::string_view resourcePath) {
  const auto slash = resourcePath.find_last_of('/');
  std::string name(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
  for (std::string_view ext : kClipExtensions) {
    if (name.ends_with(ext)) {
      name.resize(name.size() - ext.size());
      break;
    }
  }
  // A file that is there is decoded when the effect first plays; one that is not (or a
  // refused path) is reported now, as an empty handle.
  std::error_code ec;
  const std::filesystem::path file = ClipFile(resourcePath);
  if (file.empty() || clipCache_.contains(resourcePath) || !std::filesystem::exists(file, ec))
    return AddSfx(std::move(name), LoadClip(resourcePath));
  const int id = static_cast<int>(effects_.size());
  // The stored path marks the effect as not yet decoded; the reserved id lets it be filled later
  // without changing the handle.
  effects_.push_back({name, mixer_.ReserveClip(), std::string(resourcePath)});
  effectByName_[std::move(name)] = id;
  return SoundEffect(id);
}

// An empty path means there is nothing left to do: the effect was added with its clip or has had
// its one attempt.
void AudioSystem::LoadEffect(Effect& e) {
  if (e.path.empty()) return;
  // A damaged file is logged here, once, and the effect stays silent.
  AudioClipRef clip = LoadClip(std::exchange(e.path, std::string()));
  if (!clip) return;
  mixer_.FillClip(e.clip, clip);
  // emplace keeps an id the clip already has, so ClipIdFor goes on returning the earlier one.
  clipIds_.emplace(clip.get(), e.clip);
}

SoundEffect AudioSystem::FindSfx(std::string_view name) const {
  auto it = effectByName_.find(name);
  return it == effectByName_.end() ? SoundEffect() : SoundEffect(it->second);
}

const std::string& AudioSystem::SfxName(SoundEffect sfx) const {
  if (!sfx.valid() || sfx.id() >= static_cast<int>(effects_.size())) return kNoName;
  return effects_[static_cast<std::size_t>(sfx.id())].name;
}

// Not const, since the lookup decodes the effect on first use: that first play waits for the file.
// An effect that failed to load is still returned, with its reserved id unfilled.
const AudioSystem::Effect* AudioSystem::EffectFor(SoundEffect sfx) {
  if (!sfx.valid() || sfx.id() >= static_cast<int>(effects_.size())) {
    WarnOnce("sfx:" + std::to_string(sfx.id()),
             "no sound effect with handle " + std::to_string(sfx.id()));
    return nullptr;
  }
  Effect& e = effects_[static_cast<std::size_t>(sfx.id())];
  LoadEffect(e);
  return &e;
}

void AudioSystem::PlaySfx(SoundEffect sfx, float volume) {
  if (const Effect* e = EffectFor(sfx)) mixer_.PlayVoice(e->clip, volume, AudioChannel::Sfx);
}

void AudioSystem::PlaySfx(std::string_view name, float volume) {
  SoundEffect sfx = FindSfx(name);
  if (!sfx.valid()) {
    WarnOnce("sfxname:" + std::string(name), "no sound effect named \"" + std::string(name) + "\"");
    return;
  }
  PlaySfx(sfx, volume);
}

// Unlike PlaySfx, this hands the mixer the effect's number too, the same one at each restart.
void AudioSystem::RestartSfx(SoundEffect sfx, float volume) {
  if (const Effect* e = EffectFor(sfx))
    mixer_.PlayVoice(e->clip, volume, AudioChannel::Sfx, sfx.id());
}

// ---- music ----

void AudioSystem::CheckEditionLength(Track& t, const AudioClip& clip) {
  // A negative length means none is known yet, and the first clip then sets the reference. Later
  // ones may differ by 1 ms: against 60 s, 60.002 s warns.
  if (t.length >= 0.0 && std::abs(clip.lengthSeconds() - t.length) > 1e-3) {
    WarnOnce("length:" + t.name,
             "the editions of \"" + t.name + "\" differ in length and will drift out of step");
  }
  if (t.length < 0.0) t.length = clip.lengthSeconds();
}

MusicTrack AudioSystem::AddMusicTrack(std::string name, std::vector<AudioClipRef> editions) {
  if (editions.empty()) {
    Log::Warning("Audio: music track \"" + name + "\" has no editions");
    return MusicTrack{};
  }
  Track t;
  t.name = std::move(name);
  for (const auto& clip : editions) {
    // Null editions take a slot too, so ids and clips share the same index.
    t.ids.push_back(ClipIdFor(clip));
    if (clip) CheckEditionLength(t, *clip);
  }
  t.clips = std::move(editions);
  tracks_.push_back(std::move(t));
  return MusicTrack{static_cast<int>(tracks_.size() - 1)};
}

MusicTrack AudioSystem::LoadMusicTrack(std::string name,
                                       std::span<const std::string> editionPaths) {
  if (editionPaths.empty()) {
    Log::Warning("Audio: music track \"" + name + "\" has no editions");
    return MusicTrack{};
  }
  Track t;
  t.name = std::move(name);
  // Null clips fill the slots at once, so EditionCount is right before anything is decoded.
  t.clips.resize(editionPaths.size());
  t.paths.assign(editionPaths.begin(), editionPaths.end());
  for (std::size_t e = 0; e < editionPaths.size(); ++e) t.ids.push_back(mixer_.ReserveClip());
  tracks_.push_back(std::move(t));
  return MusicTrack{static_cast<int>(tracks_.size() - 1)};
}

void AudioSystem::LoadEdition(MusicTrack track, int edition) {
  if (edition < 0 || edition >= EditionCount(track)) return;
  Track& t = tracks_[static_cast<std::size_t>(track.id)];
  const auto e = static_cast<std::size_t>(edition);
  // Tracks from AddMusicTrack have no paths, and an emptied path means the edition was already
  // tried; both end here.
  if (e >= t.paths.size() || t.paths[e].empty()) return;
  const std::string path = std::exchange(t.paths[e], std::string());
  AudioClipRef clip = LoadClip(path);  // a missing file is logged there and plays as silence
  if (!clip) return;
  CheckEditionLength(t, *clip);
  t.clips[e] = clip;
  mixer_.FillClip(t.ids[e], clip);
  // A source given this clip later plays it under the edition's id; one that has it already
  // keeps its own id.
  clipIds_.emplace(clip.get(), t.ids[e]);
}

int AudioSystem::EditionCount(MusicTrack track) const {
  if (!track.valid() || track.id >= static_cast<int>(tracks_.size())) return 0;
  return static_cast<int>(tracks_[static_cast<std::size_t>(track.id)].clips.size());
}

AudioClipRef AudioSystem::EditionClip(MusicTrack track, int edition) {
  if (edition < 0 || edition >= EditionCount(track)) return nullptr;
  LoadEdition(track, edition);
  return tracks_[static_cast<std::size_t>(track.id)].clips[static_cast<std::size_t>(edition)];
}

void AudioSystem::PlayMusic(MusicTrack track, int edition) {
  if (track == playing_ && mixer_.musicPlaying()) {
    SetMusicEdition(edition);
    return;
  }
  // A refused request returns before the mixer is told to play, so current music goes on.
  if (edition < 0 || edition >= EditionCount(track)) {
    WarnOnce(
        "play:" + std::to_string(track.id) + ":" + std::to_string(edition),
        "no edition " + std::to_string(edition) + " in music track " + std::to_string(track.id));
    return;
  }
  // Only the chosen edition is decoded here; the others go to the mixer as ids and can be filled
  // later, as when SetMusicEdition picks them.
  LoadEdition(track, edition);
  mixer_.PlayMusic(tracks_[static_cast<std::size_t>(track.id)].ids, edition);
  playing_ = track;
}

void AudioSystem::SetMusicEdition(int edition) {
  if (mixer_.musicPlaying()) LoadEdition(playing_, edition);
  if (!mixer_.SetMusicEdition(edition)) {
    WarnOnce("edition:" + std::to_string(edition),
             mixer_.musicPlaying() ? "the playing track has no edition " + std::to_string(edition)
                                   : std::string("an edition was chosen while no music plays"));
  }
}

void AudioSystem::StopMusic() {
  mixer_.StopMusic();
  playing_ = MusicTrack{};
}

// ---- spectrum ----

void AudioSystem::GetSpectrumData(std::span<float> out) {
  // Offline the spectrum changes only when more has been mixed; with a device, every frame.
  const long frame = Engine::Current() ? Time::frameCount() : -1;
  // With a device, calls in the same frame share one Compute; without an engine the frame is -1,
  // so each call computes anew.
  const bool stale = mode_ == AudioMode::Offline
                         ? spectrumMixed_ != framesMixed_ || spectrumFrame_ < 0
                         : spectrumFrame_ != frame || frame < 0;
  if (stale) {
    analyzer_.Compute(spectrum_);
    spectrumFrame_ = frame;
    spectrumMixed_ = framesMixed_;
  }
  const std::size_t n = std::min<std::size_t>(out.size(), spectrum_.size());
  std::copy_n(spectrum_.begin(), n, out.begin());
  // A span longer than the spectrum is padded with zeros; a shorter one gets the first values.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
}

}  // namespace zv
