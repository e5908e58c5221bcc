// The music and effects shipped in assets/Audio: present, decodable, and fit for the game —
// six editions that loop in step, energy rising with the edition, one effect per identifier.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/storage/resources.h"
#include "game/services/sound_manager.h"

namespace zv::test {
namespace {

std::filesystem::path AudioRoot() {
  return std::filesystem::path(ZV_SOURCE_DIR) / "assets" / "Audio";
}

double Rms(const AudioClip& c) {
  double s = 0.0;
  for (float v : c.samples) s += static_cast<double>(v) * v;
  return c.samples.empty() ? 0.0 : std::sqrt(s / static_cast<double>(c.samples.size()));
}

TEST(ShippedAudio, SixEditionsOfOneLoopingLengthWithRisingEnergy) {
  std::int64_t frames = -1;
  double previousRms = 0.0;
  for (int e = 0; e < 6; ++e) {
    const auto path = AudioRoot() / "Music" / ("Theme_" + std::to_string(e) + ".wav");
    ClipResult r = LoadWavFile(path);
    ASSERT_TRUE(r) << r.error;
    const AudioClip& c = *r.clip;
    EXPECT_EQ(c.sampleRate, 22050);
    EXPECT_EQ(c.channels, 1);
    EXPECT_GE(c.lengthSeconds(), 16.0);
    EXPECT_LE(c.lengthSeconds(), 30.0);
    if (frames >= 0) {
      EXPECT_EQ(c.frames(), frames) << "edition " << e << " must loop in step with edition 0";
    }
    frames = c.frames();
    const double rms = Rms(c);
    EXPECT_GT(rms, previousRms) << "edition " << e << " is busier than the one before";
    previousRms = rms;
    // A seamless loop: the jump from the last sample back to the first is an ordinary step.
    EXPECT_LT(std::abs(c.samples.back() - c.samples.front()), 0.1f) << "edition " << e;
  }
}

TEST(ShippedAudio, OneEffectPerIdentifierAndAllUnderTheSizeBudget) {
  for (int i = 0; i < kSfxTypeCount; ++i) {
    const std::string name = SfxTypeName(static_cast<SfxType>(i));
    ClipResult r = LoadWavFile(AudioRoot() / "Sfx" / (name + ".wav"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_GT(r.clip->lengthSeconds(), 0.1) << name;
    EXPECT_LT(r.clip->lengthSeconds(), 3.0) << name;
    EXPECT_EQ(r.clip->samples.front(), 0.0f) << name << " starts without a click";
  }
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(AudioRoot())) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  EXPECT_LT(total, 6u * 1024u * 1024u);
}

}  // namespace
}  // namespace zv::test
