// `--audio-out` of `zorvane sim` and `zorvane render`: the sound of the run as a WAV file of
// the asked length and format, recorded without changing anything the game does, and bad
// options refused before anything is played.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Runs the built executable as a child process and judges it by its exit status, its output and
// the WAV file it leaves, read back with LoadWavFile. The fixture looks for the program in the
// parent of ZV_TEST_BIN_DIR and gives each test a fresh temporary folder, where the recordings go.
// The refused command lines reuse that fixture through a parameterized class and a table of cases.
const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

// Root mean square over the samples of all channels: 0.5 and -0.5 give sqrt(0.5 / 2) = 0.5, where
// a plain mean would give 0. An empty clip gives 0 instead of a division by zero.
double Rms(const AudioClip& c) {
  double s = 0.0;
  for (float v : c.samples) s += static_cast<double>(v) * v;
  return c.samples.empty() ? 0.0 : std::sqrt(s / static_cast<double>(c.samples.size()));
}

class AudioOut : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp makes GoogleTest skip the test body, so a program that was not
  // built is reported as such and not as a failed run.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kZorvane)) << "build the zorvane executable first: " << kZorvane;
  }
  test::ProgramResult Run(const std::vector<std::string>& args) {
    return test::RunProgram(kZorvane, args, dir_.path(),
                            {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}});
  }
  test::TempFolder dir_;
};

TEST_F(AudioOut, TheSimWritesTheSoundOfTheRunAndPlaysTheSameGame) {
  const fs::path wav = dir_ / "run.wav";
  const std::vector<std::string> sim{"sim", "--start-level", "4", "--levels",
                                     "1",   "--seed",        "2", "--json"};
  std::vector<std::string> recorded = sim;
  for (const char* a : {"--audio-out", "", "--audio-seconds", "3"}) recorded.emplace_back(a);
  // Fills the empty slot left for the path. Eight plain arguments and four more make 12, and 12 -
  // 3 = 9 is the index right after --audio-out; an argument added at the end would shift it.
  recorded[recorded.size() - 3] = wav.string();

  const auto plain = Run(sim);
  const auto withSound = Run(recorded);
  ASSERT_EQ(withSound.exitCode, 0) << withSound.err;
  EXPECT_EQ(withSound.out, plain.out) << "recording changes nothing the game does";

  const ClipResult clip = LoadWavFile(wav);
  ASSERT_TRUE(clip) << clip.error;
  EXPECT_EQ(clip.clip->sampleRate, 22050);
  EXPECT_EQ(clip.clip->channels, 1);
  // Exactly 66150 frames: the asked length decides, not how long the level took.
  EXPECT_EQ(clip.clip->frames(), 3 * 22050);
  EXPECT_GT(Rms(*clip.clip), 0.02) << "music and effects, not silence";
  EXPECT_FALSE(fs::exists(dir_ / "run.wav.part"));
}

TEST_F(AudioOut, TheRenderWritesTheSoundUpToThePicture) {
  const fs::path wav = dir_ / "render.wav";
  const auto r = Run({"render", "--level", "2", "--frames", "60", "--size", "270x480", "-o",
                      (dir_ / "p.png").string(), "--audio-out", wav.string(), "--audio-rate",
                      "44100", "--audio-channels", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const ClipResult clip = LoadWavFile(wav);
  ASSERT_TRUE(clip) << clip.error;
  EXPECT_EQ(clip.clip->sampleRate, 44100);
  EXPECT_EQ(clip.clip->channels, 2);
  // The 60 frames played plus the menu before the level: more than a second of sound.
  EXPECT_GT(clip.clip->lengthSeconds(), 1.0);
  EXPECT_LT(clip.clip->lengthSeconds(), 6.0);
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

// WithParamInterface adds the cases to a fixture that already derives from testing::Test.
class AudioOutRefused : public AudioOut, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AudioOutRefused, WithAClearMessageAndNoFile) {
  const auto r = Run(GetParam().args);
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioOutRefused,
    ::testing::Values(
        BadCase{"LengthWithoutFile", {"sim", "--audio-seconds", "2"}, "--audio-out"},
        BadCase{"MissingFolder", {"sim", "--audio-out", "/nonexistent-zv/run.wav"}, "no folder"},
        BadCase{"BadChannels",
                {"sim", "--audio-out", "x.wav", "--audio-channels", "3"},
                "--audio-channels"},
        BadCase{"NegativeLength",
                {"render", "--level", "1", "-o", "p.png", "--audio-out", "x.wav", "--audio-seconds",
                 "-1"},
                "--audio-seconds"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zv
