/*
 * Keeps recent sound in a ring and turns it into per-frequency magnitudes on request. One mutex
 * covers the ring, its write position and the gain, so Compute takes a consistent snapshot of all
 * three and then works on its own buffers. The window table is built once, on first use.
 */
#include "engine/audio/spectrum_analyzer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <kiss_fftr.h>

namespace zv {

struct SpectrumAnalyzer::Fft {
  // A real transform of 2048 samples yields 1025 values; the last, at half the rate, needs room
  // here though Compute doesn't report it.
  Fft() : cfg(kiss_fftr_alloc(kFftSize, 0, nullptr, nullptr)), in(kFftSize), out(kBins + 1) {}
  ~Fft() { kiss_fftr_free(cfg); }
  Fft(const Fft&) = delete;
  Fft& operator=(const Fft&) = delete;

  kiss_fftr_cfg cfg;
  std::vector<kiss_fft_scalar> in;
  std::vector<kiss_fft_cpx> out;
};

const std::array<float, SpectrumAnalyzer::kFftSize>& SpectrumAnalyzer::Window() {
  static const std::array<float, kFftSize> window = [] {
    std::array<float, kFftSize> w{};
    constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
    const double d = 2.0 * std::numbers::pi / (kFftSize - 1);
    for (int n = 0; n < kFftSize; ++n) {
      w[n] = static_cast<float>(a0 - a1 * std::cos(d * n) + a2 * std::cos(2 * d * n) -
                                a3 * std::cos(3 * d * n));
    }
    return w;
  }();
  return window;
}

SpectrumAnalyzer::SpectrumAnalyzer() : fft_(std::make_unique<Fft>()) {}
// Defaulted here because unique_ptr needs the complete Fft to delete it.
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

void SpectrumAnalyzer::Feed(const float* interleaved, int frames, int channels) {
  if (!interleaved || frames <= 0 || channels <= 0) return;
  std::lock_guard lock(mutex_);
  // Only the last kFftSize frames of a long feed can matter.
  int first = frames > kFftSize ? frames - kFftSize : 0;
  for (int i = first; i < frames; ++i) {
    ring_[write_] = interleaved[static_cast<std::size_t>(i) * channels];
    write_ = (write_ + 1) % kFftSize;
  }
}

void SpectrumAnalyzer::Clear() {
  std::lock_guard lock(mutex_);
  ring_.fill(0.0f);
  write_ = 0;
}

void SpectrumAnalyzer::SetInputGain(float gain) {
  std::lock_guard lock(mutex_);
  inputGain_ = std::isfinite(gain) && gain >= 0.0f ? gain : 1.0f;
}

void SpectrumAnalyzer::Compute(std::span<float, kBins> out) {
  const auto& w = Window();
  float gain;
  {
    std::lock_guard lock(mutex_);
    // Unrolls the ring oldest first: with write_ at 5, n = 0 reads slot 5 and n = 2047 reads slot
    // 4, the newest.
    for (int n = 0; n < kFftSize; ++n) fft_->in[n] = ring_[(write_ + n) % kFftSize] * w[n];
    gain = inputGain_;
  }
  kiss_fftr(fft_->cfg, fft_->in.data(), fft_->out.data());
  // Doubling makes up for the half of a sine's magnitude that falls in the unreported negative
  // frequencies.
  const float scale = gain * 2.0f / kFftSize;
  for (int k = 0; k < kBins; ++k) {
    const kiss_fft_cpx c = fft_->out[k];
    out[k] = std::sqrt(c.r * c.r + c.i * c.i) * scale;
  }
}

}  // namespace zv
