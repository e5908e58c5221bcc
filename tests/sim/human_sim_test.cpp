// The sim played like a person: a hand with no reaction and no misjudging plays exactly as the
// bot, on the same levels (its draws come from a stream of its own); a slower hand loses more of
// a fixed set of levels.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/level/level_layout.h"
#include "sim/sim_runner.h"
#include "tests/sim/sim_in_folder.h"

namespace zv {
namespace {

SimResult RunIn(const SimOptions& o) {
  return test::RunSimInTempFolder(o);
}

HumanTouch::Options Hand(float mean, float spread, float misjudge, std::uint64_t seed) {
  HumanTouch::Options h;
  h.reactionMeanSeconds = mean;
  h.reactionSpreadSeconds = spread;
  h.misjudgeChance = misjudge;
  h.seed = seed;
  return h;
}

struct Run {
  std::uint64_t seed;
  std::int32_t level;
  friend void PrintTo(const Run& r, std::ostream* os) {
    *os << "seed " << r.seed << " level " << r.level;
  }
};

class HumanSim : public ::testing::TestWithParam<Run> {};

TEST_P(HumanSim, AHandWithNoReactionAndNoMisjudgingPlaysAsTheBot) {
  // Every level laid out, planet by planet, and every attempt reported, with and without the
  // hand. The second hand draws a reaction for every press, each under half a frame: were its
  // draws taken from the levels' stream, the levels after the first would differ.
  SimOptions o;
  o.seed = GetParam().seed;
  o.startLevel = GetParam().level;
  o.levels = 3;
  std::vector<std::string> layouts;
  o.onAttemptStart = [&](const PlayLevelManager& level) {
    layouts.push_back(LevelLayoutJson(CollectLevelLayout(level, 0)));
  };
  const SimResult bot = RunIn(o);
  const std::vector<std::string> botLayouts = std::move(layouts);
  ASSERT_EQ(botLayouts.size(), bot.attempts.size());
  for (const float spread : {0.0f, 0.002f}) {
    layouts.clear();
    o.bot.human = Hand(0.0f, spread, 0.0f, o.seed);
    SimResult human = RunIn(o);
    ASSERT_TRUE(human.human);
    EXPECT_GT(human.human->counts.presses, bot.attempts.size());
    EXPECT_EQ(human.human->counts.misjudged, 0);
    EXPECT_EQ(layouts, botLayouts) << "spread " << spread;
    human.human.reset();
    EXPECT_EQ(SimReportJson(o.seed, human), SimReportJson(o.seed, bot)) << "spread " << spread;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, HumanSim, ::testing::Values(Run{1, 3}, Run{4, 12}, Run{9, 27}));

TEST(HumanSim, ASlowerHandLosesMoreOfTheSameLevels) {
  // Each level alone, first attempt only: its layout is the same whatever the hand (above).
  auto firstTryWins = [](float mean) {
    int wins = 0;
    for (std::int32_t level = 2; level <= 20; level += 2) {
      SimOptions o;
      o.seed = 5;
      o.startLevel = level;
      o.levels = 1;
      o.maxAttemptsPerLevel = 1;
      o.bot.human = Hand(mean, mean * 0.25f, 0.0f, o.seed);
      const SimResult r = RunIn(o);
      wins += !r.attempts.empty() && r.attempts.front().win ? 1 : 0;
    }
    return wins;
  };
  const int quick = firstTryWins(0.0f);
  const int slow = firstTryWins(0.35f);
  EXPECT_GE(quick, 8);  // the bot's own timing wins nearly all of them
  EXPECT_LE(slow, quick - 3) << "quick " << quick << ", slow " << slow;
}

}  // namespace
}  // namespace zv
