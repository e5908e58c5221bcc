// The replay file as a player mails it around: what is written reads back the same, a damaged
// or foreign file is refused whole with a message naming what is wrong, the better of two runs
// is the faster win, and the track gives the ship's place between its points.
#include "game/replay/replay.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace zv {
namespace {

// A run that must be accepted as it stands, because the damage tests below break one field of it
// at a time. Its numbers agree with each other: the last press (300) and both events (200) lie
// within the 420 frames, and 420 frames at 60 a second are 7.0 s.
Replay Sample() {
  Replay r;
  r.level = 40;
  // Two words have the top bit set and the last is nearly all leading zeros, so a signed or
  // unpadded text form would not come back equal.
  r.seed = {0x01234567u, 0x89abcdefu, 0xdeadbeefu, 7u};
  r.fixedPhase = 0.0125;
  r.afterWin = true;
  r.skyMayChange = true;
  r.skyIndex = 3;
  r.start["CurrentLevel"] = "40";
  // The value is itself JSON kept as text, so the round trip compares it parsed, not character by
  // character.
  r.start["SaveSettingDatakey"] = R"({"musicOn":false})";
  r.presses = {1, 60, 61, 300};
  // Zero is a valid frame time, while a negative one is refused below.
  r.frameMicros = {16667, 16702, 0, 333000};
  r.startFrameMicros = 17001;
  // Two events may share a frame. The video event carries an outcome, which the reader insists on.
  r.events = {{"revive", 200, ""}, {"video", 200, "skip"}};
  r.outcome = "fuel";
  r.frames = 420;
  r.seconds = 7.0;
  r.xp = 12;
  r.track = {{0.0f, -4.0f}, {0.25f, -3.5f}, {-1.5f, 2.0f}};
  return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const Replay r = Sample();
  std::string error;
  const std::optional<Replay> back = ReplayFromJson(ReplayToJson(r), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->level, r.level);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->fixedPhase, r.fixedPhase);
  EXPECT_EQ(back->afterWin, r.afterWin);
  EXPECT_EQ(back->skyMayChange, r.skyMayChange);
  EXPECT_EQ(back->skyIndex, r.skyIndex);
  EXPECT_EQ(back->presses, r.presses);
  EXPECT_EQ(back->frameMicros, r.frameMicros);
  EXPECT_EQ(back->startFrameMicros, r.startFrameMicros);
  // Frame 0 takes its time from startFrameMicros and later frames from the list shifted by one, so
  // frame 2 reads frameMicros[1], 16702.
  EXPECT_EQ(back->FrameSeconds(0), MicrosToSeconds(17001));
  EXPECT_EQ(back->FrameSeconds(2), MicrosToSeconds(16702));
  EXPECT_EQ(back->events, r.events);
  EXPECT_EQ(back->outcome, r.outcome);
  EXPECT_EQ(back->frames, r.frames);
  EXPECT_EQ(back->seconds, r.seconds);
  EXPECT_EQ(back->xp, r.xp);
  EXPECT_EQ(back->start.at("CurrentLevel"), "40");
  EXPECT_EQ(nlohmann::json::parse(back->start.at("SaveSettingDatakey")),
            nlohmann::json::parse(r.start.at("SaveSettingDatakey")));
  ASSERT_EQ(back->track.size(), r.track.size());
  for (size_t i = 0; i < r.track.size(); ++i) {
    // Track points may lose precision in the file: the tolerance leaves room for rounding to
    // hundredths. The inputs above must match exactly.
    EXPECT_NEAR(back->track[i].x, r.track[i].x, 0.005f) << i;
    EXPECT_NEAR(back->track[i].y, r.track[i].y, 0.005f) << i;
  }
}

struct Damage {
  const char* name;
  const char* field;  // the field replaced (or removed, for null)
  const char* value;  // JSON, or nullptr to remove the field
  // A part of the expected message; the rest of the wording is free to change.
  const char* says;
  // GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class DamagedReplay : public ::testing::TestWithParam<Damage> {};

// Exactly one field differs from an accepted file, so a refusal can only come from that field, and
// the message must point to it.
TEST_P(DamagedReplay, IsRefusedWithItsReason) {
  const Damage& d = GetParam();
  nlohmann::json doc = nlohmann::json::parse(ReplayToJson(Sample()));
  if (d.value) {
    // Parsing the table's text lets a case choose the JSON type as well as the value: "40" in
    // quotes is a string, -1 a number.
    doc[d.field] = nlohmann::json::parse(d.value);
  } else {
    doc.erase(d.field);
  }
  std::string error;
  EXPECT_FALSE(ReplayFromJson(doc.dump(), &error));
  EXPECT_NE(error.find(d.says), std::string::npos) << error;
}

// Several values sit just past a particular check. Press 5000 is in order but beyond the 420
// frames, and 18446744073709551615 is the largest unsigned 64-bit number, which would turn into -1
// if cast to a signed one. Case names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedReplay,
    ::testing::Values(
        Damage{"OtherSimulation", "simulation", "999", "another version of the game"},
        Damage{"NewerFileVersion", "version", "2", "version 2"},
        Damage{"NotAReplay", "format", R"("zorvane-save")", "not a replay"},
        Damage{"NoPresses", "presses", nullptr, "'presses' is missing"},
        Damage{"PressesOutOfOrder", "presses", "[5, 3]", "'presses'"},
        Damage{"PressAsText", "presses", R"(["12"])", "'presses'"},
        Damage{"PressAfterTheEnd", "presses", "[1, 5000]", "after the run's end"},
        Damage{"NegativeLevel", "level", "-1", "'level' is out of range"},
        Damage{"LevelAsText", "level", R"("40")", "'level' is not a whole number"},
        Damage{"ShortSeed", "seed", R"("abc")", "'seed'"},
        Damage{"UnknownOutcome", "outcome", R"("draw")", "'outcome'"},
        Damage{"UnknownEvent", "events", R"([{"frame": 3, "kind": "jump"}])", "unknown kind"},
        Damage{"VideoWithoutOutcome", "events", R"([{"frame": 3, "kind": "video"}])",
               "video event"},
        Damage{"EventsOutOfOrder", "events",
               R"([{"frame": 9, "kind": "pause"}, {"frame": 3, "kind": "resume"}])", "event"},
        Damage{"PhaseOutOfRange", "fixedPhase", "7", "'fixedPhase'"},
        Damage{"SkyNotAnObject", "sky", "3", "'sky'"},
        Damage{"HugeFrames", "frames", "18446744073709551615", "'frames' is out of range"},
        Damage{"FrameTimeBelowNothing", "frameMicros", "[100, -200]", "'frameMicros'"},
        Damage{"FrameTimeOfAnHour", "frameMicros", "[3600000000]", "'frameMicros'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayFile, TextThatIsNotJsonIsRefused) {
  std::string error;
  EXPECT_FALSE(ReplayFromJson(ReplayToJson(Sample()).substr(0, 40), &error));
  EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
  // Valid JSON, but an array has no fields to look up, so it must be turned away before any field
  // is read.
  EXPECT_FALSE(ReplayFromJson("[1, 2]", &error));
  EXPECT_NE(error.find("not a replay"), std::string::npos) << error;
}

TEST(ReplayFile, ABrokenTrackDropsOnlyTheGhost) {
  nlohmann::json doc = nlohmann::json::parse(ReplayToJson(Sample()));
  // Coordinates are stored flat, x then y, so one bad entry makes the pairing useless and the
  // whole track goes.
  doc["track"]["xy"] = {1, "two", 3, 4};
  std::string error;
  const std::optional<Replay> r = ReplayFromJson(doc.dump(), &error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->track.empty());
  EXPECT_EQ(r->presses, Sample().presses);
}

TEST(ReplayScore, TheBetterRunIsTheFasterWinThenTheMoreXP) {
  struct Case {
    const char* outcome;
    double seconds;
    std::int32_t xp;
    bool better;  // than a win in 10 s with 10 XP
  };
  // Time decides before XP: 9.99 s with 0 XP wins, 10.01 s with 99 XP does not. An exact tie is
  // not better, so the older run stands, and a lost run never beats a win however short it was.
  const Case cases[] = {
      {"win", 9.99, 0, true},     {"win", 10.01, 99, false}, {"win", 10.0, 11, true},
      {"win", 10.0, 10, false},   {"fuel", 1.0, 99, false},  {"planet", 0.1, 0, false},
      {"win", 10.0002, 11, true},  // the same to the millisecond: the XP decides
  };
  Replay old;
  old.outcome = "win";
  old.seconds = 10.0;
  old.xp = 10;
  for (const Case& c : cases) {
    Replay r;
    r.outcome = c.outcome;
    r.seconds = c.seconds;
    r.xp = c.xp;
    EXPECT_EQ(IsBetterRun(r, old), c.better) << c.outcome << " " << c.seconds << " " << c.xp;
  }
  Replay loss;
  loss.outcome = "meteor";
  // The candidate comes first and the run to beat second; swapping them reverses the question.
  EXPECT_TRUE(IsBetterRun(old, loss));
}

TEST(ReplayTrack, GivesThePlaceBetweenItsPoints) {
  Replay r;
  r.track = {{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, 2.0f}};
  const double step = Replay::kTrackSeconds;
  EXPECT_EQ(*r.TrackAt(0.0), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(*r.TrackAt(step), glm::vec2(1.0f, 2.0f));
  // Halfway between the second and third points: x is 1 + 0.5 * (3 - 1) = 2, and y stays at 2.
  const glm::vec2 half = *r.TrackAt(step * 1.5);
  EXPECT_NEAR(half.x, 2.0f, 1e-4f);
  EXPECT_NEAR(half.y, 2.0f, 1e-4f);
  EXPECT_EQ(*r.TrackAt(step * 10), glm::vec2(3.0f, 2.0f));  // held at the end
  // With no points there is no place to give, so callers must test the result before using it.
  EXPECT_FALSE(Replay{}.TrackAt(1.0));
}

}  // namespace
}  // namespace zv
