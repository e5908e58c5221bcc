// AudioClip: a decoded sound held in memory, as float samples in [-1, 1] at the clip's own
// sample rate, interleaved when stereo (left first).
//
// Clips are shared read-only through AudioClipRef (std::shared_ptr<const AudioClip>): the
// mixer, audio sources and the game may all hold the same clip; nobody changes it after it has
// been made. Only mono and stereo clips exist.
//
// WAV decoding takes outside bytes (a shipped file may be damaged): every size and offset is
// checked, nothing is read past the end, and a refused file comes back as an error text, never
// as a crash or a half-filled clip. Accepted: RIFF/WAVE with PCM 8, 16, 24 or 32 bits or IEEE
// float 32 bits (plain or "extensible" format tag), 1 or 2 channels, 1000 to 384000 Hz. A
// data chunk that claims more bytes than the file holds is cut to the bytes present.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zv {

struct AudioClip {
  static constexpr int kMinSampleRate = 1000;
  static constexpr int kMaxSampleRate = 384000;

  std::string name;
  int sampleRate = 22050;
  int channels = 1;            // 1 or 2
  std::vector<float> samples;  // frames() * channels values

  std::int64_t frames() const {
    return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
  }
  double lengthSeconds() const {
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A decoded clip, or the reason it could not be decoded (clip is then null).
struct ClipResult {
  AudioClipRef clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

// Decodes the bytes of a WAV file into a clip called `name`.
ClipResult DecodeWav(std::span<const std::uint8_t> bytes, std::string name);
// Reads and decodes a WAV file; the clip is named after the file's stem.
ClipResult LoadWavFile(const std::filesystem::path& path);
// Reads and decodes a clip file of either kind the game plays, told apart by its first bytes:
// Ogg Vorbis (ogg_clip.h) or WAV. The clip is named after the file's stem.
ClipResult LoadClipFile(const std::filesystem::path& path);

// The clip converted to `sampleRate` (cubic interpolation), same channels and duration. The
// result has ResampledFrames(clip, sampleRate) frames, so clips of equal length stay of equal
// length after conversion. A clip already at that rate is copied unchanged.
AudioClip ResampleClip(const AudioClip& clip, int sampleRate);

// round(frames * sampleRate / clip.sampleRate): the clip's length at another rate (its own
// length at its own rate or for an unusable rate).
std::int64_t ResampledFrames(const AudioClip& clip, int sampleRate);

// One value of the clip read at another rate without converting it first: frame `frame` of
// the clip as ResampleClip would make it for a step of clip.sampleRate / sampleRate input
// frames per output frame, channel `channel`. The mixer reads clips this way, so the sound is
// the same value for value whether a clip was converted once or is read while mixing.
inline float ResampledSample(const AudioClip& clip, double step, std::int64_t frame, int channel) {
  const int ch = clip.channels;
  const std::int64_t inFrames = clip.frames();
  // Past the ends the signal reads as silence, so a one-shot's first and last samples
  // interpolate toward zero rather than toward a copied edge.
  auto at = [&](std::int64_t f) -> float {
    if (f < 0 || f >= inFrames) return 0.0f;
    return clip.samples[static_cast<std::size_t>(f * ch + channel)];
  };
  const double x = static_cast<double>(frame) * step;
  const auto i1 = static_cast<std::int64_t>(std::floor(x));
  const float t = static_cast<float>(x - static_cast<double>(i1));
  // Catmull-Rom: smooth enough for game sounds, and exact on the input's own samples.
  const float p0 = at(i1 - 1), p1 = at(i1), p2 = at(i1 + 1), p3 = at(i1 + 2);
  const float v =
      p1 + 0.5f * t *
               (p2 - p0 +
                t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
  return std::clamp(v, -1.0f, 1.0f);
}

// A clip of `frames` frames of a sine of `hz` at `amplitude`, for tests and tools.
AudioClip MakeSineClip(double hz, double amplitude, int sampleRate, std::int64_t frames,
                       int channels = 1);

}  // namespace zv
