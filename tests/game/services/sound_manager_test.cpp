// The sound manager in the real game scene: the music edition follows the zone of each level
// start (and the analysed source follows it), a restart keeps the music going, every
// identifier plays its own effect, and the settings and rewarded videos switch the channels.
#include "game/services/sound_manager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "game/services/ads_manager.h"
#include "game/services/music_edition.h"
#include "tests/game/core/flow_world.h"

namespace zv::test {
namespace {

// Looked up afresh on each call, because every test builds its own engine and the video loop below
// builds one after another; a kept reference would point at an earlier world's system.
AudioSystem& Audio() {
  return *AudioSystem::Current();
}

// Gives null both when the holder is unset and when it carries no AudioSource, so callers assert
// on the result before they dereference it.
AudioSource* AnalysedSource(const GameScene& scene) {
  GameObject* holder = scene.sound->spetrumManager.get();
  return holder ? holder->GetComponent<AudioSource>() : nullptr;
}

// ---- editions ----

TEST(SoundManagerMusic, LaunchPlaysTheMenuEditionWithTheAnalysedSourceOnIt) {
  FlowWorld w;
  SoundManager& sound = *w.scene.sound;
  // Asserted first, since the checks below look clips up by edition number.
  ASSERT_EQ(Audio().EditionCount(sound.bgMusic), SoundManager::kMusicEditionCount);
  EXPECT_EQ(Audio().playingTrack(), sound.bgMusic);
  EXPECT_EQ(Audio().musicEdition(), kMenuMusicEdition);
  AudioSource* source = AnalysedSource(w.scene);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), Audio().EditionClip(sound.bgMusic, kMenuMusicEdition));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->mute()) << "the mix already carries the music";
  EXPECT_EQ(sound.sfxObjectList.size(), static_cast<std::size_t>(kSfxTypeCount));
}

// A zero-based level and the music edition its start should select. Zones are five levels long, so
// levels 0 to 4 are zone 1 and levels 5 to 9 are zone 2.
struct EditionCase {
  std::int32_t level;
  std::int32_t edition;
};

class SoundManagerEditionByLevel : public ::testing::TestWithParam<EditionCase> {};

TEST_P(SoundManagerEditionByLevel, TheLevelStartSwitchesMusicAndSourceToTheZoneEdition) {
  const EditionCase c = GetParam();
  FlowWorld w;
  w.StartLevel(c.level);
  w.Seconds(0.6);  // past the half-second cross-fade
  SoundManager& sound = *w.scene.sound;
  // Integer division gives the zone: level 9 is 9 / 5 + 1 = 2, and level 25 is 6. The zone keeps
  // counting up while the edition returns to 1 there, hence the separate expected value.
  EXPECT_EQ(w.scene.level->zone, c.level / 5 + 1);
  EXPECT_EQ(sound.currentEdition(), c.edition);
  EXPECT_EQ(Audio().musicEdition(), c.edition);
  // Gains of exactly 1 and 0 hold only once the fade has ended; a shorter wait would find both
  // editions partly audible.
  EXPECT_FLOAT_EQ(Audio().mixer().editionGain(c.edition), 1.0f);
  EXPECT_FLOAT_EQ(Audio().mixer().editionGain(kMenuMusicEdition), 0.0f);
  AudioSource* source = AnalysedSource(w.scene);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip(), Audio().EditionClip(sound.bgMusic, c.edition));
  EXPECT_TRUE(source->isPlaying());
}

// The cases sit on both edges of their zones: 0 and 4, 5 and 9, 20 and 24. Levels 25 and 29 are
// zone 6, past the fifth edition, and go round to edition 1.
INSTANTIATE_TEST_SUITE_P(Levels, SoundManagerEditionByLevel,
                         ::testing::Values(EditionCase{0, 1}, EditionCase{4, 1}, EditionCase{5, 2},
                                           EditionCase{9, 2}, EditionCase{20, 5},
                                           EditionCase{24, 5}, EditionCase{25, 1},
                                           EditionCase{29, 1}),
                         [](const auto& info) {
                           // GoogleTest needs unique names made of letters, digits or underscores,
                           // so a level may appear only once in the list.
                           return "Level" + std::to_string(info.param.level);
                         });

TEST(SoundManagerMusic, RestartingAfterALossKeepsTheEditionPlayingWithoutARestart) {
  FlowWorld w;
  w.StartLevel(7);
  w.Seconds(1.0);
  AudioSource* source = AnalysedSource(w.scene);
  ASSERT_NE(source, nullptr);
  const AudioClipRef clip = source->clip();
  // Taken a second into the level, so music started over from the beginning would read well below
  // it one frame after the restart.
  const std::int64_t before = Audio().musicPosition();

  w.scene.game->GameOver();
  w.StartLevel(7);
  // A single frame is far shorter than the half-second cross-fade, so a fade begun by the second
  // start would still show as a gain below 1.
  w.Frames(1);
  EXPECT_EQ(Audio().musicEdition(), 2);
  EXPECT_FLOAT_EQ(Audio().mixer().editionGain(2), 1.0f) << "no fade";
  EXPECT_GT(Audio().musicPosition(), before) << "the music carried on";
  EXPECT_EQ(source->clip(), clip);

  // Level 10 is zone 3, which shows that the restart did not leave the edition stuck. The same
  // source pointer is read again, so the component must survive level starts.
  w.StartLevel(10);  // the next zone
  w.Seconds(0.6);
  EXPECT_EQ(Audio().musicEdition(), 3);
  EXPECT_EQ(source->clip(), Audio().EditionClip(w.scene.sound->bgMusic, 3));
}

// ---- effects ----

// A scene with only the sound manager, a silent music track and one effect per identifier that each
// sound one pure tone, on its own spectrum bin: the mix's loudest bin tells which entry played.
class SoundManagerEffects : public ::testing::Test {
 protected:
  static constexpr int kRate = 44100;
  // Entry 0 sounds on bin 40 and entry 1 on bin 64. The 24-bin gap keeps the spread of one tone
  // away from its neighbours; the highest result has to stay below kSpectrumBins.
  static int BinOf(int entry) { return 40 + 24 * entry; }

  SoundManagerEffects() {
    Log::SetEcho(false);
    // Log::Contains in a later check should find only messages logged by this test.
    Log::ClearRecent();
    sound = engine.scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
    AudioSystem& audio = Audio();
    const std::int64_t second = kRate;
    // Zero amplitude keeps the music out of the spectrum, so the loudest bin can come only from an
    // effect.
    sound->bgMusic = audio.AddMusicTrack(
        "silence", {std::make_shared<AudioClip>(MakeSineClip(100.0, 0.0, kRate, second))});
    for (int i = 0; i < kSfxTypeCount; ++i) {
      // The inverse of the FFT's bin spacing: bin k lies at k * rate / size, so each tone falls on
      // the centre of its bin. The cast keeps the division from being an integer one.
      const double hz = BinOf(i) * static_cast<double>(kRate) / AudioSystem::kFftSize;
      // Appending in loop order makes the list index equal to the SfxType value, which the
      // position test relies on.
      sound->sfxObjectList.push_back(
          audio.AddSfx("tone" + std::to_string(i),
                       std::make_shared<AudioClip>(MakeSineClip(hz, 0.5, kRate, second))));
    }
    backend.RunFrame();
  }
  // max_element returns the first of equal values, so a silent spectrum gives bin 0, which belongs
  // to no entry because BinOf starts at 40.
  int LoudestBin() {
    std::vector<float> spectrum(AudioSystem::kSpectrumBins);
    Audio().GetSpectrumData(spectrum);
    return static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
  }

  // Must be declared before backend, which is constructed with a reference to it and is destroyed
  // first.
  Engine engine;
  HeadlessBackend backend{engine, 1.0f / 60.0f};
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerEffects, EachIdentifierPlaysTheEntryAtItsOwnPosition) {
  for (int v = 0; v < kSfxTypeCount; ++v) {
    // Each tone lasts a full second but is heard for only four frames, about 0.07 s, so the
    // previous one would otherwise still sound in the next measurement.
    Audio().mixer().StopVoices();
    sound->PlaySFX(static_cast<SfxType>(v));
    backend.RunFrames(4);  // more than one analysis window of the tone
    EXPECT_EQ(LoudestBin(), BinOf(v)) << SfxTypeName(static_cast<SfxType>(v));
    EXPECT_EQ(sound->lastSfx(), v);
  }
}

// Tries the values just past each end of the list: the count itself and -1.
TEST_F(SoundManagerEffects, AValueOutsideTheListPlaysNothing) {
  sound->PlaySFX(static_cast<SfxType>(kSfxTypeCount));
  sound->PlaySFX(static_cast<SfxType>(-1));
  EXPECT_EQ(Audio().mixer().voiceCount(), 0);
  EXPECT_EQ(sound->lastSfx(), -1);
  EXPECT_TRUE(Log::Contains("no sound effect " + std::to_string(kSfxTypeCount)));
}

TEST_F(SoundManagerEffects, EffectsOverlapAndAMutedChannelStaysSilent) {
  sound->PlaySFX(SfxType::CoinCollect);
  sound->PlaySFX(SfxType::CoinCollect);
  EXPECT_EQ(Audio().mixer().voiceCount(), 2) << "two pickups in a row both sound";
  Audio().mixer().StopVoices();
  Audio().Mute(AudioChannel::Sfx);
  sound->PlaySFX(SfxType::BlastOff);
  EXPECT_EQ(Audio().mixer().voiceCount(), 0);
  // playCount counts requests, so it rises although the muted channel started no voice.
  EXPECT_EQ(sound->playCount(SfxType::BlastOff), 1) << "the request itself reads no setting";
}

TEST(SoundManagerEffectsInPlay, TheShippedEffectOfEachIdentifierIsLoadedUnderItsName) {
  FlowWorld w;
  for (int v = 0; v < kSfxTypeCount; ++v) {
    const SoundEffect sfx = w.scene.sound->sfxObjectList[static_cast<std::size_t>(v)];
    EXPECT_TRUE(sfx.valid()) << v;
    EXPECT_EQ(Audio().SfxName(sfx), SfxTypeName(static_cast<SfxType>(v)));
  }
  // A launch from the level start is heard.
  w.StartLevel(3);
  w.Frames(2);
  // Drops whatever the level start set off, so the single voice counted below belongs to the
  // launch.
  Audio().mixer().StopVoices();
  w.scene.player->BlastOff();
  EXPECT_EQ(w.scene.sound->lastSfx(), static_cast<int>(SfxType::BlastOff));
  EXPECT_EQ(Audio().mixer().voiceCount(), 1);
}

// ---- channels: settings and rewarded videos ----

// Two launches on one save folder: the first stores the settings, the second starts with them.
class SoundManagerSettings : public ::testing::Test {
 protected:
  // The engine and scene are local and end with this call, so the next launch can learn the
  // switches only from the save folder.
  void StoreSettings(bool musicOn, bool soundOn) {
    Log::SetEcho(false);
    Engine engine;
    StorageService::Get().SetFolder(folder.path());
    GameSceneOptions options;
    options.loadSceneData = false;
    GameScene scene = BuildGameScene(engine, options);
    HeadlessBackend backend(engine, 1.0f / 60.0f);
    backend.RunFrame();
    scene.data->settingData.musicOn = musicOn;
    scene.data->settingData.soundOn = soundOn;
    scene.data->SaveSettingData();
  }
  // A destructor body runs before the members are destroyed, so the log lets go of its folder
  // while the TempFolder still exists.
  ~SoundManagerSettings() override { Log::SetFolder({}); }

  TempFolder folder;
};

TEST_F(SoundManagerSettings, StoredSwitchesReachTheChannelsAtLaunch) {
  StoreSettings(/*musicOn=*/false, /*soundOn=*/true);
  Engine engine;
  StorageService::Get().SetFolder(folder.path());
  GameSceneOptions options;
  options.loadSceneData = false;
  GameScene scene = BuildGameScene(engine, options);
  HeadlessBackend backend(engine, 1.0f / 60.0f);
  backend.RunFrame();
  EXPECT_TRUE(Audio().IsMuted(AudioChannel::Music));
  EXPECT_FALSE(Audio().IsMuted(AudioChannel::Sfx));
  EXPECT_EQ(Audio().musicEdition(), kMenuMusicEdition) << "muted music still runs, in silence";
}

TEST(SoundManagerVideos, TheMusicIsMutedWhileAVideoPlaysAndOnlyWhenMusicIsOn) {
  for (const bool musicOn : {true, false}) {
    FlowWorld w;
    w.scene.data->settingData.musicOn = musicOn;
    // The switch above was changed directly in the data, so the channel is brought into line by
    // hand.
    Audio().SetMuted(AudioChannel::Music, !musicOn);  // as the settings left it
    RewardedVideoService& service = RewardedVideoService::Get();
    bool mutedDuringVideo = false;
    // The headless video ends inside Show; look at the channel as it ends.
    service.onCompleted = [&] {
      mutedDuringVideo = Audio().IsMuted(AudioChannel::Music);
      w.scene.ads->RewardedAdCompletedHandler();
    };
    w.scene.ads->ShowRewardVideo(RewardVideoType::freeItem);
    EXPECT_EQ(service.shownCount(), 1);
    EXPECT_TRUE(mutedDuringVideo) << "musicOn " << musicOn;
    // With musicOn false the channel has to stay muted: the end of a video must not switch on
    // music the player turned off.
    EXPECT_EQ(Audio().IsMuted(AudioChannel::Music), !musicOn) << "back as the settings say";
    EXPECT_FALSE(Audio().IsMuted(AudioChannel::Sfx));
  }
}

TEST(SoundManagerVideos, ASkippedVideoUnmutesTooAndNoVideoMutesNothing) {
  FlowWorld w;
  RewardedVideoService& service = RewardedVideoService::Get();
  service.SetOutcome(RewardedVideoService::Outcome::Skip);
  w.scene.ads->ShowRewardVideo(RewardVideoType::rewardShip);
  EXPECT_FALSE(Audio().IsMuted(AudioChannel::Music));
  service.SetReady(false);
  w.scene.ads->ShowRewardVideo(RewardVideoType::doubleItem);
  EXPECT_FALSE(Audio().IsMuted(AudioChannel::Music));
  // The skipped video counts as shown; the request made while none was ready does not.
  EXPECT_EQ(service.shownCount(), 1);
}

}  // namespace
}  // namespace zv::test
