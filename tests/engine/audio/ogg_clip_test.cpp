// Ogg Vorbis decoding: a real file decodes to its whole length, and damaged or foreign bytes
// are refused with a reason (or keep what came before the damage), never a crash.
#include "engine/audio/ogg_clip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/wav_writer.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv::test {
namespace {

// A small shipped effect serves as the fixture: the Vorbis encoder is not part of the game.
std::vector<std::uint8_t> ShippedOgg() {
  std::ifstream in(std::filesystem::path(ZV_SOURCE_DIR) / "assets/Audio/Sfx/Explosion.ogg",
                   std::ios::binary);
  // A file that cannot be opened gives an empty vector, which the first test catches with its
  // LooksLikeOgg check.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggClip, DecodesAShippedFileWhole) {
  const std::vector<std::uint8_t> bytes = ShippedOgg();
  ASSERT_TRUE(LooksLikeOgg(bytes));
  ClipResult r = DecodeOgg(bytes, "Explosion");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.clip->name, "Explosion");
  EXPECT_EQ(r.clip->sampleRate, 22050);
  EXPECT_EQ(r.clip->channels, 1);
  const ClipResult master =
      LoadWavFile(std::filesystem::path(ZV_SOURCE_DIR) / "tools/synth/masters/Sfx/Explosion.wav");
  ASSERT_TRUE(master) << master.error;
  // Vorbis is lossy, so the decoded samples are not compared with the master's; the frame count
  // has to match exactly.
  EXPECT_EQ(r.clip->frames(), master.clip->frames());
}

struct DamageCase {
  const char* name;
  // The bytes come in by value, so a case can cut its own copy. A plain function pointer is enough
  // because the lambdas capture nothing.
  std::vector<std::uint8_t> (*make)(std::vector<std::uint8_t>);
  const char* error;  // empty: decodes, shorter than the whole file
};

class OggDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(OggDamage, IsRefusedWithAReasonOrKeepsWhatCameBefore) {
  const std::vector<std::uint8_t> whole = ShippedOgg();
  // The undamaged file is decoded first to give the length that a cut one must stay below.
  const ClipResult full = DecodeOgg(whole, "whole");
  ASSERT_TRUE(full) << full.error;
  const ClipResult r = DecodeOgg(GetParam().make(whole), "bad");
  const std::string error = GetParam().error;
  if (error.empty()) {
    ASSERT_TRUE(r) << r.error;
    EXPECT_GT(r.clip->frames(), 0);
    EXPECT_LT(r.clip->frames(), full.clip->frames());
    // Written as a positive condition so that a NaN fails too.
    for (float v : r.clip->samples) ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
  } else {
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(error), std::string::npos) << r.error;
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test for the prefix.
    EXPECT_EQ(r.error.rfind("bad: ", 0), 0u) << "the error names the clip";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OggDamage,
    ::testing::Values(
        DamageCase{"Empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; },
                   "not an Ogg file"},
        DamageCase{"AWavFile",
                   [](std::vector<std::uint8_t>) {
                     // A WAV's opening letters and a few zeros: the first bytes already rule out
                     // Ogg.
                     return std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0};
                   },
                   "not an Ogg file"},
        DamageCase{"OnlyTheMagic",
                   [](std::vector<std::uint8_t>) {
                     // These four bytes get past the check for Ogg but hold no stream, hence the
                     // other message.
                     return std::vector<std::uint8_t>{'O', 'g', 'g', 'S'};
                   },
                   "not a readable Ogg Vorbis stream"},
        DamageCase{"HeadersCut",
                   [](std::vector<std::uint8_t> b) {
                     // Too few bytes for the decoder to open the stream. The fixture must be
                     // longer than this, as resize would otherwise pad it with zeros.
                     b.resize(200);
                     return b;
                   },
                   "not a readable Ogg Vorbis stream"},
        DamageCase{"CutHalfway",
                   [](std::vector<std::uint8_t> b) {
                     // The headers survive the cut, so the audio before it can still be decoded.
                     b.resize(b.size() / 2);
                     return b;
                   },
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OggClip, FilesAreToldApartByTheirBytesNotTheirNames) {
  TempFolder dir;
  const auto oggNamedWav = dir.path() / "effect.wav";
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before it is loaded.
  std::ofstream(oggNamedWav, std::ios::binary)
      .write(reinterpret_cast<const char*>(ShippedOgg().data()),
             static_cast<std::streamsize>(ShippedOgg().size()));
  const auto wavNamedOgg = dir.path() / "tone.ogg";
  ASSERT_TRUE(WavWriter::Save(wavNamedOgg, MakeSineClip(440.0, 0.5, 8000, 800)));

  const ClipResult a = LoadClipFile(oggNamedWav);
  ASSERT_TRUE(a) << a.error;
  // The clip is named after the file without its ending, even where the ending does not fit the
  // contents.
  EXPECT_EQ(a.clip->name, "effect");
  EXPECT_EQ(a.clip->sampleRate, 22050);
  const ClipResult b = LoadClipFile(wavNamedOgg);
  ASSERT_TRUE(b) << b.error;
  EXPECT_EQ(b.clip->frames(), 800);
  const ClipResult missing = LoadClipFile(dir.path() / "none.ogg");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace zv::test
