// The daily level: everybody gets the same level on one date, another one on the next, always a
// mid-game level that has a code.
#include "game/level/daily_level.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/services/clock.h"

namespace zv {
namespace {

TEST(DailyLevel, OneDateGivesEveryoneTheSameLevelAndTheNextDateAnother) {
  const std::int64_t day = DaysFromCivil({2026, 12, 25});
  EXPECT_EQ(DailyLevelOf(day).level, DailyLevelOf(day).level);
  EXPECT_NE(DailyLevelOf(day).level, DailyLevelOf(day + 1).level);
  // The level and seed of 2026-12-25 as first shipped: a change here changes every player's
  // daily level of that date.
  EXPECT_EQ(DailyLevelOf(day).level, (LevelCodeValue{35, 2571122006u}));
}

TEST(DailyLevel, AYearOfDaysIsMidGameLevelsWithCodesAndNoRepeats) {
  const std::int64_t first = DaysFromCivil({2027, 1, 1});
  std::set<std::uint32_t> seeds;
  std::set<std::int32_t> levels;
  for (std::int64_t d = first; d < first + 365; ++d) {
    const DailyLevel daily = DailyLevelOf(d);
    EXPECT_EQ(daily.day, d);
    EXPECT_GE(daily.level.level, daily_level::kFirstLevel);
    EXPECT_LT(daily.level.level, daily_level::kFirstLevel + daily_level::kLevelSpan);
    EXPECT_TRUE(EncodeLevelCode(daily.level.level, daily.level.seed)) << d;
    seeds.insert(daily.level.seed);
    levels.insert(daily.level.level);
  }
  EXPECT_EQ(seeds.size(), 365u);
  // Every level of the span comes up within a year.
  EXPECT_EQ(levels.size(), static_cast<std::size_t>(daily_level::kLevelSpan));
}

}  // namespace
}  // namespace zv
