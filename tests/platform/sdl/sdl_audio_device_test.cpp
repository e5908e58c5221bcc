// The SDL sound device behind the engine's audio: the dummy-driver fallback, the
// callback feeding the spectrum, and one device per process.
#include "platform/sdl/sdl_audio_device.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/audio_fixture.h"

namespace zv::test {
namespace {

using SdlAudioDeviceTest = AudioSystemFixture;

// Without a real sound card the silent dummy driver still pulls the mix, at real time, so the
// spectrum works in a window on a machine without audio.
TEST_F(SdlAudioDeviceTest, FallsBackToTheDummyDriverAndStillFeedsTheSpectrum) {
  AudioDeviceOptions options;
  options.driver = "no-such-driver";
  ASSERT_TRUE(audio.OpenDevice(std::make_unique<SdlAudioDevice>(), options))
      << "fell back to the dummy driver";
  EXPECT_EQ(audio.mode(), AudioMode::DummyDevice);
  EXPECT_EQ(audio.deviceDriver(), "dummy");
  EXPECT_TRUE(Log::Contains("dummy"));
  EXPECT_FALSE(audio.SetOfflineFormat({22050, 1})) << "the device decides the format";

  audio.PlaySfx(audio.AddSfx("tone", Tone(440.0, 5.0)));
  const int bin = static_cast<int>(std::lround(440.0 / (audio.format().sampleRate / 2048.0)));
  bool heard = false;
  for (int i = 0; i < 200 && !heard; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    backend.RunFrame();
    heard = PeakBin(Read()) == bin;
  }
  EXPECT_TRUE(heard);
  audio.CloseDevice();
  EXPECT_EQ(audio.mode(), AudioMode::Offline);
}

TEST_F(SdlAudioDeviceTest, StaysOfflineWhenNoDriverOpensAndFallbackIsOff) {
  AudioDeviceOptions options;
  options.driver = "no-such-driver";
  options.allowDummyFallback = false;
  EXPECT_FALSE(audio.OpenDevice(std::make_unique<SdlAudioDevice>(), options));
  EXPECT_EQ(audio.mode(), AudioMode::Offline);
  backend.RunFrames(6);
  EXPECT_GT(audio.framesMixed(), 0) << "offline mixing carries on";
}

TEST(SdlAudioDevice, EachEngineHasItsOwnAndOnlyOneDeviceAtATime) {
  Log::SetEcho(false);
  AudioDeviceOptions dummy;
  dummy.driver = "dummy";
  Engine first;
  AudioSystem& a = *AudioSystem::Current();
  ASSERT_TRUE(a.OpenDevice(std::make_unique<SdlAudioDevice>(), dummy));
  {
    Engine second;
    AudioSystem& b = *AudioSystem::Current();
    EXPECT_NE(&a, &b);
    EXPECT_FALSE(b.OpenDevice(std::make_unique<SdlAudioDevice>(), dummy)) << "the device is taken";
    EXPECT_EQ(b.mode(), AudioMode::Offline);
  }
  a.CloseDevice();
}

}  // namespace
}  // namespace zv::test
