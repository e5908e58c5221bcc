/*
 * Tests the mixer alone, without an engine: clips are built in memory, frames are rendered into a
 * buffer, and samples are compared with values worked out by hand. Ramp clips carry their position
 * in each sample, so one value shows both which edition sounds and where it is in the loop.
 * Constant clips make sums and gains readable. Where exact samples matter the master bus is
 * switched off first, because it scales the mix and delays it by its look-ahead. Both the length
 * of a Render call and the order of calls count, since each call moves the music and the voices
 * on.
 */
#include "engine/audio/mixer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zv::test {
namespace {

constexpr int kRate = 8000;  // small numbers keep the fixtures readable
// Half a second at kRate.
constexpr std::int64_t kLoop = 4000;

// An edition whose every sample names its position: sample i = scale * (i + 1) / kLoop.
// Two editions with different scales tell at once which edition and which position sound.
AudioClipRef PositionClip(float scale, std::int64_t frames = kLoop) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = kRate;
  c->channels = 1;
  c->samples.resize(static_cast<std::size_t>(frames));
  // With scale 0.25 the samples run from 0.0000625 to 0.25. Counting from i + 1 keeps the first
  // one apart from silence, and dividing by kLoop rather than by `frames` gives clips of any
  // length the same slope.
  for (std::int64_t i = 0; i < frames; ++i) {
    c->samples[static_cast<std::size_t>(i)] =
        scale * static_cast<float>(i + 1) / static_cast<float>(kLoop);
  }
  return c;
}

// The channel count stays at AudioClip's default.
AudioClipRef ConstantClip(float value, std::int64_t frames) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = kRate;
  c->samples.assign(static_cast<std::size_t>(frames), value);
  return c;
}

// The mixing itself, read before the master bus (tested on its own below and in
// peak_limiter_test.cpp).
class MixerFixture : public ::testing::Test {
 protected:
  MixerFixture() : mixer({kRate, 1}) {
    // Done before anything is rendered, so that the samples come out undelayed and at the level of
    // their clips.
    mixer.SetMasterBus(false);
    a = mixer.AddClip(PositionClip(0.25f));
    b = mixer.AddClip(PositionClip(0.5f));
    editions = {a, b};
  }
  // Renders `frames` frames and returns them; `rendered` counts every frame so far.
  std::vector<float> Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer.Render(out.data(), frames);
    // The tests use this as the absolute clock, so a test that calls mixer.Render directly would
    // put Expected out of step.
    rendered += frames;
    return out;
  }
  float Expected(float scale, std::int64_t absoluteFrame) const {
    // The remainder is taken before the 1 is added: frame 4999 gives 999 + 1 = 1000, so 0.25 *
    // 1000 / 4000 = 0.0625. This holds for music that started at frame 0.
    return scale * static_cast<float>(absoluteFrame % kLoop + 1) / static_cast<float>(kLoop);
  }

  Mixer mixer;
  Mixer::ClipId a, b;
  std::vector<Mixer::ClipId> editions;
  std::int64_t rendered = 0;
};

TEST_F(MixerFixture, EditionsLoopInStepAndASwitchFadesWithoutMovingTheBeat) {
  ASSERT_TRUE(mixer.PlayMusic(editions, 0));
  // Start mid-buffer and past a loop boundary, so the switch is not on a lucky frame.
  std::vector<float> first = Render(5000);
  EXPECT_FLOAT_EQ(first[0], Expected(0.25f, 0));
  EXPECT_FLOAT_EQ(first[4999], Expected(0.25f, 4999));
  // One whole loop and 1000 frames more, so the position is 1000.
  EXPECT_EQ(mixer.musicPosition(), 5000 % kLoop);

  ASSERT_TRUE(mixer.SetMusicEdition(1));
  const int fadeFrames = static_cast<int>(Mixer::kEditionFadeSeconds * kRate);
  std::vector<float> fade = Render(fadeFrames);
  // Halfway through the fade both editions sound at half gain, at the same position.
  const std::int64_t mid = rendered - fadeFrames + fadeFrames / 2;
  // The gain has already moved one step on the first frame of the fade, so frame i has (i + 1) /
  // fadeFrames. With 4000 fade frames the middle one has 2001 / 4000, a touch above one half.
  const float gB = static_cast<float>(fadeFrames / 2 + 1) / fadeFrames;
  EXPECT_NEAR(fade[static_cast<std::size_t>(fadeFrames / 2)],
              (1.0f - gB) * Expected(0.25f, mid) + gB * Expected(0.5f, mid), 3e-5f)
      << "the gains step in float; a frame out of place would be off by 9e-5";

  // After the fade every sample is edition 1 at the position the clock says.
  std::vector<float> after = Render(3000);
  for (int i = 0; i < 3000; i += 37) {
    ASSERT_FLOAT_EQ(after[static_cast<std::size_t>(i)], Expected(0.5f, rendered - 3000 + i))
        << "frame " << i;
  }
  EXPECT_EQ(mixer.musicPosition(), rendered % kLoop);
  EXPECT_FLOAT_EQ(mixer.editionGain(1), 1.0f);
  EXPECT_FLOAT_EQ(mixer.editionGain(0), 0.0f);
}

TEST_F(MixerFixture, ChoosingTheEditionAlreadyPlayingChangesNothing) {
  ASSERT_TRUE(mixer.PlayMusic(editions, 1));
  Render(1234);
  // Nothing may fade or restart here: the gain is still full, and the next sample is the 1235th of
  // the loop.
  ASSERT_TRUE(mixer.SetMusicEdition(1));
  std::vector<float> out = Render(100);
  EXPECT_FLOAT_EQ(mixer.editionGain(1), 1.0f);
  EXPECT_FLOAT_EQ(out[0], Expected(0.5f, 1234));
}

TEST_F(MixerFixture, RefusesEditionsOutsideTheTrackAndSwitchesWithoutMusic) {
  EXPECT_FALSE(mixer.SetMusicEdition(0)) << "no music plays yet";
  EXPECT_FALSE(mixer.PlayMusic(editions, 2));
  EXPECT_FALSE(mixer.PlayMusic({}, 0));
  ASSERT_TRUE(mixer.PlayMusic(editions, 0));
  EXPECT_FALSE(mixer.SetMusicEdition(-1));
  EXPECT_FALSE(mixer.SetMusicEdition(2));
  // The refused calls leave the edition as it was.
  EXPECT_EQ(mixer.musicEdition(), 0);
}

TEST_F(MixerFixture, MutedMusicIsSilentKeepsTimeAndReturnsInStep) {
  const Mixer::ClipId blip = mixer.AddClip(ConstantClip(0.125f, 4000));
  ASSERT_TRUE(mixer.PlayMusic(editions, 0));
  Render(100);
  mixer.SetMuted(AudioChannel::Music, true);
  mixer.PlayVoice(blip, 1.0f, AudioChannel::Sfx);
  // The cast rounds down, and the extra frame makes sure that the glide is over before samples are
  // compared.
  const int ramp = static_cast<int>(Mixer::kChannelRampSeconds * kRate) + 1;
  Render(ramp);
  std::vector<float> muted = Render(500);
  // Equality with the effect's own level means that the music adds nothing at all.
  for (float v : muted) ASSERT_FLOAT_EQ(v, 0.125f) << "only the effect is heard";
  EXPECT_TRUE(mixer.muted(AudioChannel::Music));

  mixer.SetMuted(AudioChannel::Music, false);
  // The effect would otherwise still be added to the samples compared below.
  mixer.StopVoices();
  Render(ramp);
  std::vector<float> back = Render(10);
  EXPECT_FLOAT_EQ(back[0], Expected(0.25f, rendered - 10))
      << "the music kept its place while muted";
}

TEST_F(MixerFixture, MutedEffectsChannelStartsNoEffects) {
  const Mixer::ClipId blip = mixer.AddClip(ConstantClip(0.5f, 100));
  mixer.SetMuted(AudioChannel::Sfx, true);
  mixer.PlayVoice(blip, 1.0f, AudioChannel::Sfx);
  // The play is dropped and not kept as a silent voice, so unmuting cannot bring in the rest of an
  // old effect.
  EXPECT_EQ(mixer.voiceCount(), 0);
  mixer.SetMuted(AudioChannel::Sfx, false);
  mixer.PlayVoice(blip, 1.0f, AudioChannel::Sfx);
  EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST_F(MixerFixture, MuteGlidesInsteadOfClicking) {
  ASSERT_TRUE(mixer.PlayMusic(editions, 0));
  Render(100);
  mixer.SetMuted(AudioChannel::Music, true);
  std::vector<float> out = Render(20);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_LT(out[0], Expected(0.25f, 100));
  // Dividing by the unmuted sample leaves the channel's gain, which must not rise from one frame
  // to the next. The raw samples would mislead, because the ramp clip itself is rising.
  for (int i = 1; i < 20; ++i)
    EXPECT_LE(out[static_cast<std::size_t>(i)] / Expected(0.25f, 100 + i),
              out[static_cast<std::size_t>(i - 1)] / Expected(0.25f, 99 + i) + 1e-6f);
}

TEST_F(MixerFixture, OneShotsPlayOnceOverlapAndRestartByKey) {
  const Mixer::ClipId blip = mixer.AddClip(ConstantClip(0.25f, 50));
  mixer.PlayVoice(blip, 1.0f, AudioChannel::Sfx);
  mixer.PlayVoice(blip, 0.5f, AudioChannel::Sfx);
  std::vector<float> out = Render(60);
  EXPECT_FLOAT_EQ(out[0], 0.25f + 0.125f) << "two plays overlap";
  EXPECT_FLOAT_EQ(out[55], 0.0f) << "each plays once";
  // Both clips are 50 frames long and 60 were rendered, so the mixer has dropped the finished
  // voices by itself.
  EXPECT_EQ(mixer.voiceCount(), 0);

  // The last argument is the key. The two plays above had none and so overlapped.
  mixer.PlayVoice(blip, 1.0f, AudioChannel::Sfx, 7);
  Render(25);
  mixer.PlayVoice(blip, 1.0f, AudioChannel::Sfx, 7);
  EXPECT_EQ(mixer.voiceCount(), 1) << "the keyed play replaced the first";
  // The first play had 25 frames left. Sound at index 49, the last of the 50, can therefore come
  // from the restart alone.
  std::vector<float> restarted = Render(50);
  EXPECT_FLOAT_EQ(restarted[49], 0.25f) << "and runs its whole length from the restart";
}

TEST(MixerMasterBus, TurnsTheSumDownAndHoldsLoudSumsUnderTheCeilingAfterTheLookAhead) {
  Mixer mixer({kRate, 1});
  ASSERT_TRUE(mixer.masterBus()) << "players hear the master bus unless it is switched off";
  const int latency = mixer.latencyFrames();
  EXPECT_EQ(latency, static_cast<int>(std::lround(Mixer::kLimiterLookaheadSeconds * kRate)));
  const Mixer::ClipId loud = mixer.AddClip(ConstantClip(0.9f, kRate / 2));
  // Two seconds: long enough for the release to settle completely.
  const Mixer::ClipId quiet = mixer.AddClip(ConstantClip(0.3f, 2 * kRate));
  // 0.3 alone stays under the ceiling after the headroom; four times 0.9 on top of it does not.
  mixer.PlayVoice(quiet, 1.0f, AudioChannel::Sfx);
  for (int i = 0; i < 4; ++i) mixer.PlayVoice(loud, 1.0f, AudioChannel::Sfx);
  // The loud effects add up to 0.3 + 4 * 0.9 = 3.9 for 4000 frames, then the quiet one goes on
  // alone to 16000. The check at the ceiling looks at frame 3200 of the input, shifted by the
  // latency, while the loud part still lasts.
  std::vector<float> out(2 * kRate);
  mixer.Render(out.data(), 2 * kRate);
  // The bus holds the signal back by its look-ahead, so the output starts with that many frames of
  // exact silence.
  for (int i = 0; i < latency; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0.0f);
  for (float v : out) ASSERT_LE(std::abs(v), Mixer::Ceiling());
  // The abrupt start rings between the samples and dips the gain a little; it has recovered
  // well before the loud sum ends.
  EXPECT_NEAR(out[static_cast<std::size_t>(latency + kRate * 2 / 5)], Mixer::Ceiling(), 2e-3f)
      << "the loud sum is held at the ceiling";
  EXPECT_FLOAT_EQ(out.back(), 0.3f * Mixer::MasterGain())
      << "once the limiter has let go the quiet effect is only turned down by the headroom";

  mixer.SetMasterBus(false);
  // Without the bus there is no look-ahead, and so no delay.
  EXPECT_EQ(mixer.latencyFrames(), 0);
}

TEST_F(MixerFixture, TheOldestEffectGivesWayBeyondTheVoiceLimit) {
  const Mixer::ClipId blip = mixer.AddClip(ConstantClip(0.01f, 1000));
  // Nothing is rendered between the plays, so no voice can end by itself and the limit alone keeps
  // the count down.
  for (int i = 0; i < Mixer::kMaxVoices + 5; ++i) mixer.PlayVoice(blip, 1.0f, AudioChannel::Sfx);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
}

TEST(Mixer, ClipsAreConvertedToTheOutputRateAndEqualEditionsStayEqual) {
  Mixer mixer({44100, 2});
  // Sixteen seconds at 22050 Hz; at twice the rate the 352800 frames become 705600.
  auto a = std::make_shared<AudioClip>(MakeSineClip(440.0, 0.5, 22050, 352800));
  auto b = std::make_shared<AudioClip>(MakeSineClip(660.0, 0.5, 22050, 352800));
  const Mixer::ClipId ia = mixer.AddClip(a), ib = mixer.AddClip(b);
  EXPECT_EQ(mixer.ClipFrames(ia), 705600);
  EXPECT_EQ(mixer.ClipFrames(ib), mixer.ClipFrames(ia));
  const std::vector<Mixer::ClipId> editions{ia, ib};
  ASSERT_TRUE(mixer.PlayMusic(editions, 0));
  EXPECT_EQ(mixer.musicLength(), 705600);

  // A mono clip comes out on both channels of a stereo mix.
  std::vector<float> out(2 * 64);
  mixer.Render(out.data(), 64);
  for (int i = 0; i < 64; ++i)
    ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(2 * i)], out[static_cast<std::size_t>(2 * i + 1)]);
}

// Clips are read at the output rate while mixing; what is heard must be what converting the
// clip first made, value for value, and end on the same frame.
struct RateCase {
  const char* name;
  // Rates are in Hz. The clip's values describe the input and the other two the mixer's format.
  int clipRate, clipChannels, outRate, outChannels;
};

class MixerRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(MixerRates, AClipReadAtAnotherRateSoundsAsItsConvertedCopy) {
  const RateCase& c = GetParam();
  // The clip lasts a fifth of a second and the mix a quarter, so the output also shows where the
  // voice ends.
  const AudioClip clip = MakeSineClip(1234.5, 0.9, c.clipRate, c.clipRate / 5, c.clipChannels);
  // Each call builds its own mixer, so the two runs share no state. The master bus is off because
  // its delay would move the end of the voice.
  auto mix = [&](const AudioClip& played) {
    Mixer mixer({c.outRate, c.outChannels});
    mixer.SetMasterBus(false);
    mixer.PlayVoice(mixer.AddClip(std::make_shared<AudioClip>(played)), 0.8f, AudioChannel::Sfx);
    std::vector<float> out(static_cast<std::size_t>(c.outRate / 4 * c.outChannels));
    mixer.Render(out.data(), c.outRate / 4);
    return out;
  };
  const std::vector<float> read = mix(clip);
  const std::vector<float> converted = mix(ResampleClip(clip, c.outRate));
  ASSERT_EQ(read.size(), converted.size());
  for (std::size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], converted[i]) << i;
  // Example for Mono22kToStereo44k: 4410 clip frames become 8820, times 2 channels is 17640, so
  // sample 17639 still sounds and 17640 is silent.
  const auto end = static_cast<std::size_t>(ResampledFrames(clip, c.outRate) * c.outChannels);
  EXPECT_NE(read[end - 1], 0.0f);
  EXPECT_EQ(read[end], 0.0f) << "the voice ends where the converted clip does";
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerRates,
                         ::testing::Values(RateCase{"Mono22kToStereo44k", 22050, 1, 44100, 2},
                                           RateCase{"Stereo48kToStereo44k", 48000, 2, 44100, 2},
                                           RateCase{"Stereo11kToMono8k", 11025, 2, 8000, 1},
                                           RateCase{"SameRate", 44100, 1, 44100, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mixer, AReservedEditionIsSilentUntilFilledThenPlaysOnTheSharedBeat) {
  Mixer mixer({kRate, 1});
  mixer.SetMasterBus(false);
  // The first edition is silent, so whatever is heard later comes from the reserved one.
  const Mixer::ClipId first = mixer.AddClip(ConstantClip(0.0f, kLoop));
  const Mixer::ClipId later = mixer.ReserveClip();
  EXPECT_EQ(mixer.ClipFrames(later), 0);
  const std::vector<Mixer::ClipId> editions{first, later};
  ASSERT_TRUE(mixer.PlayMusic(editions, 0));
  std::vector<float> out(kLoop);
  mixer.Render(out.data(), 1000);

  // Filling takes a real clip and an id that is reserved and still empty. A null clip, a filled
  // id, an unknown id and a second fill are each refused.
  EXPECT_FALSE(mixer.FillClip(later, nullptr));
  EXPECT_FALSE(mixer.FillClip(first, PositionClip(0.5f))) << "a clip is never replaced";
  EXPECT_FALSE(mixer.FillClip(99, PositionClip(0.5f)));
  ASSERT_TRUE(mixer.FillClip(later, PositionClip(0.5f)));
  EXPECT_FALSE(mixer.FillClip(later, PositionClip(0.5f)));
  EXPECT_EQ(mixer.ClipFrames(later), kLoop);

  ASSERT_TRUE(mixer.SetMusicEdition(1));
  mixer.Render(out.data(), kLoop);  // the fade takes one loop here
  mixer.Render(out.data(), 1);
  // 1000 + 4000 frames have passed, which is position 1000 again. The expected sample is 0.5 *
  // 1001 / 4000, although the clip was filled in after the music had started.
  EXPECT_FLOAT_EQ(out[0], 0.5f * static_cast<float>(1000 + 1) / kLoop);
}

TEST(Mixer, AFormatChangeKeepsTheMusicsPlaceInTime) {
  Mixer mixer({22050, 1});
  const Mixer::ClipId id =
      mixer.AddClip(std::make_shared<AudioClip>(MakeSineClip(440.0, 0.5, 22050, 22050)));
  const std::vector<Mixer::ClipId> editions{id};
  ASSERT_TRUE(mixer.PlayMusic(editions, 0));
  std::vector<float> out(5000);
  mixer.Render(out.data(), 5000);
  ASSERT_TRUE(mixer.SetFormat({44100, 2}));
  // 5000 frames at 22050 Hz last as long as 10000 at 44100 Hz. The position is rescaled along with
  // the length.
  EXPECT_EQ(mixer.musicPosition(), 10000);
  EXPECT_EQ(mixer.musicLength(), 44100);
  EXPECT_FALSE(mixer.SetFormat({44100, 3}));
  EXPECT_FALSE(mixer.SetFormat({10, 1}));
}

TEST(Mixer, SourcesFollowTheMusicsPosition) {
  Mixer mixer({kRate, 1});
  mixer.SetMasterBus(false);
  // The music is silent and just supplies the clock, so the output is the source alone.
  const Mixer::ClipId music = mixer.AddClip(ConstantClip(0.0f, kLoop));
  const Mixer::ClipId source = mixer.AddClip(PositionClip(0.5f));
  const std::vector<Mixer::ClipId> editions{music};
  ASSERT_TRUE(mixer.PlayMusic(editions, 0));
  std::vector<float> out(1500);
  mixer.Render(out.data(), 1500);
  mixer.UpdateSource(1, {source, 1.0f, false, true, true, AudioChannel::Music});
  mixer.PlaySource(1);
  mixer.Render(out.data(), 100);
  // The source joined at the music's position, not at its own start.
  EXPECT_FLOAT_EQ(out[0], 0.5f * static_cast<float>(1500 + 1) / kLoop);

  // The third value is the mute, the one thing changed. The source keeps playing without another
  // PlaySource until it is removed.
  mixer.UpdateSource(1, {source, 1.0f, true, true, true, AudioChannel::Music});
  mixer.Render(out.data(), 10);
  EXPECT_FLOAT_EQ(out[0], 0.0f) << "a muted source is silent";
  EXPECT_TRUE(mixer.sourcePlaying(1));
  mixer.RemoveSource(1);
  EXPECT_FALSE(mixer.sourcePlaying(1));
}

}  // namespace
}  // namespace zv::test
