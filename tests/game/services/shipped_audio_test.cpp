// The music and effects shipped in assets/Audio: present, decodable, fit for the game (six
// editions that loop in step, energy rising with the edition, one effect per identifier) and
// the same to the ear as the masters they were encoded from (tools/synth/masters).
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "game/services/sound_manager.h"

namespace zv::test {
namespace {

std::filesystem::path AudioRoot() {
  return std::filesystem::path(ZV_SOURCE_DIR) / "assets" / "Audio";
}
std::filesystem::path MastersRoot() {
  return std::filesystem::path(ZV_SOURCE_DIR) / "tools" / "synth" / "masters";
}

double Rms(const AudioClip& c) {
  double s = 0.0;
  for (float v : c.samples) s += static_cast<double>(v) * v;
  return c.samples.empty() ? 0.0 : std::sqrt(s / static_cast<double>(c.samples.size()));
}

// Every shipped clip, as "Music/Theme_0" or "Sfx/BlastOff".
std::vector<std::string> ShippedClips() {
  std::vector<std::string> clips;
  for (int e = 0; e < SoundManager::kMusicEditionCount; ++e)
    clips.push_back("Music/Theme_" + std::to_string(e));
  for (int i = 0; i < kSfxTypeCount; ++i)
    clips.push_back(std::string("Sfx/") + SfxTypeName(static_cast<SfxType>(i)));
  return clips;
}

ClipResult Shipped(const std::string& clip) {
  return LoadClipFile(AudioRoot() / (clip + ".ogg"));
}

TEST(ShippedAudio, SixEditionsOfOneLoopingLengthWithRisingEnergy) {
  std::int64_t frames = -1;
  double previousRms = 0.0;
  for (int e = 0; e < SoundManager::kMusicEditionCount; ++e) {
    ClipResult r = Shipped("Music/Theme_" + std::to_string(e));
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
    ClipResult r = Shipped("Sfx/" + name);
    ASSERT_TRUE(r) << r.error;
    EXPECT_GT(r.clip->lengthSeconds(), 0.1) << name;
    EXPECT_LT(r.clip->lengthSeconds(), 3.0) << name;
    EXPECT_LT(std::abs(r.clip->samples.front()), 0.02f) << name << " starts without a click";
  }
  // Compressed, the whole of the game's sound is well under a megabyte.
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(AudioRoot())) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  EXPECT_LT(total, 1024u * 1024u);
}

// The ear test: each shipped clip against its master, sample by sample. The encoder keeps
// the level (within 0.5 dB), the length (within 5 ms) and the waveform: what it changes lies
// at least 20 dB below the clip's own level for the music, 13 dB for the effects. Vorbis
// rebuilds noisy, sharp sounds (the portal, the explosion) from their spectrum more than
// their waveform, so they differ more sample by sample while sounding the same.
constexpr double kMinMusicDifferenceDb = 20.0;
constexpr double kMinSfxDifferenceDb = 13.0;
constexpr double kMaxLevelChangeDb = 0.5;
constexpr double kMaxLengthChangeSeconds = 0.005;

TEST(ShippedAudio, EveryClipSoundsAsItsMaster) {
  for (const std::string& name : ShippedClips()) {
    SCOPED_TRACE(name);
    const ClipResult shipped = Shipped(name);
    const ClipResult master = LoadWavFile(MastersRoot() / (name + ".wav"));
    ASSERT_TRUE(shipped) << shipped.error;
    ASSERT_TRUE(master) << master.error;
    const AudioClip& s = *shipped.clip;
    const AudioClip& m = *master.clip;
    ASSERT_EQ(s.sampleRate, m.sampleRate);
    ASSERT_EQ(s.channels, m.channels);
    EXPECT_LE(std::abs(s.lengthSeconds() - m.lengthSeconds()), kMaxLengthChangeSeconds);

    const std::size_t n = std::min(s.samples.size(), m.samples.size());
    double diff = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const double d = static_cast<double>(s.samples[i]) - m.samples[i];
      diff += d * d;
    }
    const double level = Rms(m);
    ASSERT_GT(level, 0.0);
    const double differenceDb = 20.0 * std::log10(std::sqrt(diff / static_cast<double>(n)) / level);
    const bool music = name.starts_with("Music/");
    EXPECT_LE(differenceDb, music ? -kMinMusicDifferenceDb : -kMinSfxDifferenceDb);
    EXPECT_LE(std::abs(20.0 * std::log10(Rms(s) / level)), kMaxLevelChangeDb);
  }
}

}  // namespace
}  // namespace zv::test
