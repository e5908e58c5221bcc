// The whole game played headless by the bot: same seed, same bytes; the bot wins the plain
// chains of levels 1 to 40 and the tutorial; a level lost too often ends the run with a reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "game/scene/sim_runner.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

SimResult RunIn(SimOptions o) {
  test::TempFolder folder;
  o.saveDir = folder.path();
  Log::SetEcho(false);
  SimResult result = RunSim(o);
  Log::SetFolder({});
  return result;
}

TEST(Sim, SameSeedSameBytes) {
  SimOptions o;
  o.startLevel = 3;
  o.levels = 4;
  o.seed = 11;
  o.bot.revive = Bot::Revive::Accept;
  const std::string first = SimReportJson(o.seed, RunIn(o));
  const std::string second = SimReportJson(o.seed, RunIn(o));
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\"attempts\":[{\"level\":3,"), std::string::npos) << first;
}

TEST(Sim, BotWinsPlainChainsOfLevels1To40) {
  int wins = 0, attempts = 0;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SimOptions o;
    o.startLevel = 1;
    o.levels = 40;
    o.seed = seed;
    const SimResult r = RunIn(o);
    EXPECT_TRUE(r.completed) << "seed " << seed << ": " << r.error;
    for (const SimAttempt& a : r.attempts) {
      attempts += 1;
      wins += a.win ? 1 : 0;
      if (!a.win) std::printf("seed %llu: level %d lost by %s\n",
                              static_cast<unsigned long long>(seed), a.level, a.cause.c_str());
    }
    EXPECT_EQ(r.final.currentLevel, 41);
  }
  const double rate = attempts ? static_cast<double>(wins) / attempts : 0.0;
  std::printf("bot win rate, levels 1-40, seeds 1-5: %d of %d attempts (%.1f %%)\n", wins,
              attempts, 100.0 * rate);
  RecordProperty("winRatePercent", std::to_string(100.0 * rate));
  EXPECT_GE(rate, 0.95);
}

TEST(Sim, BotFollowsTheTutorialHints) {
  SimOptions o;
  o.startLevel = 0;
  o.levels = 1;
  const SimResult r = RunIn(o);
  ASSERT_FALSE(r.attempts.empty());
  EXPECT_EQ(r.attempts[0].level, 0);
  EXPECT_TRUE(r.attempts[0].win) << r.attempts[0].cause;
  EXPECT_GE(r.attempts[0].planetsVisited, 3);
  EXPECT_EQ(r.final.currentLevel, 1);
}

TEST(Sim, LevelLostTooOftenEndsTheRun) {
  SimOptions o;
  o.startLevel = 2;
  o.levels = 1;
  o.maxAttemptsPerLevel = 3;
  o.bot.fieldMargin = 100.0f;  // never finds a launch: sinks into the first planet
  const SimResult r = RunIn(o);
  EXPECT_FALSE(r.completed);
  EXPECT_NE(r.error.find("level 2 not won in 3 attempts"), std::string::npos) << r.error;
  ASSERT_EQ(r.attempts.size(), 3u);  // each retry came from the end-of-run board
  for (const SimAttempt& a : r.attempts) {
    EXPECT_EQ(a.level, 2);
    EXPECT_FALSE(a.win);
    EXPECT_EQ(a.cause, "planet");
    EXPECT_FALSE(a.revived);  // no offer before a third of the chain
  }
  EXPECT_EQ(r.final.currentLevel, 2);
}

}  // namespace
}  // namespace zv
