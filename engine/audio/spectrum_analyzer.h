// SpectrumAnalyzer: the magnitude spectrum of the latest 2048 samples of a sound, in 1024 bins.
//
// Feed() takes mixed sound as it is produced (on the audio thread when a device plays) and
// keeps the first channel's last kFftSize samples in a ring under a lock; Compute() (the game
// thread, once a frame) copies them out under that lock and does the transform outside it, so
// the audio thread never waits on the transform.
//
// Bins: bin k covers the frequency k * rate / 2048 (bin 0 lowest, 1023 just under half the
// rate). The samples are shaped by a 4-term Blackman-Harris window before a real FFT, and a
// bin's value is |X[k]| * 2 / 2048: a full-scale sine at a bin's centre reads about 0.36 (the
// window's coherent gain), silence reads 0. Before anything has been fed the missing samples
// count as silence.
//
// Input gain: the bins are scaled by SetInputGain's factor (1 by default). The audio system sets
// it to undo the master bus's fixed headroom, so the spectrum reads the mix at the level the
// audio-reactive visuals' sensitivities are set for.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <span>

namespace zv {

class SpectrumAnalyzer {
 public:
  static constexpr int kFftSize = 2048;
  static constexpr int kBins = kFftSize / 2;

  SpectrumAnalyzer();
  ~SpectrumAnalyzer();
  SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
  SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

  // Appends `frames` frames of interleaved sound with `channels` values per frame; only the
  // first channel is analysed. Thread-safe against Compute and Clear.
  void Feed(const float* interleaved, int frames, int channels);
  // Forgets everything fed so far.
  void Clear();
  // Scales what Compute reports (negative or non-finite factors count as 1). Thread-safe.
  void SetInputGain(float gain);
  // Fills `out` with the spectrum of the latest kFftSize samples. Game thread: two calls must
  // not overlap each other (they share the transform's buffers).
  void Compute(std::span<float, kBins> out);

  // The window applied before the transform (symmetric, 2048 points).
  static const std::array<float, kFftSize>& Window();

 private:
  struct Fft;
  std::unique_ptr<Fft> fft_;
  std::mutex mutex_;
  std::array<float, kFftSize> ring_{};
  int write_ = 0;  // next ring index to write; the oldest sample sits here
  float inputGain_ = 1.0f;
};

}  // namespace zv
