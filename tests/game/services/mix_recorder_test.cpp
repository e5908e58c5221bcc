// Recording what a headless run played: exact lengths at the rate asked for, the sound itself
// intact through the rate change, a run shorter than asked for, and refused options.
#include "game/services/mix_recorder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/spectrum_analyzer.h"
#include "engine/core/log.h"
#include "platform/headless/headless_backend.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv::test {
namespace {

constexpr double kToneHz = 440.0;

// Keeps a steady tone playing as music, so whatever a test records has a known pitch. The members
// are built before the constructor body runs, which is why the audio system is already there to
// use.
class MixRecorderTest : public ::testing::Test {
 protected:
  MixRecorderTest() {
    Log::SetEcho(false);
    AudioSystem& audio = *AudioSystem::Current();
    // One second at 440 Hz holds 440 whole cycles, so the clip's end meets its start without a
    // jump.
    const MusicTrack track = audio.AddMusicTrack(
        "tone", {std::make_shared<AudioClip>(MakeSineClip(kToneHz, 0.5, 44100, 44100))});
    audio.PlayMusic(track);
  }
  MixRecordingOptions Options(double seconds, int rate = 22050, int channels = 1) const {
    MixRecordingOptions o;
    o.path = folder / "run.wav";
    o.seconds = seconds;
    o.sampleRate = rate;
    o.channels = channels;
    return o;
  }

  TempFolder folder;  // outlives the engine
  Engine engine;
  // Holds on to the engine, so it is declared after it and destroyed before it.
  HeadlessBackend backend{engine, 1.0f / 60.0f};
};

struct LengthCase {
  const char* name;
  double seconds;
  int rate;
  int channels;
  int framesRun;
  // Counted per channel: half a second of stereo at 44100 Hz is 22050 frames, though it holds
  // 44100 samples.
  std::int64_t expectedFrames;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class MixRecorderLength : public MixRecorderTest,
                          public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MixRecorderLength, TheFileHoldsExactlyWhatWasAskedForOrTheWholeShorterRun) {
  const LengthCase c = GetParam();
  std::string error;
  ASSERT_TRUE(MixRecorder::Get().Start(Options(c.seconds, c.rate, c.channels), &error)) << error;
  backend.RunFrames(c.framesRun);
  double seconds = 0.0;
  // The file is read only after this call, which completes it and reports the length kept. That is
  // the file's length and not the time played: 90 frames run for 1.5 s, yet a one-second recording
  // reports 1.0.
  ASSERT_TRUE(MixRecorder::Get().Finish(&error, &seconds)) << error;

  const ClipResult file = LoadWavFile(folder / "run.wav");
  ASSERT_TRUE(file) << file.error;
  EXPECT_EQ(file.clip->sampleRate, c.rate);
  EXPECT_EQ(file.clip->channels, c.channels);
  EXPECT_EQ(file.clip->frames(), c.expectedFrames);
  EXPECT_NEAR(seconds, static_cast<double>(c.expectedFrames) / c.rate, 1e-9);
  // The working file must be gone once the finished one is in place.
  EXPECT_FALSE(std::filesystem::exists(folder / "run.wav.part"));
}

INSTANTIATE_TEST_SUITE_P(Cases, MixRecorderLength,
                         ::testing::Values(
                             // 90 frames are 1.5 s of play; the first second is kept, to the frame.
                             LengthCase{"OneSecondMono22k", 1.0, 22050, 1, 90, 22050},
                             LengthCase{"HalfSecondStereo44k", 0.5, 44100, 2, 90, 22050},
                             // 30 frames are 0.5 s: the run ends first and the file says so.
                             LengthCase{"RunShorterThanAsked", 2.0, 22050, 1, 30, 11025},
                             // No length: everything played.
                             LengthCase{"Everything", 0.0, 22050, 1, 60, 22050}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MixRecorderTest, TheRecordedSoundIsTheMusicThatPlayed) {
  std::string error;
  ASSERT_TRUE(MixRecorder::Get().Start(Options(1.0), &error)) << error;
  // 70 frames are about 1.17 s, enough to fill the second asked for.
  backend.RunFrames(70);
  ASSERT_TRUE(MixRecorder::Get().Finish(&error)) << error;
  const ClipResult file = LoadWavFile(folder / "run.wav");
  ASSERT_TRUE(file);
  // The loudest bin of the file's last window is the tone's.
  SpectrumAnalyzer analyzer;
  analyzer.Feed(file.clip->samples.data(), static_cast<int>(file.clip->frames()), 1);
  std::array<float, SpectrumAnalyzer::kBins> bins{};
  analyzer.Compute(bins);
  const auto loudest = std::max_element(bins.begin(), bins.end()) - bins.begin();
  // Bin width follows the file's rate, not the mixer's; with the wrong rate the same bin would
  // stand for another pitch.
  const double binHz = 22050.0 / SpectrumAnalyzer::kFftSize;
  // The tone need not fall on a bin's centre, so one bin either way is allowed.
  EXPECT_NEAR(static_cast<double>(loudest) * binHz, kToneHz, binHz);
  // Near silence has a loudest bin too, so the peak must also have real height, scaled by the gain
  // the mixer applies.
  EXPECT_GT(bins[static_cast<std::size_t>(loudest)], 0.1f * Mixer::MasterGain());
}

// Each set of options has a single fault: rate, channel count, negative length, a folder that does
// not exist, or a path that is itself a folder. A refused start must leave the recorder idle, or
// the next attempt in the loop would fail for the wrong reason.
TEST_F(MixRecorderTest, UnusableOptionsAreRefusedWithAReason) {
  MixRecordingOptions badRate = Options(1.0, 10);
  MixRecordingOptions badChannels = Options(1.0, 22050, 3);
  MixRecordingOptions badLength = Options(-1.0);
  MixRecordingOptions noFolder = Options(1.0);
  noFolder.path = folder / "missing" / "run.wav";
  MixRecordingOptions aFolder = Options(1.0);
  aFolder.path = folder.path();
  for (const MixRecordingOptions* o : {&badRate, &badChannels, &badLength, &noFolder, &aFolder}) {
    std::string error;
    EXPECT_FALSE(MixRecorder::Get().Start(*o, &error)) << o->path;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(MixRecorder::Get().recording());
  }
  // Check gives the reason without starting anything, and here it must name the path at fault.
  EXPECT_NE(MixRecorder::Check(noFolder).find("missing"), std::string::npos);
  std::string error;
  EXPECT_FALSE(MixRecorder::Get().Finish(&error)) << "nothing to finish";
}

TEST_F(MixRecorderTest, ACancelledRecordingLeavesNoFile) {
  std::string error;
  ASSERT_TRUE(MixRecorder::Get().Start(Options(1.0), &error)) << error;
  // Some sound is recorded first, so that cancelling has something to throw away.
  backend.RunFrames(10);
  MixRecorder::Get().Cancel();
  EXPECT_FALSE(std::filesystem::exists(folder / "run.wav"));
  EXPECT_FALSE(std::filesystem::exists(folder / "run.wav.part"));
  // Deleting the files is not enough: the audio system must stop recording too.
  EXPECT_FALSE(AudioSystem::Current()->isRecording());
}

}  // namespace
}  // namespace zv::test
