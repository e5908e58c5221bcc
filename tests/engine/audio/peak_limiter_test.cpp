#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zv::test {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kCeiling = 0.8f;

PeakLimiter::Settings Ceiling(float ceiling) {
  PeakLimiter::Settings s;
  s.ceiling = ceiling;
  return s;
}

// `frames` frames of silence, then a sine burst of `amplitude` (the same on every channel)
// starting abruptly at full level, `burst` frames long, then silence again.
std::vector<float> Burst(int rate, int channels, double hz, double phase, float amplitude,
                         int frames, int start, int burst) {
  std::vector<float> x(static_cast<std::size_t>(frames) * channels, 0.0f);
  for (int f = start; f < std::min(frames, start + burst); ++f) {
    const float v =
        amplitude * static_cast<float>(std::sin(2.0 * kPi * hz * (f - start) / rate + phase));
    for (int c = 0; c < channels; ++c) x[static_cast<std::size_t>(f) * channels + c] = v;
  }
  return x;
}

struct BurstCase {
  std::string name;
  int rate;
  int channels;
  double hz;
  double phase;
  float amplitude;
  // The samples of the held burst may not exceed this share of the ceiling: below 1 where the
  // waveform's peaks fall between the samples.
  float sampleShare;
};

class PeakLimiterBurst : public ::testing::TestWithParam<BurstCase> {};

TEST_P(PeakLimiterBurst, ComesOutAtTheCeilingWithNoSampleOver) {
  const BurstCase& c = GetParam();
  PeakLimiter limiter(c.rate, c.channels, Ceiling(kCeiling));
  const int burst = c.rate / 4;
  std::vector<float> x =
      Burst(c.rate, c.channels, c.hz, c.phase, c.amplitude, c.rate / 2, c.rate / 10, burst);
  limiter.Process(x.data(), c.rate / 2);

  float loudest = 0.0f;
  for (float v : x) {
    ASSERT_LE(std::abs(v), kCeiling);
    loudest = std::max(loudest, std::abs(v));
  }
  EXPECT_LE(loudest, kCeiling * c.sampleShare + 1e-4f) << "the peaks between samples are held too";
  EXPECT_GT(loudest, kCeiling * c.sampleShare * 0.97f) << "held at the ceiling, not far under it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeakLimiterBurst,
    ::testing::Values(BurstCase{"Stereo44kTwiceTheCeiling", 44100, 2, 1000.0, 0.0, 1.6f, 1.0f},
                      BurstCase{"Mono48kFarOver", 48000, 1, 220.0, 0.3, 8.0f, 1.0f},
                      BurstCase{"JustOver", 22050, 1, 440.0, 0.0, 0.85f, 1.0f},
                      // A quarter of the rate, 45 degrees off: every sample sits at 0.707 of the
                      // wave's peak, so a sample-peak limiter would let the wave out 3 dB over.
                      BurstCase{"PeaksBetweenSamples", 44100, 1, 11025.0, kPi / 4.0, 1.0f,
                                0.7072f}),
    [](const auto& info) { return info.param.name; });

TEST(PeakLimiter, AQuietSignalComesOutUnchangedAfterExactlyTheLookAhead) {
  for (const int rate : {8000, 22050, 44100, 48000}) {
    SCOPED_TRACE(rate);
    PeakLimiter limiter(rate, 2, Ceiling(kCeiling));
    const int latency = limiter.latencyFrames();
    EXPECT_EQ(latency, static_cast<int>(std::lround(0.005 * rate)));

    // Three tones whose amplitudes add up to just under the ceiling, different per channel.
    std::vector<float> in(static_cast<std::size_t>(rate) / 5 * 2);
    for (std::size_t i = 0; i < in.size(); ++i) {
      const double t = static_cast<double>(i / 2) / rate, side = static_cast<double>(i % 2);
      in[i] = static_cast<float>(0.4 * std::sin(2 * kPi * 440.0 * t + side) +
                                 0.25 * std::sin(2 * kPi * 1234.0 * t) +
                                 0.13 * std::sin(2 * kPi * (90.0 + 40.0 * side) * t));
    }

    std::vector<float> out = in;
    // Uneven calls: the output does not depend on how the sound is split.
    int at = 0;
    for (int n = 1; at < static_cast<int>(out.size() / 2); n = n * 3 % 1000 + 1) {
      const int frames = std::min(n, static_cast<int>(out.size() / 2) - at);
      limiter.Process(out.data() + static_cast<std::size_t>(at) * 2, frames);
      at += frames;
    }
    for (int i = 0; i < 2 * latency; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0.0f);
    for (std::size_t i = 2 * static_cast<std::size_t>(latency); i < out.size(); ++i)
      ASSERT_EQ(out[i], in[i - 2 * static_cast<std::size_t>(latency)]) << "value " << i;
    EXPECT_EQ(limiter.gain(), 1.0f);
  }
}

TEST(PeakLimiter, ALoudImpulseAfterSilenceIsAlreadyTurnedDownWhenItComesOut) {
  PeakLimiter limiter(44100, 1, Ceiling(kCeiling));
  const std::size_t out = 300 + static_cast<std::size_t>(limiter.latencyFrames());
  std::vector<float> x(1000, 0.0f);
  x[300] = 4.0f;
  for (std::size_t i = 0; i < x.size(); ++i) {
    limiter.Process(&x[i], 1);
    // The gain itself holds the impulse, not the last-resort clamp of the output.
    if (i == out) {
      EXPECT_LE(4.0f * limiter.gain(), kCeiling * (1.0f + 1e-6f));
    }
  }
  EXPECT_NEAR(x[out], kCeiling, 1e-5f);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (i == out) continue;
    ASSERT_EQ(x[i], 0.0f) << i;
  }
}

TEST(PeakLimiter, TheGainMovesByBoundedStepsDownAndBackUp) {
  // A burst far over the ceiling, then quiet: the gain falls to about a fifth and recovers.
  constexpr int kRate = 44100;
  PeakLimiter limiter(kRate, 1, Ceiling(kCeiling));
  std::vector<float> x = Burst(kRate, 1, 330.0, 0.0, 4.0f, 2 * kRate, 2000, 8000);
  const float bound = 1.0f / static_cast<float>(limiter.attackFrames()) + 1e-6f;
  float previous = limiter.gain(), lowest = 1.0f, largestStep = 0.0f;
  for (float& v : x) {
    limiter.Process(&v, 1);
    largestStep = std::max(largestStep, std::abs(limiter.gain() - previous));
    lowest = std::min(lowest, limiter.gain());
    previous = limiter.gain();
  }
  EXPECT_LE(largestStep, bound) << "no step of the gain is a click";
  EXPECT_NEAR(lowest, kCeiling / 4.0f, 0.01f);
  EXPECT_EQ(limiter.gain(), 1.0f) << "back to unity once the release has run out";
}

TEST(PeakLimiter, ResetClearsTheDelayLineAndAdoptsTheNewFormat) {
  PeakLimiter limiter(44100, 1, Ceiling(kCeiling));
  std::vector<float> x(300, 0.5f);
  limiter.Process(x.data(), 300);
  limiter.Reset(8000, 2);
  EXPECT_EQ(limiter.channels(), 2);
  EXPECT_EQ(limiter.latencyFrames(), 40);
  std::vector<float> y(2 * 40, 0.25f);
  limiter.Process(y.data(), 40);
  for (float v : y) ASSERT_EQ(v, 0.0f) << "nothing from before the reset comes out";
}

}  // namespace
}  // namespace zv::test
