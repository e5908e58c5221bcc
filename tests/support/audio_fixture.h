// A headless engine with its audio system, for the tests of the audio and its devices: a tone
// clip maker, the spectrum read back, and the loudest bin.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/headless/headless_backend.h"

namespace zv::test {

using Spectrum = std::array<float, AudioSystem::kSpectrumBins>;

// A sine tone of `hz` at half amplitude, `seconds` long, sampled at `rate`.
inline AudioClipRef Tone(double hz, double seconds, int rate = 44100) {
  return std::make_shared<AudioClip>(
      MakeSineClip(hz, 0.5, rate, static_cast<std::int64_t>(seconds * rate)));
}

inline int PeakBin(const Spectrum& s) {
  return static_cast<int>(std::max_element(s.begin(), s.end()) - s.begin());
}

class AudioSystemFixture : public ::testing::Test {
 protected:
  AudioSystemFixture() : backend(engine, 1.0f / 60.0f), audio(*AudioSystem::Current()) {
    Log::SetEcho(false);
    Log::ClearRecent();
  }
  Spectrum Read() {
    Spectrum s{};
    audio.GetSpectrumData(s);
    return s;
  }

  Engine engine;
  HeadlessBackend backend;
  AudioSystem& audio;
};

}  // namespace zv::test
