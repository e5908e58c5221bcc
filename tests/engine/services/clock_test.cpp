/*
 * Tests the conversions between calendar dates, day numbers counted from 1970-01-01 and ISO text,
 * then the clock that reports today as such a day number. The calendar functions need no engine,
 * while the clock is used with one running.
 */
#include "engine/services/clock.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace zv {
namespace {

TEST(Calendar, DatesAndDayNumbersAgree) {
  struct Case {
    CivilDate date;
    std::int64_t day;
  };
  // 2000 is a leap year and 2100 is not: 29 February 2000 is day 11016, while 47541 for 1 March
  // 2100 counts no such day in that year.
  const Case cases[] = {{{1970, 1, 1}, 0},     {{1970, 1, 2}, 1},       {{2000, 2, 29}, 11016},
                        {{2000, 3, 1}, 11017}, {{2024, 12, 31}, 20088}, {{2026, 12, 25}, 20812},
                        {{2100, 3, 1}, 47541}};
  for (const Case& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.date), c.day) << FormatIsoDate(c.date);
    EXPECT_EQ(CivilFromDays(c.day), c.date) << c.day;
  }
  // Every day of a long stretch, leap years and centuries included, goes there and back.
  for (std::int64_t d = 0; d < 200 * 366; d += 1) {
    ASSERT_EQ(DaysFromCivil(CivilFromDays(d)), d);
  }
}

TEST(Calendar, OnlyRealDaysInIsoFormReadAsDates) {
  EXPECT_EQ(ParseIsoDate("2026-12-25"), (CivilDate{2026, 12, 25}));
  EXPECT_EQ(ParseIsoDate("2024-02-29"), (CivilDate{2024, 2, 29}));
  // 1969-12-31 is a real date but lies before day 0.
  for (const char* bad :
       {"", "2026-12-5", "2026/12/25", "2026-13-01", "2026-00-10", "2025-02-29", "2100-02-29",
        "2026-04-31", "1969-12-31", "20261225", "2026-12-25 ", "+026-12-25", "2026-1a-25"}) {
    EXPECT_FALSE(ParseIsoDate(bad)) << bad;
  }
  EXPECT_EQ(FormatIsoDate({2026, 3, 7}), "2026-03-07");
}

TEST(Clock, AFixedDayHoldsUntilClearedAndEachEngineStartsOnTheSystemsDay) {
  std::int64_t systemDay = 0;
  {
    Engine engine;
    systemDay = Clock::Get().Today();
    EXPECT_GT(systemDay, DaysFromCivil({2020, 1, 1}));
    Clock::Get().SetFixedDay(DaysFromCivil({2030, 6, 1}));
    EXPECT_EQ(Clock::Get().TodayDate(), (CivilDate{2030, 6, 1}));
  }
  Engine engine;
  // A day of slack covers midnight passing between the two readings.
  EXPECT_NEAR(static_cast<double>(Clock::Get().Today()), static_cast<double>(systemDay), 1.0);
}

}  // namespace
}  // namespace zv
