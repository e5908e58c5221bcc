/*
 * Checks WAV output and input against each other and against bytes laid out by hand. WavWriter is
 * tested through its static Header and Encode and through streaming to a file with Open, Write and
 * Close; DecodeWav and LoadWavFile turn the result back into a clip or an error text. The
 * streaming tests work in a temporary folder owned by their fixture, while the decoding tests
 * mostly start from an encoded sine and alter its header fields by offset. Those offsets hold for
 * the 44-byte header, with the sample data directly behind it.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"

namespace zv::test {
namespace {

// Assembles the little-endian value byte by byte, so the result depends on neither the host's byte
// order nor alignment. The top byte is widened to unsigned first, because shifting 0x80 or more by
// 24 as an int would run into the sign bit.
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A file that cannot be opened comes back as an empty vector, so callers notice it through the
// size or a failed decode.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WavFileTest : public ::testing::Test {
 protected:
  // The test's name is part of the folder name, which keeps the tests of this fixture out of each
  // other's files.
  WavFileTest()
      : dir(std::filesystem::temp_directory_path() /
            ("zv_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(dir);
  }
  // Writers are locals of the test body and are destroyed before the fixture, so even the
  // recording left open is released by the time the folder is removed.
  ~WavFileTest() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

struct HeaderCase {
  const char* name;
  int rate;
  int channels;
  // Size of the samples alone, without the header: one second of mono at 22050 Hz is 22050 * 1 * 2
  // = 44100 bytes.
  std::uint32_t dataBytes;
  // GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
  // raw bytes of the struct.
  friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

class WavHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WavHeader, DescribesSixteenBitPcm) {
  const HeaderCase& c = GetParam();
  const auto h = WavWriter::Header(c.rate, c.channels, c.dataBytes);
  EXPECT_EQ(std::memcmp(h.data(), "RIFF", 4), 0);
  // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the data. An empty
  // recording therefore still says 36.
  EXPECT_EQ(U32(h.data() + 4), 36u + c.dataBytes);
  EXPECT_EQ(std::memcmp(h.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(U32(h.data() + 16), 16u);
  EXPECT_EQ(U16(h.data() + 20), 1u) << "PCM";
  EXPECT_EQ(U16(h.data() + 22), c.channels);
  EXPECT_EQ(U32(h.data() + 24), static_cast<std::uint32_t>(c.rate));
  EXPECT_EQ(U32(h.data() + 28), static_cast<std::uint32_t>(c.rate * c.channels * 2))
      << "bytes per second";
  EXPECT_EQ(U16(h.data() + 32), c.channels * 2) << "bytes per frame";
  EXPECT_EQ(U16(h.data() + 34), 16u);
  EXPECT_EQ(std::memcmp(h.data() + 36, "data", 4), 0);
  EXPECT_EQ(U32(h.data() + 40), c.dataBytes);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavHeader,
                         ::testing::Values(HeaderCase{"Mono22050", 22050, 1, 44100},
                                           HeaderCase{"Stereo44100", 44100, 2, 176400},
                                           HeaderCase{"Stereo48000Empty", 48000, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavFileTest, WriterStreamsCompletesTheHeaderAndReadsBack) {
  const auto path = dir / "rec.wav";
  WavWriter w;
  ASSERT_TRUE(w.Open(path, 22050, 2));
  // Written in pieces, with values past full scale that must clamp.
  const std::vector<float> a{0.5f, -0.5f, 1.5f, -2.0f};
  const std::vector<float> b{0.25f, 0.0f};
  w.Write(a);
  w.Write(b);
  // An empty piece must add no frames and leave the writer usable.
  w.Write({});
  ASSERT_TRUE(w.Close());
  // Frames, not values: 4 + 2 interleaved values over two channels make 3. The count stays
  // readable after Close.
  EXPECT_EQ(w.framesWritten(), 3);

  const auto bytes = ReadFile(path);
  // Six values at two bytes each give 12 bytes of data. This stops the test before the fixed
  // offsets below are read from a file that is too short.
  ASSERT_EQ(bytes.size(), WavWriter::kHeaderBytes + 12);
  EXPECT_EQ(U32(bytes.data() + 40), 12u);
  EXPECT_EQ(U32(bytes.data() + 4), 48u);
  ClipResult r = DecodeWav(bytes, "rec");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.clip->sampleRate, 22050);
  EXPECT_EQ(r.clip->channels, 2);
  ASSERT_EQ(r.clip->frames(), 3);
  const float want[] = {0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 0.0f};
  // The tolerance is one 16-bit step, the most that rounding to an integer sample and back may
  // cost.
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(r.clip->samples[static_cast<std::size_t>(i)], want[i], 1.0f / 32767.0f) << i;
}

// A recording cut short (the simulation killed) is still a valid file with most of its sound.
TEST_F(WavFileTest, AnUnclosedRecordingIsReadableUpToTheLastSecond) {
  const auto path = dir / "open.wav";
  WavWriter w;
  ASSERT_TRUE(w.Open(path, 8000, 1));
  EXPECT_TRUE(DecodeWav(ReadFile(path), "open")) << "readable before any sample";
  const std::vector<float> second(8000, 0.25f);
  w.Write(second);
  w.Write(second);
  w.Write(std::vector<float>(100, 0.25f));
  // The writer is still open here, so the samples and the updated size must already be in the
  // file. The last 100 frames do not fill a second and stay uncounted.
  ClipResult r = DecodeWav(ReadFile(path), "open");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.clip->frames(), 16000) << "the header counts every whole second written";
}

// One writer takes all the refusals in turn: three channels, a rate of 10, and a folder that does
// not exist, which Open is expected not to create. A failed Open must leave it closed.
TEST_F(WavFileTest, WriterRefusesBadFormatsAndUnwritablePaths) {
  WavWriter w;
  EXPECT_FALSE(w.Open(dir / "a.wav", 44100, 3));
  EXPECT_FALSE(w.error().empty());
  EXPECT_FALSE(w.Open(dir / "b.wav", 10, 1));
  EXPECT_FALSE(w.Open(dir / "missing" / "folder" / "c.wav", 44100, 1));
  EXPECT_FALSE(w.isOpen());
}

TEST(WavDecode, RoundTripsAClipThroughEncode) {
  AudioClip clip = MakeSineClip(440.0, 0.5, 22050, 1000);
  ClipResult r = DecodeWav(WavWriter::Encode(clip), "sine");
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.clip->frames(), 1000);
  for (int i = 0; i < 1000; i += 11)
    EXPECT_NEAR(r.clip->samples[static_cast<std::size_t>(i)],
                clip.samples[static_cast<std::size_t>(i)], 1.0f / 32767.0f);
}

// Damaged or unsupported files are refused with a reason, never read past their end.
struct DamageCase {
  const char* name;
  // Edits the encoded file in place before it is decoded; it may also change its length.
  std::function<void(std::vector<std::uint8_t>&)> damage;
  bool decodes;
  // Compared only when decodes is true; the refused cases carry 0 as filler.
  std::int64_t frames;  // when it decodes
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class WavDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(WavDamage, IsRefusedOrCutSafely) {
  // 100 mono frames encode to 44 + 200 = 244 bytes, the starting point for all the damage.
  std::vector<std::uint8_t> bytes = WavWriter::Encode(MakeSineClip(440.0, 0.5, 22050, 100));
  GetParam().damage(bytes);
  ClipResult r = DecodeWav(bytes, "damaged");
  EXPECT_EQ(static_cast<bool>(r), GetParam().decodes) << r.error;
  if (r)
    EXPECT_EQ(r.clip->frames(), GetParam().frames);
  else
    EXPECT_NE(r.error.find("damaged"), std::string::npos) << "the message names the clip";
}

// Low byte first, as the header stores its fields. The vector must already hold at + 2 bytes,
// since nothing is appended.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xff);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Truncated sound is kept, while a bad format is refused. DataCutShort leaves 51 data bytes, which
// is 25 whole frames and one odd byte that is dropped. HugeDataSize claims far more than the file
// holds, so the decoder must go by the bytes present and return all 100 frames. Cutting at 30
// leaves 10 of the format chunk's 16 bytes. HugeFormatChunk sets three of the four size bytes,
// claiming 16777215 bytes in a file of 244.
INSTANTIATE_TEST_SUITE_P(
    Files, WavDamage,
    ::testing::Values(
        DamageCase{"Intact", [](auto&) {}, true, 100},
        DamageCase{"Empty", [](auto& b) { b.clear(); }, false, 0},
        DamageCase{"NotRiff", [](auto& b) { b[0] = 'X'; }, false, 0},
        DamageCase{"CutInsideTheFormatChunk", [](auto& b) { b.resize(30); }, false, 0},
        DamageCase{"DataCutShort", [](auto& b) { b.resize(WavWriter::kHeaderBytes + 51); }, true,
                   25},
        DamageCase{"HugeDataSize", [](auto& b) { b[40] = b[41] = b[42] = b[43] = 0xff; }, true,
                   100},
        DamageCase{"FourChannels",
                   [](auto& b) {
                     Put16(b, 22, 4);
                     // The block size is raised to 4 * 2 = 8 to match, so the refusal has to come
                     // from the channel count and not from a mismatch.
                     Put16(b, 32, 8);
                   },
                   false, 0},
        DamageCase{"Compressed", [](auto& b) { Put16(b, 20, 2); }, false, 0},
        DamageCase{"BlockSizeMismatch", [](auto& b) { Put16(b, 32, 3); }, false, 0},
        DamageCase{"TwelveBit", [](auto& b) { Put16(b, 34, 12); }, false, 0},
        DamageCase{"ZeroRate", [](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }, false, 0},
        DamageCase{"HugeFormatChunk", [](auto& b) { b[16] = b[17] = b[18] = 0xff; }, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavDecode, SkipsUnknownChunksAndReadsEightBitAndFloat) {
  // A LIST chunk of odd size (padded) before the data, 8-bit samples.
  std::vector<std::uint8_t> b = {'R',  'I',  'F', 'F', 0,    0,    0, 0, 'W', 'A', 'V', 'E',
                                 'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                 0x22, 0x56, 0,   0,   0x22, 0x56, 0, 0, 1,   0,   8,   0,
                                 'L',  'I',  'S', 'T', 3,    0,    0, 0, 'a', 'b', 'c', 0,
                                 'd',  'a',  't', 'a', 3,    0,    0, 0, 128, 255, 0};
  // The RIFF size in these bytes is 0, and the odd-sized data chunk at the end has no padding;
  // neither may stop the decoding.
  ClipResult r = DecodeWav(b, "eight");
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.clip->frames(), 3);
  EXPECT_FLOAT_EQ(r.clip->samples[0], 0.0f);
  // Eight-bit samples are unsigned around 128, so 255 gives 127 / 128 = 0.992, just short of full
  // scale, while 0 gives exactly -1.
  EXPECT_NEAR(r.clip->samples[1], 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(r.clip->samples[2], -1.0f);

  // IEEE float, with a NaN that must not reach the mix.
  std::vector<std::uint8_t> f = {'R', 'I', 'F',  'F',  0,   0,   0,    0,    'W', 'A', 'V',
                                 'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   3,   0,
                                 1,   0,   0x22, 0x56, 0,   0,   0x88, 0x58, 1,   0,   4,
                                 0,   32,  0,    'd',  'a', 't', 'a',  8,    0,   0,   0};
  const float values[] = {0.5f, std::nanf("")};
  const auto* raw = reinterpret_cast<const std::uint8_t*>(values);
  // Copies the floats in the host's byte order, which matches the file's only on a little-endian
  // machine.
  f.insert(f.end(), raw, raw + 8);
  r = DecodeWav(f, "float");
  ASSERT_TRUE(r) << r.error;
  EXPECT_FLOAT_EQ(r.clip->samples[0], 0.5f);
  EXPECT_FLOAT_EQ(r.clip->samples[1], 0.0f);
}

TEST(WavDecode, MissingFileIsAnErrorNotACrash) {
  ClipResult r = LoadWavFile("/nonexistent/zorvane/clip.wav");
  EXPECT_FALSE(r);
  // The error has to name the file, so that a missing clip can be found from the message alone.
  EXPECT_NE(r.error.find("clip.wav"), std::string::npos);
}

}  // namespace
}  // namespace zv::test
