/*
 * Checks which music edition a level plays and that asking for the same one again disturbs
 * nothing. Levels are grouped in fives into zones counted from 1, and zones take editions 1 to 5
 * in turn. The table and the sweep test that arithmetic alone, while the last test feeds its
 * result to a running audio system.
 */
#include "game/services/music_edition.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/headless/headless_backend.h"

namespace zv::test {
namespace {

struct EditionCase {
  std::int32_t level;
  std::int32_t zone;
  std::int32_t edition;
};

class MusicEditionByLevel : public ::testing::TestWithParam<EditionCase> {};

TEST_P(MusicEditionByLevel, FollowsTheZoneInACycleOfFive) {
  EXPECT_EQ(MusicZoneForLevel(GetParam().level), GetParam().zone);
  EXPECT_EQ(MusicEditionForLevel(GetParam().level), GetParam().edition);
}

// Level 29 is in zone 29 / 5 + 1 = 6, and (6 - 1) % 5 + 1 gives edition 1 again. Negative levels
// count as zone 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, MusicEditionByLevel,
    ::testing::Values(EditionCase{0, 1, 1}, EditionCase{4, 1, 1}, EditionCase{5, 2, 2},
                      EditionCase{9, 2, 2}, EditionCase{10, 3, 3}, EditionCase{19, 4, 4},
                      EditionCase{20, 5, 5}, EditionCase{24, 5, 5}, EditionCase{25, 6, 1},
                      EditionCase{29, 6, 1}, EditionCase{49, 10, 5}, EditionCase{50, 11, 1},
                      EditionCase{-3, 1, 1}),
    [](const auto& info) {
      // Test names cannot contain a minus sign.
      const auto l = info.param.level;
      return (l < 0 ? "Minus" + std::to_string(-l) : "Level" + std::to_string(l));
    });

TEST(MusicEdition, EveryZoneEditionIsAZoneEditionNeverTheMenus) {
  // Zones below 1 are included because C++ remainders of negative numbers are negative and could
  // slip under 1.
  for (std::int32_t zone = -12; zone <= 40; ++zone) {
    const std::int32_t e = MusicEditionForZone(zone);
    EXPECT_GE(e, 1) << zone;
    EXPECT_LE(e, kZoneMusicEditions) << zone;
  }
}

// A level restarted after a loss asks for its edition again: the music neither restarts nor
// fades, it just carries on.
TEST(MusicEdition, RestartingALevelKeepsTheEditionPlaying) {
  Log::SetEcho(false);
  Engine engine;
  HeadlessBackend backend(engine, 1.0f / 60.0f);
  AudioSystem& audio = *AudioSystem::Current();
  std::vector<AudioClipRef> editions;
  for (int e = 0; e < 6; ++e)
    editions.push_back(
        std::make_shared<AudioClip>(MakeSineClip(200.0 + 50 * e, 0.3, 44100, 4 * 44100)));
  const MusicTrack track = audio.AddMusicTrack("theme", editions);
  audio.PlayMusic(track, kMenuMusicEdition);
  backend.RunFrames(30);

  const std::int32_t level = 7;
  audio.SetMusicEdition(MusicEditionForLevel(level));  // the level starts
  // One second lets the change of edition finish before the position is noted.
  backend.RunFrames(60);
  EXPECT_EQ(audio.musicEdition(), 2);
  const std::int64_t before = audio.musicPosition();

  audio.SetMusicEdition(MusicEditionForLevel(level));  // lost, and started again
  backend.RunFrame();
  EXPECT_EQ(audio.musicEdition(), 2);
  EXPECT_FLOAT_EQ(audio.mixer().editionGain(2), 1.0f) << "no fade";
  // One frame at 44100 Hz is 44100 / 60 = 735 samples. The clips last 4 s, so the position does
  // not wrap within this test.
  EXPECT_EQ(audio.musicPosition(), before + 735) << "no restart";
}

}  // namespace
}  // namespace zv::test
