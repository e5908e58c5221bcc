// The whole game played headless by the bot: same seed, same bytes, features and tasks
// included; every XP point and diamond is counted to one attempt; the bot wins levels 1 to 60
// with every zone feature on and the tutorial, and goes on after a revive; a level lost too
// often ends the run with a reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "game/player/player_data.h"
#include "sim/sim_runner.h"
#include "tests/sim/sim_in_folder.h"

namespace zv {
namespace {

SimResult RunIn(const SimOptions& o) {
  return test::RunSimInTempFolder(o);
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

TEST(Sim, SameSeedSameBytesWithPortalsBouncesRewardZonesAndTasks) {
  SimOptions o;
  o.startLevel = 20;  // portals from here on, with every earlier feature
  o.levels = 6;       // enough levels that a portal or a reward zone is met whatever the draws
  o.seed = 3;
  const SimResult first = RunIn(o);
  const SimResult second = RunIn(o);
  EXPECT_EQ(SimReportJson(o.seed, first), SimReportJson(o.seed, second));
  std::int32_t boosts = 0, portals = 0, rewards = 0, tasks = 0;
  for (const SimAttempt& a : first.attempts) {
    boosts += a.boostHops;
    portals += a.portalsUsed;
    rewards += a.rewardZones;
    tasks += a.tasksCompleted;
  }
  // The features were met, not merely switched on.
  EXPECT_GT(boosts, 0);
  EXPECT_GT(portals + rewards, 0);
  EXPECT_GT(tasks, 0);
  EXPECT_EQ(first.final.activeTasks.size(), 3u);  // every completed task was replaced
  EXPECT_EQ(first.final.unlockedGalaxies.front(), 0);
}

// Long: five runs of sixty levels (about ten seconds each on one core), one under the sanitizers.
TEST(Sim, EveryXPPointAndDiamondIsCountedToOneAttempt) {
  // Task rewards land unit by unit over the second or two after a win, partly before the next
  // level starts and partly during it; the last win's after the run has stopped.
  SimOptions o;
  o.startLevel = 20;
  o.levels = 6;
  o.seed = 3;
  const SimResult r = RunIn(o);
  ASSERT_TRUE(r.completed) << r.error;
  std::int32_t xp = 0, coins = 0, tasks = 0;
  for (const SimAttempt& a : r.attempts) {
    xp += a.xp;
    coins += a.coins;
    tasks += a.tasksCompleted;
  }
  ASSERT_GT(tasks, 0) << "no task reward was paid: the case is not shown";
  const PlayerData fresh;  // the record of the fresh save folder the run started on
  EXPECT_EQ(xp, r.final.totalXP - fresh.totalXP);
  EXPECT_EQ(coins, r.final.coins - fresh.coins);
}

TEST(Sim, BotWinsLevels1To60WithEveryFeature) {
  int wins = 0, attempts = 0, wins40 = 0, attempts40 = 0;
  std::map<std::string, int> causes;
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers make a level several times slower; one seed still walks every feature.
  constexpr std::uint64_t kSeeds = 1;
#else
  constexpr std::uint64_t kSeeds = 5;
#endif
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SimOptions o;
    o.startLevel = 1;
    o.levels = 60;
    o.seed = seed;
    const SimResult r = RunIn(o);
    EXPECT_TRUE(r.completed) << "seed " << seed << ": " << r.error;
    for (const SimAttempt& a : r.attempts) {
      attempts += 1;
      wins += a.win ? 1 : 0;
      if (a.level <= 40) {
        attempts40 += 1;
        wins40 += a.win ? 1 : 0;
      }
      if (!a.win) causes[a.cause] += 1;
    }
    EXPECT_EQ(r.final.currentLevel, 61);
  }
  const double rate = attempts ? static_cast<double>(wins) / attempts : 0.0;
  const double rate40 = attempts40 ? static_cast<double>(wins40) / attempts40 : 0.0;
  std::printf(
      "bot win rate, levels 1-60, seeds 1-%d: %d of %d attempts (%.1f %%); levels 1-40: "
      "%.1f %%; losses:",
      static_cast<int>(kSeeds), wins, attempts, 100.0 * rate, 100.0 * rate40);
  for (const auto& [cause, n] : causes) std::printf(" %s %d", cause.c_str(), n);
  std::printf("\n");
  RecordProperty("winRatePercent", std::to_string(100.0 * rate));
  EXPECT_GE(rate, 0.85);
  EXPECT_GE(rate40, 0.95);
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

TEST(Sim, ARevivedShipIsResumedAndTheLevelGoesOn) {
  // This seed's first attempt at level 15 crashes past a third of the chain and is revived;
  // the resume button then sits on the canvas, not on a panel, and must still be pressed.
  SimOptions o;
  o.startLevel = 15;
  o.levels = 1;
  o.seed = 7;
  o.bot.revive = Bot::Revive::Accept;
  o.maxFramesPerAttempt = 60 * 60;  // a paused game fails in a minute, not ten
  const SimResult r = RunIn(o);
  ASSERT_TRUE(r.completed) << r.error;
  ASSERT_FALSE(r.attempts.empty());
  EXPECT_TRUE(r.attempts[0].revived) << "no revive: the case is not shown";
  EXPECT_TRUE(r.attempts.back().win);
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
