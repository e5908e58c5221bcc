/*
 * Drives the audio system through the headless backend's frame clock and judges the result by the
 * frames mixed, the spectrum and the log. Most tests follow one path: register or load a sound,
 * play it, run frames so that the offline mix advances, then find the loudest bin of the spectrum.
 * At 44100 Hz a bin is 44100 / 2048 = 21.5 Hz wide, which is where the expected bin numbers come
 * from. File tests point the shared resources at a temporary folder, and device tests hand the
 * system a scripted device that mixes when the test pulls it.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "platform/headless/headless_backend.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/audio_fixture.h"

namespace zv::test {
namespace {

// Sixty backend frames make one second, so each one mixes 44100 / 60 = 735 sample frames. The 30
// run at time scale 0 still add 22050, which shows that the mix follows unscaled time.
TEST_F(AudioSystemFixture, OfflineMixFollowsTheFramesRealTimeEvenWhenPaused) {
  EXPECT_EQ(audio.mode(), AudioMode::Offline);
  backend.RunFrames(60);
  EXPECT_EQ(audio.framesMixed(), 44100);
  Time::SetTimeScale(0.0f);  // a paused game still hears its music
  backend.RunFrames(30);
  EXPECT_EQ(audio.framesMixed(), 44100 + 22050);
}

TEST_F(AudioSystemFixture, SpectrumOfAPlayingToneThroughTheFrameClock) {
  const SoundEffect tone = audio.AddSfx("tone", Tone(440.0, 1.0));
  ASSERT_TRUE(tone.valid());
  EXPECT_EQ(audio.FindSfx("tone"), tone);
  EXPECT_EQ(audio.SfxName(tone), "tone");
  audio.PlaySfx("tone");
  backend.RunFrames(10);
  EXPECT_EQ(PeakBin(Read()), 20) << "440 Hz / (44100 / 2048) = 20.4";

  // Once the effect has ended the spectrum falls silent.
  backend.RunFrames(70);
  // The tone lasts 60 frames and 80 have run by now. The 20 silent ones hold 14700 sample frames,
  // several times the 2048 behind a spectrum, so an exact zero can be expected.
  const Spectrum s = Read();
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 0.0f);
}

TEST_F(AudioSystemFixture, AskingMoreBinsThanTheSpectrumHasZeroesTheRest) {
  audio.PlaySfx(audio.AddSfx("tone", Tone(440.0, 1.0)));
  backend.RunFrames(5);
  // The 7.0 filler tells a bin that was zeroed from one that was left untouched.
  std::vector<float> wide(2000, 7.0f);
  audio.GetSpectrumData(wide);
  EXPECT_GT(wide[20], 0.05f);
  EXPECT_TRUE(std::all_of(wide.begin() + AudioSystem::kSpectrumBins, wide.end(),
                          [](float v) { return v == 0.0f; }));
  // A span shorter than the spectrum takes the lowest bins. Here the filler has to be overwritten
  // by a small reading, since the tone lies far above bin 0.
  std::vector<float> narrow(8, 7.0f);
  audio.GetSpectrumData(narrow);
  EXPECT_LT(narrow[0], 1.0f);
}

TEST_F(AudioSystemFixture, TheSpectrumReadsTheMixAtItsLevelBeforeTheMasterHeadroom) {
  // A half-scale sine at the centre of bin 20 reads half the window's coherent gain (0.179), as
  // the visuals' sensitivities expect, although the master bus plays it about 8 dB lower.
  audio.PlaySfx(audio.AddSfx("tone", Tone(20.0 * 44100 / 2048, 1.0)));
  backend.RunFrames(10);
  // The expected reading is 0.5 * 0.35875 = 0.179. Taken after a headroom of about 8 dB it would
  // be near 0.07, far outside the tolerance.
  EXPECT_NEAR(Read()[20], 0.5f * 0.35875f, 0.002f);
}

// Calling PlayMusic again with the playing track acts as an edition switch. The two-second loop
// has 88200 frames, so the position goes from 22050 to 66150 without wrapping. A restart at the
// switch would leave it at 44100 instead.
TEST_F(AudioSystemFixture, PlayingThePlayingTrackSwitchesEditionOnTheBeat) {
  const MusicTrack track = audio.AddMusicTrack("theme", {Tone(440.0, 2.0), Tone(660.0, 2.0)});
  ASSERT_TRUE(track.valid());
  EXPECT_EQ(audio.EditionCount(track), 2);
  audio.PlayMusic(track, 0);
  backend.RunFrames(30);
  const std::int64_t before = audio.musicPosition();
  EXPECT_EQ(before, 22050);
  audio.PlayMusic(track, 1);
  EXPECT_EQ(audio.musicEdition(), 1);
  backend.RunFrames(60);  // the half-second fade is over
  EXPECT_EQ(audio.musicPosition(), (before + 44100) % 88200) << "the track did not restart";
  EXPECT_EQ(PeakBin(Read()), 31) << "660 Hz now";
  EXPECT_EQ(audio.playingTrack(), track);
}

TEST_F(AudioSystemFixture, MutedChannelsAreSilentInTheSpectrum) {
  const MusicTrack track = audio.AddMusicTrack("theme", {Tone(440.0, 2.0)});
  audio.PlayMusic(track);
  audio.Mute(AudioChannel::Music);
  EXPECT_TRUE(audio.IsMuted(AudioChannel::Music));
  EXPECT_FALSE(audio.IsMuted(AudioChannel::Sfx));
  // Ten frames mix 7350 sample frames, enough to push whatever was mixed before the mute, or
  // before the unmute below, out of the 2048 that the spectrum reads.
  backend.RunFrames(10);
  Spectrum s = Read();
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 0.0f);
  audio.Unmute(AudioChannel::Music);
  backend.RunFrames(10);
  s = Read();
  EXPECT_EQ(PeakBin(s), 20);
}

TEST_F(AudioSystemFixture, MisuseIsLoggedOnceAndChangesNothing) {
  audio.PlaySfx("NoSuchEffect");
  EXPECT_TRUE(Log::Contains("NoSuchEffect"));
  // Without this the first message would still be among the recent ones, and the check below could
  // not tell whether a second one was logged.
  Log::ClearRecent();
  audio.PlaySfx("NoSuchEffect");
  EXPECT_FALSE(Log::Contains("NoSuchEffect")) << "said once";

  audio.PlaySfx(SoundEffect(99));
  audio.SetMusicEdition(3);
  EXPECT_TRUE(Log::Contains("no music plays"));
  const MusicTrack track = audio.AddMusicTrack("theme", {Tone(440.0, 1.0)});
  // The track has one edition, so index 4 is refused and nothing starts: musicEdition stays at -1,
  // its value without music.
  audio.PlayMusic(track, 4);
  EXPECT_EQ(audio.musicEdition(), -1);
  audio.PlayMusic(MusicTrack{}, 0);
  EXPECT_FALSE(audio.AddMusicTrack("empty", {}).valid());
  EXPECT_FALSE(audio.AddSfx("null", nullptr).valid());
  backend.RunFrames(3);
  EXPECT_EQ(audio.mixer().voiceCount(), 0);
}

TEST_F(AudioSystemFixture, EditionsOfDifferentLengthsAreReported) {
  // The editions hold 44100 and 66150 frames, so they cannot share one loop length.
  audio.AddMusicTrack("uneven", {Tone(440.0, 1.0), Tone(440.0, 1.5)});
  EXPECT_TRUE(Log::Contains("differ in length"));
}

TEST_F(AudioSystemFixture, MissingOrRefusedClipsAreNullAndLogged) {
  EXPECT_EQ(audio.LoadClip("Audio/Nowhere/Missing"), nullptr);
  EXPECT_TRUE(Log::Contains("Audio/Nowhere/Missing"));
  // A path that climbs out of the assets folder is turned down with its own message, distinct from
  // that of a missing file.
  EXPECT_EQ(audio.LoadClip("../../etc/passwd"), nullptr);
  EXPECT_TRUE(Log::Contains("refused"));
  const SoundEffect missing = audio.LoadSfx("Audio/Nowhere/Missing");
  EXPECT_FALSE(missing.valid());
  missing.PlayOneShot();  // nothing to play, nothing breaks
  // A track whose editions are missing plays silence.
  const std::string paths[] = {"Audio/Nowhere/A", "Audio/Nowhere/B"};
  // The track is made although neither file exists. It counts both editions, their clips are null,
  // and playing it must simply get through the frames.
  const MusicTrack track = audio.LoadMusicTrack("ghost", paths);
  EXPECT_EQ(audio.EditionCount(track), 2);
  EXPECT_EQ(audio.EditionClip(track, 0), nullptr);
  audio.PlayMusic(track, 0);
  backend.RunFrames(5);
}

// A temporary assets folder for the clip files of a test, the resources pointed at it.
class AudioFilesFixture : public AudioSystemFixture {
 protected:
  // The shared resources outlive this fixture, so the old root is saved before it is replaced. The
  // destructor body restores it while the temporary folder member still exists.
  AudioFilesFixture() : savedRoot_(Resources::Shared().Root()) {
    Resources::Shared().SetRoot(assets.path());
  }
  ~AudioFilesFixture() override { Resources::Shared().SetRoot(savedRoot_); }
  void WriteTone(const std::string& path, double hz, int rate = 44100) {
    std::filesystem::create_directories((assets / path).parent_path());
    // A failed ASSERT leaves just this helper and not the calling test, which goes on with the
    // file missing.
    ASSERT_TRUE(WavWriter::Save(assets / path, *Tone(hz, 0.5, rate)));
  }

  TempFolder assets;

 private:
  std::filesystem::path savedRoot_;
};

// The two files start with the same pitch, and E1 is then rewritten an octave higher. Bin 41 (880
// / 21.5 = 40.9) therefore proves a late read, while bin 20 would mean the file was decoded when
// the track was made.
TEST_F(AudioFilesFixture, ATrackFromFilesLoadsEachEditionWhenItIsFirstNeeded) {
  WriteTone("Audio/M/E0.wav", 440.0);
  WriteTone("Audio/M/E1.wav", 440.0);
  const std::string paths[] = {"Audio/M/E0", "Audio/M/E1", "Audio/M/Gone"};
  const MusicTrack track = audio.LoadMusicTrack("lazy", paths);
  ASSERT_EQ(audio.EditionCount(track), 3);
  // Changed after the track was made: what plays is what the file holds when it is needed.
  WriteTone("Audio/M/E1.wav", 880.0);
  audio.PlayMusic(track, 0);
  backend.RunFrames(10);
  EXPECT_EQ(PeakBin(Read()), 20);
  EXPECT_FALSE(Log::Contains("Audio/M/Gone")) << "an edition nobody asked for is not read";

  audio.SetMusicEdition(1);
  backend.RunFrames(60);
  EXPECT_EQ(PeakBin(Read()), 41) << "880 Hz, the file as it was when the edition was chosen";
  ASSERT_NE(audio.EditionClip(track, 1), nullptr);
  EXPECT_EQ(audio.EditionClip(track, 1)->frames(), 22050);

  // Asking for the clip counts as needing it: the read is tried now, fails and is logged, where
  // the check above found no such message.
  EXPECT_EQ(audio.EditionClip(track, 2), nullptr);
  EXPECT_TRUE(Log::Contains("Audio/M/Gone"));
}

TEST_F(AudioFilesFixture, AnEffectFromAFileIsDecodedWhenItFirstPlays) {
  WriteTone("Audio/S/Blip.wav", 440.0);
  WriteTone("Audio/S/Broken.wav", 440.0);
  const SoundEffect blip = audio.LoadSfx("Audio/S/Blip");
  const SoundEffect broken = audio.LoadSfx("Audio/S/Broken");
  // A valid handle says nothing yet about the contents: both effects get one here, and the broken
  // file shows up at its first play.
  ASSERT_TRUE(blip.valid() && broken.valid());
  // Changed after loading: what plays is the file as it is at the first play.
  WriteTone("Audio/S/Blip.wav", 880.0);
  WriteFile(assets / "Audio/S/Broken.wav", "RIFF and nothing more");
  audio.PlaySfx(blip);
  backend.RunFrames(10);
  EXPECT_EQ(PeakBin(Read()), 41);

  // Blip lasts 30 frames and has played 10, so it would still be counted. Stopping it leaves the
  // voice count to the broken effect alone.
  audio.mixer().StopVoices();
  audio.PlaySfx(broken);
  EXPECT_EQ(audio.mixer().voiceCount(), 0);
  EXPECT_TRUE(Log::Contains("cannot load \"Audio/S/Broken\""));
}

TEST_F(AudioFilesFixture, AWavBesideTheOggIsPlayedAndAnEndingPicksTheFile) {
  const auto shipped = std::filesystem::path(ZV_SOURCE_DIR) / "assets/Audio/Sfx/Shutter.ogg";
  std::filesystem::create_directories(assets / "Audio/S");
  std::filesystem::copy_file(shipped, assets / "Audio/S/Fx.ogg");
  std::filesystem::copy_file(shipped, assets / "Audio/S/Only.ogg");
  // The sample rate marks which file was read: 8000 for this WAV, 22050 for the shipped Ogg beside
  // it.
  WriteTone("Audio/S/Fx.wav", 440.0, 8000);

  const AudioClipRef either = audio.LoadClip("Audio/S/Fx");
  ASSERT_NE(either, nullptr);
  EXPECT_EQ(either->sampleRate, 8000) << "the WAV";
  const AudioClipRef ogg = audio.LoadClip("Audio/S/Fx.ogg");
  ASSERT_NE(ogg, nullptr);
  EXPECT_EQ(ogg->sampleRate, 22050);
  const SoundEffect only = audio.LoadSfx("Audio/S/Only");
  ASSERT_TRUE(only.valid());
  // The name is the last part of the path without its ending, so both spellings of the path give
  // the same one.
  EXPECT_EQ(audio.SfxName(only), "Only");
  EXPECT_EQ(audio.SfxName(audio.LoadSfx("Audio/S/Only.ogg")), "Only");
}

TEST_F(AudioSystemFixture, RecordsTheOfflineMixToAWavFile) {
  const auto path = std::filesystem::temp_directory_path() / "zv_audio_system_record.wav";
  // The format is set before recording starts, and nothing has been mixed yet. That is why
  // framesMixed can later be compared directly with the length of the file.
  ASSERT_TRUE(audio.SetOfflineFormat({22050, 2}));
  ASSERT_TRUE(audio.StartRecording(path, 1));
  EXPECT_TRUE(audio.isRecording());
  audio.PlaySfx(audio.AddSfx("tone", Tone(440.0, 0.25, 22050)));
  backend.RunFrames(30);
  const std::int64_t mixed = audio.framesMixed();
  ASSERT_TRUE(audio.StopRecording());

  ClipResult r = LoadWavFile(path);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.clip->sampleRate, 22050);
  EXPECT_EQ(r.clip->channels, 1) << "the stereo mix averaged to mono";
  EXPECT_EQ(r.clip->frames(), mixed);
  const float peak = *std::max_element(r.clip->samples.begin(), r.clip->samples.end());
  // The tone peaks at 0.5 on both channels, and averaging two equal channels keeps that level, so
  // the master gain is the one factor left.
  EXPECT_NEAR(peak, 0.5f * Mixer::MasterGain(), 0.01f) << "the file holds the master bus's output";
  std::filesystem::remove(path);

  // The folder does not exist, so the file cannot be created, and the failed start must not leave
  // the system in a recording state.
  EXPECT_FALSE(
      audio.StartRecording(std::filesystem::temp_directory_path() / "no" / "such" / "dir.wav", 1));
  EXPECT_FALSE(audio.isRecording());
}

TEST_F(AudioSystemFixture, AnAudioSourcePlaysWhileEnabled) {
  GameObject* go = engine.scene().CreateObject("Source");
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(Tone(440.0, 1.0));
  source->SetFollowMusic(false);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  backend.RunFrames(5);
  EXPECT_EQ(PeakBin(Read()), 20);

  // Deactivating the object silences its source without a call to Stop. The five frames that
  // follow mix 3675 sample frames, more than the spectrum looks back.
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  backend.RunFrames(5);
  const Spectrum s = Read();
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 0.0f);
}

// A device the test pulls by hand, as a platform's audio thread would: it takes the format it
// is told to, and says what happened to it after the system let it go.
struct DeviceLog {
  bool opened = false;
  // Set when an open device closes. One that never opened leaves it false even after its
  // destruction.
  bool closed = false;
  bool destroyed = false;
};

// The mixer and the analyzer are borrowed from the system from Open to Close. The log is shared
// with the test, which can so read it after the device is gone.
class ScriptedDevice final : public AudioDevice {
 public:
  ScriptedDevice(std::shared_ptr<DeviceLog> log, MixFormat format, std::string refusal = {})
      : log_(std::move(log)), format_(format), refusal_(std::move(refusal)) {}
  ~ScriptedDevice() override {
    // Closing here covers an owner that drops the device without calling Close. After an earlier
    // Close it does nothing.
    Close();
    log_->destroyed = true;
  }
  bool Open(const AudioDeviceOptions&, Mixer& mixer, SpectrumAnalyzer& analyzer,
            std::string* error) override {
    if (!refusal_.empty()) {
      *error = refusal_;
      return false;
    }
    // The mixer takes the device's format before the pointers are stored, so a refused format
    // leaves the device closed.
    if (!mixer.SetFormat(format_)) return false;
    mixer_ = &mixer;
    analyzer_ = &analyzer;
    log_->opened = true;
    return true;
  }
  void Close() override {
    if (!mixer_) return;
    mixer_ = nullptr;
    analyzer_ = nullptr;
    log_->closed = true;
  }
  // The borrowed mixer pointer doubles as the open flag: null before Open, after a refusal and
  // after Close.
  bool isOpen() const override { return mixer_ != nullptr; }
  bool isDummy() const override { return false; }
  std::string driverName() const override { return isOpen() ? "scripted" : ""; }
  MixFormat format() const override { return format_; }

  // One callback's worth of sound, mixed and fed to the spectrum.
  void Pull(int frames) {
    // Samples are interleaved, so 4096 mono frames need 4096 floats and stereo twice that. The
    // lines below use the borrowed pointers, so the device must be open.
    std::vector<float> buffer(static_cast<std::size_t>(frames * format_.channels));
    mixer_->Render(buffer.data(), frames);
    analyzer_->Feed(buffer.data(), frames, format_.channels);
  }

 private:
  std::shared_ptr<DeviceLog> log_;
  MixFormat format_;
  std::string refusal_;
  Mixer* mixer_ = nullptr;
  SpectrumAnalyzer* analyzer_ = nullptr;
};

TEST_F(AudioSystemFixture, ADeviceTakesOverTheMixUntilItIsClosed) {
  auto log = std::make_shared<DeviceLog>();
  auto owned = std::make_unique<ScriptedDevice>(log, MixFormat{22050, 1});
  // Kept for pulling by hand, since ownership moves to the system on the next line. It dangles
  // once CloseDevice has destroyed the device.
  ScriptedDevice* device = owned.get();
  ASSERT_TRUE(audio.OpenDevice(std::move(owned)));
  EXPECT_EQ(audio.mode(), AudioMode::Device);
  EXPECT_EQ(audio.deviceDriver(), "scripted");
  EXPECT_EQ(audio.format(), (MixFormat{22050, 1})) << "the mix follows the device";
  EXPECT_FALSE(audio.SetOfflineFormat({44100, 2})) << "the device decides the format";
  EXPECT_FALSE(audio.StartRecording(std::filesystem::temp_directory_path() / "zv_device.wav", 1));

  backend.RunFrames(30);
  EXPECT_EQ(audio.framesMixed(), 0) << "the frame clock mixes nothing while a device pulls";
  audio.PlaySfx(audio.AddSfx("tone", Tone(440.0, 1.0, 22050)));
  device->Pull(4096);
  backend.RunFrame();
  // At 22050 Hz a bin is half as wide, 10.8 Hz, so 440 Hz falls into bin 41 and not 20.
  EXPECT_EQ(PeakBin(Read()), static_cast<int>(std::lround(440.0 / (22050 / 2048.0))));

  audio.CloseDevice();
  EXPECT_TRUE(log->closed);
  EXPECT_TRUE(log->destroyed) << "the system lets its device go";
  EXPECT_EQ(audio.mode(), AudioMode::Offline);
  EXPECT_EQ(audio.deviceDriver(), "");
  backend.RunFrames(60);
  // One second at the device's rate, which the mix keeps after the close. The 4096 frames pulled
  // by the device are not part of the count.
  EXPECT_EQ(audio.framesMixed(), 22050) << "offline mixing resumes from the closing frame";
}

TEST_F(AudioSystemFixture, ARefusedOrMissingDeviceLeavesTheAudioOffline) {
  auto log = std::make_shared<DeviceLog>();
  EXPECT_FALSE(audio.OpenDevice(
      std::make_unique<ScriptedDevice>(log, MixFormat{22050, 1}, "no sound card")));
  EXPECT_TRUE(Log::Contains("no sound card"));
  EXPECT_TRUE(log->destroyed) << "a device that did not open is dropped";
  EXPECT_FALSE(audio.OpenDevice(nullptr));
  EXPECT_EQ(audio.mode(), AudioMode::Offline);
  // The device refuses before it touches the mixer, so the offline format is still the one from
  // before the attempt.
  EXPECT_EQ(audio.format(), (MixFormat{44100, 2}));
  backend.RunFrames(6);
  EXPECT_GT(audio.framesMixed(), 0) << "offline mixing carries on";
}

TEST(AudioSystem, ClosesItsDeviceBeforeTheMixerGoes) {
  Log::SetEcho(false);
  auto log = std::make_shared<DeviceLog>();
  {
    // The inner scope destroys the engine, and the audio system with it, while the log lives on
    // for the checks below.
    Engine engine;
    ASSERT_TRUE(AudioSystem::Current()->OpenDevice(
        std::make_unique<ScriptedDevice>(log, MixFormat{44100, 2})));
    // A second device while one plays is not opened: the first keeps playing.
    auto second = std::make_shared<DeviceLog>();
    // The call returns true because a device is playing, not because this one was taken.
    EXPECT_TRUE(AudioSystem::Current()->OpenDevice(
        std::make_unique<ScriptedDevice>(second, MixFormat{22050, 1})));
    EXPECT_FALSE(second->opened);
    EXPECT_EQ(AudioSystem::Current()->format(), (MixFormat{44100, 2}));
  }
  EXPECT_TRUE(log->closed);
  EXPECT_TRUE(log->destroyed);
}

}  // namespace
}  // namespace zv::test
