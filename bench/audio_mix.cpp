// Cost of the game's audio per displayed frame (1/60 s): mixing 735 frames of 44.1 kHz stereo
// with the six-edition theme playing (one edition or two while cross-fading) and a handful of
// sound effects, and the 2048-point spectrum the visuals read. Both must stay a small part of
// a frame: the audio thread mixes while the game runs, and offline runs mix on the game thread.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/spectrum_analyzer.h"

namespace zv {
namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerVideoFrame = kRate / 60;

struct Scene {
  Scene() : mixer({kRate, 2}) {
    for (int e = 0; e < 6; ++e) {
      editions.push_back(mixer.AddClip(
          std::make_shared<AudioClip>(MakeSineClip(110.0 * (e + 1), 0.3, 22050, 22050 * 16))));
    }
    effect =
        mixer.AddClip(std::make_shared<AudioClip>(MakeSineClip(880.0, 0.3, 22050, 22050 * 10)));
    mixer.PlayMusic(editions, 1);
  }
  Mixer mixer;
  std::vector<Mixer::ClipId> editions;
  Mixer::ClipId effect;
};

void BM_MixVideoFrame(benchmark::State& state) {
  Scene s;
  const bool fading = state.range(0) != 0;
  const int effects = static_cast<int>(state.range(1));
  std::vector<float> out(static_cast<std::size_t>(kFramesPerVideoFrame) * 2);
  int edition = 1;
  long frames = 0;
  for (auto _ : state) {
    // Restarting the fade every 20 frames keeps two editions sounding the whole time.
    if (fading && frames % 20 == 0) s.mixer.SetMusicEdition(edition = edition == 1 ? 2 : 1);
    ++frames;
    // Effects that ended are played again, so `effects` always sound.
    while (s.mixer.voiceCount() < effects) s.mixer.PlayVoice(s.effect, 0.5f, AudioChannel::Sfx);
    s.mixer.Render(out.data(), kFramesPerVideoFrame);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixVideoFrame)
    ->ArgNames({"fading", "effects"})
    ->Args({0, 0})
    ->Args({0, 8})
    ->Args({1, 8});

void BM_SpectrumOfTheMix(benchmark::State& state) {
  SpectrumAnalyzer analyzer;
  const AudioClip tone = MakeSineClip(440.0, 0.5, kRate, 4096);
  std::array<float, SpectrumAnalyzer::kBins> spectrum{};
  for (auto _ : state) {
    analyzer.Feed(tone.samples.data(), kFramesPerVideoFrame, 1);
    analyzer.Compute(spectrum);
    benchmark::DoNotOptimize(spectrum.data());
  }
}
BENCHMARK(BM_SpectrumOfTheMix);

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
