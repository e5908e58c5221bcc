#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zv {

namespace {

// Fixed-point unit of the gain ramp's running sum: 2^30 steps per 1.0, fine enough to be
// inaudible, small enough that a window of a few hundred frames sums far inside 2^53 (so the
// sum turns into a double exactly).
constexpr std::int64_t kUnit = std::int64_t{1} << 30;
constexpr int kTaps = 2 * PeakLimiter::kInterpolationHalf;
constexpr int kPhases = 3;  // the points a quarter, a half and three quarters between samples

// Lanczos kernel, a = kInterpolationHalf: sinc(x) sinc(x / a) inside |x| < a.
double Lanczos(double x) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double a = PeakLimiter::kInterpolationHalf;
  if (std::abs(x) < 1e-12) return 1.0;
  if (std::abs(x) >= a) return 0.0;
  const double px = kPi * x;
  return a * std::sin(px) * std::sin(px / a) / (px * px);
}

// taps[p][k] weighs the sample k - (half - 1) frames from the left sample of the interval for
// the point (p + 1) / 4 of the way to the next sample; each phase sums to 1, so a constant
// reads as itself.
using Taps = std::array<std::array<float, kTaps>, kPhases>;
const Taps& InterpolationTaps() {
  static const Taps taps = [] {
    Taps t{};
    for (int p = 0; p < kPhases; ++p) {
      const double frac = (p + 1) / 4.0;
      double sum = 0.0;
      std::array<double, kTaps> w{};
      for (int k = 0; k < kTaps; ++k) {
        w[k] = Lanczos(frac - (k - (PeakLimiter::kInterpolationHalf - 1)));
        sum += w[k];
      }
      for (int k = 0; k < kTaps; ++k) t[p][k] = static_cast<float>(w[k] / sum);
    }
    return t;
  }();
  return taps;
}

}  // namespace

PeakLimiter::PeakLimiter(int sampleRate, int channels, Settings settings) : settings_(settings) {
  if (!(settings_.ceiling > 0.0f) || settings_.ceiling > 1.0f) settings_.ceiling = 1.0f;
  if (!(settings_.lookaheadSeconds >= 0.0)) settings_.lookaheadSeconds = 0.0;
  if (!(settings_.releaseSeconds > 0.0)) settings_.releaseSeconds = 1e-3;
  Reset(sampleRate, channels);
}

void PeakLimiter::Reset(int sampleRate, int channels) {
  sampleRate = std::max(sampleRate, 1);
  channels_ = std::max(channels, 1);
  latency_ = std::max(kMinLatencyFrames,
                      static_cast<int>(std::lround(settings_.lookaheadSeconds * sampleRate)));
  // The detector sees a frame kInterpolationHalf frames late, and the hold-and-ramp pair delays
  // its answer by window_ - 1 frames: together exactly the latency.
  window_ = latency_ - kInterpolationHalf + 1;
  release_ = 1.0 - std::exp(-1.0 / (settings_.releaseSeconds * sampleRate));

  delay_.assign(static_cast<std::size_t>(latency_) * channels_, 0.0f);
  delayAt_ = 0;
  history_.assign(static_cast<std::size_t>(kTaps) * channels_, 0.0f);
  lastIntervalPeak_ = 0.0f;
  hold_.assign(static_cast<std::size_t>(window_) + 1, Hold{0, 1.0});
  holdFront_ = 0;
  holdSize_ = 0;
  frame_ = 0;
  envelope_ = 1.0;
  ramp_.assign(static_cast<std::size_t>(window_), kUnit);
  rampAt_ = 0;
  rampSum_ = kUnit * window_;
  gain_ = 1.0f;
}

float PeakLimiter::DetectPeak() {
  // history_ holds frames n-7 .. n; the interval examined starts at frame n-4 (index half - 1).
  const Taps& taps = InterpolationTaps();
  const int ch = channels_;
  float peak = 0.0f;
  for (int c = 0; c < ch; ++c) {
    const float* s = history_.data() + c;
    peak = std::max(peak, std::abs(s[(kInterpolationHalf - 1) * ch]));
    for (int p = 0; p < kPhases; ++p) {
      float v = 0.0f;
      for (int k = 0; k < kTaps; ++k) v += taps[p][k] * s[k * ch];
      peak = std::max(peak, std::abs(v));
    }
  }
  return peak;
}

double PeakLimiter::NextGain(double required) {
  const int cap = static_cast<int>(hold_.size());
  // Sliding minimum: drop the held requirements this one outlasts, then those out of the window.
  while (holdSize_ > 0) {
    const int back = (holdFront_ + holdSize_ - 1) % cap;
    if (hold_[back].gain < required) break;
    --holdSize_;
  }
  hold_[(holdFront_ + holdSize_) % cap] = {frame_, required};
  ++holdSize_;
  while (hold_[holdFront_].frame <= frame_ - window_) {
    holdFront_ = (holdFront_ + 1) % cap;
    --holdSize_;
  }
  ++frame_;
  const double held = hold_[holdFront_].gain;

  // Down at once (the ramp below makes it gradual), back up with the release time.
  if (held <= envelope_) {
    envelope_ = held;
  } else {
    envelope_ += (held - envelope_) * release_;
    // Lands exactly (a step of at most -100 dB): a quiet passage afterwards is bit for bit.
    if (held - envelope_ < 1e-5) envelope_ = held;
  }

  // The ramp: the mean of the last window_ envelopes. Each of them is at most the requirement of
  // the frame leaving the delay line now, so the mean is too.
  const auto q = static_cast<std::int64_t>(std::floor(envelope_ * static_cast<double>(kUnit)));
  rampSum_ += q - ramp_[static_cast<std::size_t>(rampAt_)];
  ramp_[static_cast<std::size_t>(rampAt_)] = q;
  rampAt_ = rampAt_ + 1 == window_ ? 0 : rampAt_ + 1;
  return static_cast<double>(rampSum_) / static_cast<double>(kUnit * window_);
}

void PeakLimiter::Process(float* interleaved, int frames) {
  if (!interleaved || frames <= 0) return;
  const int ch = channels_;
  const float ceiling = settings_.ceiling;
  for (int f = 0; f < frames; ++f) {
    float* x = interleaved + static_cast<std::size_t>(f) * ch;
    std::copy(history_.begin() + ch, history_.end(), history_.begin());
    std::copy(x, x + ch, history_.end() - ch);

    // A frame is bounded by the peaks of the intervals on both of its sides.
    const float intervalPeak = DetectPeak();
    const float peak = std::max(intervalPeak, lastIntervalPeak_);
    lastIntervalPeak_ = intervalPeak;
    const double required = peak > ceiling ? ceiling / peak : 1.0;
    const double gain = NextGain(required);
    gain_ = static_cast<float>(gain);

    float* delayed = delay_.data() + static_cast<std::size_t>(delayAt_) * ch;
    for (int c = 0; c < ch; ++c) {
      const float in = x[c];
      // The clamp only catches rounding: the gain already keeps the sample at the ceiling.
      x[c] = std::clamp(delayed[c] * gain_, -ceiling, ceiling);
      delayed[c] = in;
    }
    delayAt_ = delayAt_ + 1 == latency_ ? 0 : delayAt_ + 1;
  }
}

}  // namespace zv
