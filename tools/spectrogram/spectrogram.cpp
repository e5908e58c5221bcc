/*
 * Draws a clip as a picture one column at a time: a single analyser is fed the samples in order,
 * and after each feed its bins are read out as the colours of that column. The analyser carries
 * earlier samples over from column to column, so columns must be drawn left to right. Which bin a
 * row shows is the same for the whole picture and is worked out once beforehand. The grid is
 * blended last, over the finished pixels.
 */
#include "tools/spectrogram/spectrogram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/spectrum_analyzer.h"

namespace zv::tools {
namespace {

// Black -> violet -> red -> orange -> pale yellow, for t in [0, 1].
glm::vec4 Heat(float t) {
  static const std::array<glm::vec3, 5> stops = {
      glm::vec3(0.0f, 0.0f, 0.02f), glm::vec3(0.32f, 0.05f, 0.5f), glm::vec3(0.85f, 0.15f, 0.3f),
      glm::vec3(1.0f, 0.55f, 0.1f), glm::vec3(1.0f, 0.97f, 0.7f)};
  t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
  // Capped at the second-last stop so that i + 1 stays inside the array: t = 1 scales to 4, giving
  // i = 3 and f = 1, the last colour exactly.
  const int i = std::min(static_cast<int>(t), static_cast<int>(stops.size()) - 2);
  const float f = t - static_cast<float>(i);
  return glm::vec4(
      stops[static_cast<std::size_t>(i)] * (1.0f - f) + stops[static_cast<std::size_t>(i) + 1] * f,
      1.0f);
}

}  // namespace

RgbaImage DrawSpectrogram(const AudioClip& clip, const SpectrogramOptions& o) {
  RgbaImage image(std::max(1, o.width), std::max(1, o.height), glm::vec4(0.0f, 0.0f, 0.02f, 1.0f));
  const std::int64_t frames = clip.frames();
  if (frames <= 0 || clip.channels <= 0) return image;
  const float nyquist = 0.5f * static_cast<float>(clip.sampleRate);
  // Keeping the low end at or below half of nyquist makes logSpan at least ln 2, so the divisions
  // by it below are sound.
  const float low = std::clamp(o.lowHz, 1.0f, nyquist * 0.5f);
  const float logSpan = std::log(nyquist / low);
  const float binHz = static_cast<float>(clip.sampleRate) / SpectrumAnalyzer::kFftSize;

  // The bin shown on each row (row 0 at the top), between two bins by interpolation.
  std::vector<float> rowBin(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const float u = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
    rowBin[static_cast<std::size_t>(y)] = low * std::exp(u * logSpan) / binHz;
  }

  SpectrumAnalyzer analyzer;
  std::array<float, SpectrumAnalyzer::kBins> bins{};
  std::int64_t fed = 0;
  for (int x = 0; x < image.width; ++x) {
    // The window of this column ends at the column's time.
    const std::int64_t until =
        std::min(frames, (static_cast<std::int64_t>(x) + 1) * frames / image.width);
    // With fewer frames than columns, some columns get no new samples and repeat the previous
    // spectrum: 100 frames over 1200 columns feed the first frame at x = 11.
    if (until > fed) {
      analyzer.Feed(clip.samples.data() + fed * clip.channels, static_cast<int>(until - fed),
                    clip.channels);
      fed = until;
    }
    analyzer.Compute(bins);
    for (int y = 0; y < image.height; ++y) {
      const float b = std::clamp(rowBin[static_cast<std::size_t>(y)], 0.0f,
                                 static_cast<float>(SpectrumAnalyzer::kBins - 1));
      const int b0 = static_cast<int>(b);
      const int b1 = std::min(b0 + 1, SpectrumAnalyzer::kBins - 1);
      const float f = b - static_cast<float>(b0);
      const float m =
          bins[static_cast<std::size_t>(b0)] * (1.0f - f) + bins[static_cast<std::size_t>(b1)] * f;
      // The floor keeps silence finite, at -180 dB, as log10(0) would be minus infinity.
      const float db = 20.0f * std::log10(std::max(m, 1e-9f));
      // With the default options -45 dB gives 0.5, the middle colour; Heat clamps what lies
      // outside the range.
      image.Set(x, y, Heat((db - (o.topDb - o.rangeDb)) / o.rangeDb));
    }
  }

  if (o.grid) {
    const glm::vec4 line(1.0f, 1.0f, 1.0f, 0.18f);
    const double seconds = clip.lengthSeconds();
    // Strictly less than the length, so x stays inside the picture: a 3 s clip gets lines at 1 and
    // 2.
    for (int s = 1; s < seconds; ++s) {
      const int x = static_cast<int>(s / seconds * image.width);
      for (int y = 0; y < image.height; y += 2) image.Blend(x, y, line);
    }
    for (float hz : {100.0f, 1000.0f, 10000.0f}) {
      if (hz <= low || hz >= nyquist) continue;
      const int y = static_cast<int>((1.0f - std::log(hz / low) / logSpan) *
                                     static_cast<float>(image.height));
      for (int x = 0; x < image.width; x += 2) image.Blend(x, y, line);
    }
  }
  return image;
}

}  // namespace zv::tools
