/*
 * Feeds synthetic tones into a SpectrumAnalyzer and checks the bins that Compute writes into a
 * caller-owned array. The tests follow one path: make a sine clip, Feed it as a pointer, frame
 * count and channel count, then Compute and look at the loudest bin or at a known one. Between
 * them they pin down the bin spacing, the scale of the values, the choice of channel, and how much
 * past sound the analyzer keeps between calls.
 */
#include "engine/audio/spectrum_analyzer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"

namespace zv::test {
namespace {

using Spectrum = std::array<float, SpectrumAnalyzer::kBins>;

// On a tie max_element returns the first bin, so an all-zero spectrum gives 0 and cannot be told
// from a peak in bin 0.
int PeakBin(const Spectrum& s) {
  return static_cast<int>(std::max_element(s.begin(), s.end()) - s.begin());
}

struct ToneCase {
  const char* name;
  double hz;
  int rate;
  friend void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.name; }
};

class TonePeak : public ::testing::TestWithParam<ToneCase> {};

// A tone lands in bin hz / (rate / 2048), rounded to the nearest bin.
TEST_P(TonePeak, PeaksInTheToneBin) {
  const ToneCase& c = GetParam();
  const AudioClip tone = MakeSineClip(c.hz, 0.5, c.rate, 4096);
  SpectrumAnalyzer analyzer;
  analyzer.Feed(tone.samples.data(), static_cast<int>(tone.frames()), 1);
  Spectrum s{};
  analyzer.Compute(s);
  // At 44100 Hz bins are 21.53 Hz apart, so 440 Hz falls at 20.43 and rounds to bin 20; at 22050
  // Hz it falls at 40.87 and rounds to 41.
  const int expected = static_cast<int>(std::lround(c.hz / (c.rate / 2048.0)));
  EXPECT_EQ(PeakBin(s), expected);
  // Far from the tone the window leaves nothing but leakage 90 dB down.
  EXPECT_LT(s[static_cast<std::size_t>(expected + 40)],
            s[static_cast<std::size_t>(expected)] * 3e-5f);
}

INSTANTIATE_TEST_SUITE_P(Tones, TonePeak,
                         ::testing::Values(ToneCase{"A440_at_44100", 440.0, 44100},
                                           ToneCase{"A440_at_22050", 440.0, 22050},
                                           ToneCase{"A440_at_48000", 440.0, 48000},
                                           ToneCase{"Kick60_at_44100", 60.0, 44100},
                                           ToneCase{"High5000_at_44100", 5000.0, 44100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpectrumAnalyzer, FullScaleSineAtABinCentreReadsTheWindowsCoherentGain) {
  const int rate = 44100;
  const double hz = 20.0 * rate / 2048.0;  // exactly bin 20
  const AudioClip tone = MakeSineClip(hz, 1.0, rate, 2048);
  SpectrumAnalyzer analyzer;
  analyzer.Feed(tone.samples.data(), 2048, 1);
  Spectrum s{};
  analyzer.Compute(s);
  // Twenty whole cycles fit the 2048 samples, so no level is lost between bins and the reading is
  // the window's mean, 0.35875 for a sine of amplitude 1. A change of window or scaling shows up
  // here.
  EXPECT_NEAR(s[20], 0.35875f, 0.002f);
}

TEST(SpectrumAnalyzer, SilenceAndNothingFedReadZero) {
  SpectrumAnalyzer analyzer;
  Spectrum s;
  // Starting from ones proves that Compute overwrites the bins even when nothing was fed.
  s.fill(1.0f);
  analyzer.Compute(s);
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 0.0f);

  const AudioClip tone = MakeSineClip(440.0, 0.5, 44100, 2048);
  analyzer.Feed(tone.samples.data(), 2048, 1);
  analyzer.Clear();
  analyzer.Compute(s);
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 0.0f);
}

// The spectrum is of the first channel only: a tone on the right is not seen.
TEST(SpectrumAnalyzer, AnalysesTheFirstChannelOfInterleavedSound) {
  const AudioClip tone = MakeSineClip(440.0, 0.5, 44100, 2048);
  std::vector<float> leftTone(4096, 0.0f), rightTone(4096, 0.0f);
  for (int i = 0; i < 2048; ++i) {
    leftTone[static_cast<std::size_t>(2 * i)] = tone.samples[static_cast<std::size_t>(i)];
    rightTone[static_cast<std::size_t>(2 * i + 1)] = tone.samples[static_cast<std::size_t>(i)];
  }
  SpectrumAnalyzer left, right;
  left.Feed(leftTone.data(), 2048, 2);
  right.Feed(rightTone.data(), 2048, 2);
  Spectrum l{}, r{};
  left.Compute(l);
  right.Compute(r);
  // Half scale on a bin centre would read about 0.5 * 0.359 = 0.18; 440 Hz lies between bins 20
  // and 21 and reads somewhat less, so the bound leaves room.
  EXPECT_GT(l[20], 0.1f);
  EXPECT_EQ(*std::max_element(r.begin(), r.end()), 0.0f);
}

// Only the latest 2048 samples count: a tone fed earlier leaves once newer sound has
// filled the window, whatever the size of the pieces fed.
TEST(SpectrumAnalyzer, ForgetsSoundOlderThanTheWindow) {
  const AudioClip low = MakeSineClip(440.0, 0.5, 44100, 3000);
  const AudioClip high = MakeSineClip(3000.0, 0.5, 44100, 2048);
  SpectrumAnalyzer analyzer;
  analyzer.Feed(low.samples.data(), 3000, 1);
  // Twenty pieces of 100 and a last one of 48 replace the window exactly, so one stale sample left
  // over would be from the low tone.
  for (int i = 0; i < 2048; i += 100) {
    analyzer.Feed(high.samples.data() + i, std::min(100, 2048 - i), 1);
  }
  Spectrum s{};
  analyzer.Compute(s);
  EXPECT_EQ(PeakBin(s), static_cast<int>(std::lround(3000.0 / (44100 / 2048.0))));
  EXPECT_LT(s[20], 1e-4f);
}

}  // namespace
}  // namespace zv::test
