/*
 * Mixes music, keyed sources and one-shot voices into one float bus per audio channel, then ramps
 * each bus to its volume or mute and sums them. With the master bus on, the sum also takes a fixed
 * gain and a peak limiter. Clips sit in a table that only grows and are named by index. Positions
 * count output frames at the mix rate, so a format change has to rescale them and rebuild the
 * per-clip data. Methods that touch the state take the one mutex; those ending in Locked expect
 * the caller to hold it.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace zv {

namespace {

bool ValidFormat(const MixFormat& f) {
  return (f.channels == 1 || f.channels == 2) && f.sampleRate >= AudioClip::kMinSampleRate &&
         f.sampleRate <= AudioClip::kMaxSampleRate;
}

// Amplitude, not power: 0 dB gives 1.0 and -20 dB gives 0.1.
float DbToGain(double db) {
  return static_cast<float>(std::pow(10.0, db / 20.0));
}

PeakLimiter::Settings LimiterSettings() {
  PeakLimiter::Settings s;
  s.lookaheadSeconds = Mixer::kLimiterLookaheadSeconds;
  s.releaseSeconds = Mixer::kLimiterReleaseSeconds;
  s.ceiling = Mixer::Ceiling();
  return s;
}

// Keeps the moment in seconds across a rate change: frame 22050 at 44100 Hz becomes 24000 at 48000
// Hz. Fractions are cut off.
std::int64_t Rescale(std::int64_t pos, int from, int to) {
  return from > 0 ? static_cast<std::int64_t>(static_cast<double>(pos) * to / from) : pos;
}

}  // namespace

const char* AudioChannelName(AudioChannel channel) {
  return channel == AudioChannel::Music ? "music" : "sound effects";
}

// An unusable format falls back to the default one. The limiter reads the checked format_, not the
// argument; members initialise in declaration order, so format_ must be declared before limiter_.
Mixer::Mixer(MixFormat format)
    : format_(ValidFormat(format) ? format : MixFormat{}),
      limiter_(format_.sampleRate, format_.channels, LimiterSettings()) {}

float Mixer::MasterGain() {
  static const float gain = DbToGain(kMasterGainDb);
  return gain;
}

float Mixer::Ceiling() {
  static const float ceiling = DbToGain(kCeilingDb);
  return ceiling;
}

MixFormat Mixer::format() const {
  std::lock_guard lock(mutex_);
  return format_;
}

// An unusable format returns false and changes nothing; the present one returns true without
// resetting the limiter.
bool Mixer::SetFormat(MixFormat format) {
  if (!ValidFormat(format)) return false;
  std::lock_guard lock(mutex_);
  if (format == format_) return true;
  const int oldRate = format_.sampleRate;
  // Set before the refreshes below, because DataLocked works out steps and lengths from format_.
  format_ = format;
  // Rescaled before the refresh, which wraps the position against the loop length at the new rate.
  music_.pos = Rescale(music_.pos, oldRate, format.sampleRate);
  RefreshMusicLocked();
  for (auto& v : voices_) {
    v.data = DataLocked(v.clip);
    v.pos = Rescale(v.pos, oldRate, format.sampleRate);
  }
  for (auto& [key, s] : sources_) {
    s.data = DataLocked(s.settings.clip);
    s.pos = Rescale(s.pos, oldRate, format.sampleRate);
  }
  for (auto& b : buses_) b.clear();
  limiter_.Reset(format.sampleRate, format.channels);
  return true;
}

Mixer::ClipId Mixer::AddClip(AudioClipRef clip) {
  if (!clip) return kNoClip;
  std::lock_guard lock(mutex_);
  clips_.push_back(std::move(clip));
  return static_cast<ClipId>(clips_.size() - 1);
}

// Hands out an id whose slot stays empty until FillClip. Music or a source may already use it and
// stays silent; PlayVoice drops a play of it.
Mixer::ClipId Mixer::ReserveClip() {
  std::lock_guard lock(mutex_);
  clips_.push_back(nullptr);
  return static_cast<ClipId>(clips_.size() - 1);
}

// Fills a reserved slot once: a null clip, an unknown id or a slot already filled gives false.
bool Mixer::FillClip(ClipId id, AudioClipRef clip) {
  if (!clip) return false;
  std::lock_guard lock(mutex_);
  if (id < 0 || id >= static_cast<ClipId>(clips_.size())) return false;
  AudioClipRef& slot = clips_[static_cast<std::size_t>(id)];
  if (slot) return false;
  slot = std::move(clip);
  // Whatever already plays this id goes on from where it is, now with sound.
  if (std::find(music_.editions.begin(), music_.editions.end(), id) != music_.editions.end())
    RefreshMusicLocked();
  // Voices need no such update, since PlayVoice never starts one on an empty slot.
  for (auto& [key, src] : sources_) {
    if (src.settings.clip == id) src.data = DataLocked(id);
  }
  return true;
}

Mixer::ClipData Mixer::DataLocked(ClipId id) const {
  ClipData d;
  if (id < 0 || id >= static_cast<ClipId>(clips_.size())) return d;
  d.clip = clips_[static_cast<std::size_t>(id)];
  if (!d.clip) return d;
  d.sameRate = d.clip->sampleRate == format_.sampleRate;
  // Clip frames to advance per output frame: a 22050 Hz clip in a 44100 Hz mix gives 0.5.
  d.step = static_cast<double>(d.clip->sampleRate) / format_.sampleRate;
  d.frames = ResampledFrames(*d.clip, format_.sampleRate);
  return d;
}

// Adds output frame `frame` of `d` times `gain` to one output frame of `outChannels` values.
void Mixer::AddFrame(const ClipData& d, std::int64_t frame, float gain, float* dst,
                     int outChannels) {
  // Past its end a clip adds nothing, which is how a shorter edition goes silent while the loop
  // runs on. The check also keeps data without frames from reaching the clip pointer below.
  if (frame < 0 || frame >= d.frames) return;
  const AudioClip& clip = *d.clip;
  float l, r;
  if (d.sameRate) {
    const float* s = clip.samples.data() + frame * clip.channels;
    l = s[0];
    r = clip.channels == 2 ? s[1] : l;
  } else {
    l = ResampledSample(clip, d.step, frame, 0);
    r = clip.channels == 2 ? ResampledSample(clip, d.step, frame, 1) : l;
  }
  if (clip.channels == 1) {
    const float v = l * gain;
    dst[0] += v;
    if (outChannels == 2) dst[1] += v;
  } else if (outChannels == 2) {
    dst[0] += l * gain;
    dst[1] += r * gain;
  } else {
    // Stereo into a mono mix is averaged: 0.8 and 0.4 add 0.6 times the gain. A mono clip goes to
    // both outputs at full gain instead.
    dst[0] += 0.5f * (l + r) * gain;
  }
}

AudioClipRef Mixer::Clip(ClipId id) const {
  std::lock_guard lock(mutex_);
  if (id < 0 || id >= static_cast<ClipId>(clips_.size())) return nullptr;
  return clips_[static_cast<std::size_t>(id)];
}

std::int64_t Mixer::ClipFrames(ClipId id) const {
  std::lock_guard lock(mutex_);
  return DataLocked(id).frames;
}

// ---- music ----

void Mixer::RefreshMusicLocked() {
  // Rebuilds data in the order of editions, as the mixing loop indexes both alike. The loop is as
  // long as the longest edition: with 1000 and 900 frames it wraps at 1000.
  music_.data.clear();
  music_.length = 0;
  for (ClipId id : music_.editions) {
    ClipData d = DataLocked(id);
    music_.length = std::max(music_.length, d.frames);
    music_.data.push_back(std::move(d));
  }
  // A length of 0, when no edition has a clip yet, must not reach the modulo.
  if (music_.length > 0)
    music_.pos %= music_.length;
  else
    music_.pos = 0;
}

// Bad arguments return before anything changes, so the music already playing goes on. The chosen
// edition starts at full gain, without a fade-in.
bool Mixer::PlayMusic(std::span<const ClipId> editions, int edition) {
  if (editions.empty() || edition < 0 || edition >= static_cast<int>(editions.size())) return false;
  std::lock_guard lock(mutex_);
  music_.editions.assign(editions.begin(), editions.end());
  music_.gains.assign(editions.size(), 0.0f);
  music_.gains[static_cast<std::size_t>(edition)] = 1.0f;
  music_.target = edition;
  music_.pos = 0;
  music_.playing = true;
  RefreshMusicLocked();
  return true;
}

bool Mixer::SetMusicEdition(int edition) {
  std::lock_guard lock(mutex_);
  if (!music_.playing || edition < 0 || edition >= static_cast<int>(music_.editions.size()))
    return false;
  // Only the target changes; MixMusicLocked moves the gains frame by frame, and the shared
  // position keeps the beat.
  music_.target = edition;
  return true;
}

void Mixer::StopMusic() {
  std::lock_guard lock(mutex_);
  music_ = Music{};
}

bool Mixer::musicPlaying() const {
  std::lock_guard lock(mutex_);
  return music_.playing;
}

// Gives the edition being faded to, even while the earlier one is still louder.
int Mixer::musicEdition() const {
  std::lock_guard lock(mutex_);
  return music_.playing ? music_.target : -1;
}

std::int64_t Mixer::musicPosition() const {
  std::lock_guard lock(mutex_);
  return music_.pos;
}

std::int64_t Mixer::musicLength() const {
  std::lock_guard lock(mutex_);
  return music_.length;
}

float Mixer::editionGain(int edition) const {
  std::lock_guard lock(mutex_);
  if (edition < 0 || edition >= static_cast<int>(music_.gains.size())) return 0.0f;
  return music_.gains[static_cast<std::size_t>(edition)];
}

void Mixer::MixMusicLocked(float* bus, int frames) {
  // With no clip loaded the position stands still, so the track begins at its start once an
  // edition is filled.
  if (!music_.playing || music_.length <= 0) return;
  const int ch = format_.channels;
  const float step = static_cast<float>(1.0 / (kEditionFadeSeconds * format_.sampleRate));
  const std::size_t count = music_.editions.size();
  for (int f = 0; f < frames; ++f) {
    float* dst = bus + static_cast<std::size_t>(f) * ch;
    for (std::size_t e = 0; e < count; ++e) {
      float& g = music_.gains[e];
      const float want = static_cast<int>(e) == music_.target ? 1.0f : 0.0f;
      // A linear fade from whatever gain the edition has now, so a change of target in mid-fade
      // makes no jump. The min and max land exactly on the wanted value, which ends the fade.
      if (g != want) g = want > g ? std::min(want, g + step) : std::max(want, g - step);
      if (g > 0.0f) AddFrame(music_.data[e], music_.pos, g, dst, ch);
    }
    if (++music_.pos >= music_.length) music_.pos = 0;
  }
}

// ---- effects ----

void Mixer::PlayVoice(ClipId clip, float volume, AudioChannel channel, int exclusiveKey) {
  std::lock_guard lock(mutex_);
  ClipData data = DataLocked(clip);
  // A play on a muted channel is dropped, not run silently, so unmuting does not reveal its tail.
  if (!data.clip || channels_[static_cast<int>(channel)].muted) return;
  // A key of 0 or more allows one voice at a time; a negative key lets plays overlap. A play
  // dropped above leaves the earlier voice sounding.
  if (exclusiveKey >= 0) {
    std::erase_if(voices_, [&](const Voice& v) { return v.key == exclusiveKey; });
  }
  // New voices are added at the back, so the front one is the oldest and makes room.
  if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(
      {clip, std::move(data), 0, std::clamp(volume, 0.0f, 1.0f), channel, exclusiveKey});
}

int Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void Mixer::StopVoices() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::MixVoicesLocked(float* const* buses, int frames) {
  const int ch = format_.channels;
  for (auto& v : voices_) {
    float* bus = buses[static_cast<int>(v.channel)];
    const std::int64_t n = std::min<std::int64_t>(frames, v.data.frames - v.pos);
    for (std::int64_t f = 0; f < n; ++f) AddFrame(v.data, v.pos + f, v.volume, bus + f * ch, ch);
    // The count can be negative if a format change left the position past the end; the position
    // must not move back then.
    v.pos += std::max<std::int64_t>(n, 0);
  }
  std::erase_if(voices_, [](const Voice& v) { return v.pos >= v.data.frames; });
}

// ---- sources ----

void Mixer::UpdateSource(int key, const SourceSettings& settings) {
  std::lock_guard lock(mutex_);
  SourceSettings s = settings;
  s.volume = std::clamp(s.volume, 0.0f, 1.0f);
  // The first update creates the source. PlaySource ignores an unknown key, so the update has to
  // come first.
  auto [it, created] = sources_.try_emplace(key);
  Source& src = it->second;
  const bool clipChanged = created || src.settings.clip != s.clip;
  src.settings = s;
  // Only another clip restarts the position; changes of volume, mute or loop carry on in place.
  if (clipChanged) {
    src.data = DataLocked(s.clip);
    src.pos = 0;
  }
}

void Mixer::PlaySource(int key) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(key);
  if (it == sources_.end()) return;
  // A source that already plays is not restarted; a stopped one begins again from 0.
  if (!it->second.playing) it->second.pos = 0;
  it->second.playing = true;
}

void Mixer::StopSource(int key) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(key);
  if (it != sources_.end()) it->second.playing = false;
}

void Mixer::RemoveSource(int key) {
  std::lock_guard lock(mutex_);
  sources_.erase(key);
}

bool Mixer::sourcePlaying(int key) const {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(key);
  return it != sources_.end() && it->second.playing;
}

void Mixer::MixSourcesLocked(float* const* buses, int frames) {
  const int ch = format_.channels;
  for (auto& [key, src] : sources_) {
    if (!src.playing || src.data.frames <= 0) continue;
    const std::int64_t len = src.data.frames;
    const bool follow = src.settings.followMusic && music_.playing;
    // Mixed after the music, whose position has already moved past this buffer.
    if (follow) {
      const std::int64_t total = std::max<std::int64_t>(music_.length, 1);
      // Steps back to the music position at the start of this buffer. With position 100, 512
      // frames and length 1000, -412 becomes 588. The second modulo is needed because a C++
      // remainder keeps the minus sign; the last one wraps into a shorter clip.
      src.pos = (((music_.pos - frames) % total + total) % total) % len;
    }
    float* bus = buses[static_cast<int>(src.settings.channel)];
    // A muted source still advances below, so it comes back at the right place.
    const float gain = src.settings.mute ? 0.0f : src.settings.volume;
    for (int f = 0; f < frames; ++f) {
      // Checked before mixing a frame, so a clip that ends exactly with the buffer counts as
      // playing until the next one. A source following the music wraps even with loop off.
      if (src.pos >= len) {
        if (!src.settings.loop && !follow) {
          src.playing = false;
          break;
        }
        src.pos = 0;
      }
      if (gain > 0.0f)
        AddFrame(src.data, src.pos, gain, bus + static_cast<std::size_t>(f) * ch, ch);
      ++src.pos;
    }
  }
}

// ---- channels ----

void Mixer::SetMuted(AudioChannel channel, bool muted) {
  std::lock_guard lock(mutex_);
  channels_[static_cast<int>(channel)].muted = muted;
}

bool Mixer::muted(AudioChannel channel) const {
  std::lock_guard lock(mutex_);
  return channels_[static_cast<int>(channel)].muted;
}

void Mixer::SetVolume(AudioChannel channel, float volume) {
  std::lock_guard lock(mutex_);
  // Tested for finiteness first because std::clamp would let a NaN through into the mix.
  channels_[static_cast<int>(channel)].volume =
      std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float Mixer::volume(AudioChannel channel) const {
  std::lock_guard lock(mutex_);
  return channels_[static_cast<int>(channel)].volume;
}

// ---- rendering ----

void Mixer::Render(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard lock(mutex_);
  const int ch = format_.channels;
  const std::size_t values = static_cast<std::size_t>(frames) * ch;
  float* buses[kAudioChannelCount];
  for (int c = 0; c < kAudioChannelCount; ++c) {
    // assign() keeps the capacity: a steady buffer size allocates nothing after the first call.
    buses_[c].assign(values, 0.0f);
    buses[c] = buses_[c].data();
  }
  // Music goes first, as the sources that follow it work back from its advanced position.
  MixMusicLocked(buses[static_cast<int>(AudioChannel::Music)], frames);
  MixSourcesLocked(buses, frames);
  MixVoicesLocked(buses, frames);

  const float ramp = static_cast<float>(1.0 / (kChannelRampSeconds * format_.sampleRate));
  std::fill(out, out + values, 0.0f);
  for (int c = 0; c < kAudioChannelCount; ++c) {
    Channel& chan = channels_[c];
    const float want = chan.muted ? 0.0f : chan.volume;
    const float* bus = buses[c];
    for (int f = 0; f < frames; ++f) {
      // The gain moves a little each frame so that a mute or volume change makes no click. Muted
      // buses were still mixed above, so music keeps its place.
      if (chan.gain != want) {
        chan.gain =
            want > chan.gain ? std::min(want, chan.gain + ramp) : std::max(want, chan.gain - ramp);
      }
      if (chan.gain == 0.0f) continue;
      for (int k = 0; k < ch; ++k) out[f * ch + k] += bus[f * ch + k] * chan.gain;
    }
  }
  // Applied to the sum of the channels, gain first, so the limiter sees the level that goes out.
  if (masterBus_) {
    const float master = MasterGain();
    for (std::size_t i = 0; i < values; ++i) out[i] *= master;
    limiter_.Process(out, frames);
  }
  framesRendered_ += frames;
}

// ---- master bus ----

void Mixer::SetMasterBus(bool on) {
  std::lock_guard lock(mutex_);
  // A repeated call must not reset the limiter in the middle of playing.
  if (on == masterBus_) return;
  masterBus_ = on;
  limiter_.Reset(format_.sampleRate, format_.channels);
}

bool Mixer::masterBus() const {
  std::lock_guard lock(mutex_);
  return masterBus_;
}

int Mixer::latencyFrames() const {
  std::lock_guard lock(mutex_);
  // Without the master bus Render skips the limiter, so there is no delay to report.
  return masterBus_ ? limiter_.latencyFrames() : 0;
}

std::int64_t Mixer::framesRendered() const {
  std::lock_guard lock(mutex_);
  return framesRendered_;
}

}  // namespace zv
