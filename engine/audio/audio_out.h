// AudioOut: somewhere mixed sound goes — a file, the spectrum feed, a test's buffer.
//
// Samples are floats in [-1, 1], interleaved, `channels()` values per frame, at
// `sampleRate()` frames per second. A sink converts or clamps as it needs; callers may hand it
// any amount per call, including none.
#pragma once

#include <span>

namespace zv {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual int sampleRate() const = 0;
  virtual int channels() const = 0;
  // `interleaved.size()` must be a multiple of channels(); a trailing partial frame is dropped.
  virtual void Write(std::span<const float> interleaved) = 0;
};

}  // namespace zv
