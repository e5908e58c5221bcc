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

// The clip converted to `sampleRate` (cubic interpolation), same channels and duration. The
// result has round(frames * sampleRate / clip.sampleRate) frames, so clips of equal length
// stay of equal length after conversion. A clip already at that rate is copied unchanged.
AudioClip ResampleClip(const AudioClip& clip, int sampleRate);

// A clip of `frames` frames of a sine of `hz` at `amplitude`, for tests and tools.
AudioClip MakeSineClip(double hz, double amplitude, int sampleRate, std::int64_t frames,
                       int channels = 1);

}  // namespace zv
