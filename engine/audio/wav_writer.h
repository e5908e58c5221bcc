// WavWriter: writes sound to a 16-bit PCM WAV file, mono or stereo, at a given rate, as it
// comes (the offline mix of a whole play session can be recorded without holding it).
//
// The header is written at Open and its sizes brought up to date about once a second of sound
// and at Close (or destruction), so a recording cut short (the process killed) is still a
// valid file holding nearly everything written.
// Samples are clamped to [-1, 1] and rounded to the nearest 16-bit value. A file stops
// growing at the format's 4 GiB limit; later frames are dropped and counted.
//
// Writing fails quietly after the first error (the reason stays in `error()`), so a full disk
// during a recorded simulation never stops the game.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_out.h"

namespace zv {

class WavWriter : public AudioOut {
 public:
  static constexpr std::size_t kHeaderBytes = 44;

  WavWriter() = default;
  ~WavWriter() override;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or truncates) `path`. Channels must be 1 or 2, the rate within AudioClip's range.
  bool Open(const std::filesystem::path& path, int sampleRate, int channels);
  // Completes the header and closes the file; true when everything written reached the file.
  bool Close();
  bool isOpen() const { return file_.is_open(); }

  int sampleRate() const override { return rate_; }
  int channels() const override { return channels_; }
  void Write(std::span<const float> interleaved) override;

  std::int64_t framesWritten() const { return frames_; }
  std::int64_t framesDropped() const { return dropped_; }
  const std::string& error() const { return error_; }

  // The 44-byte header of a 16-bit PCM file with `dataBytes` bytes of samples.
  static std::array<std::uint8_t, kHeaderBytes> Header(int sampleRate, int channels,
                                                       std::uint32_t dataBytes);
  // The whole file of a clip (16-bit, the clip's rate and channels), for tools and tests.
  static std::vector<std::uint8_t> Encode(const AudioClip& clip);
  static bool Save(const std::filesystem::path& path, const AudioClip& clip,
                   std::string* error = nullptr);

 private:
  bool WriteHeader();

  std::ofstream file_;
  std::filesystem::path path_;
  int rate_ = 0;
  int channels_ = 0;
  std::int64_t frames_ = 0;
  std::int64_t headerFrames_ = 0;  // the frame count the header on disk holds
  std::int64_t dropped_ = 0;
  std::string error_;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace zv
