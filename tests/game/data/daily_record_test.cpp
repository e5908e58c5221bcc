// The daily record as a player sees it: the best time of each day, the streak of days in a row,
// and a saved value that is refused whole when it is damaged.
#include "game/data/daily_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

// Records one lost run per day in the order given; the streak counts days played, so losses are
// enough.
DailyRecord Played(const std::vector<std::int64_t>& days) {
  DailyRecord r;
  for (const std::int64_t d : days) r.RecordRun(d, false, 0.0);
  return r;
}

TEST(DailyRecord, StreakCountsDaysInARowUpToTodayOrYesterday) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> played;
    std::int64_t today;
    std::int32_t streak;
  };
  // Today's run is optional: with 98 and 99 played and today 100 the count starts at yesterday and
  // gives 2, but with 97 and 98 both possible starting days are missing and the streak is 0.
  const Case cases[] = {
      {"nothing played", {}, 100, 0},
      {"today only", {100}, 100, 1},
      {"three days to today", {98, 99, 100}, 100, 3},
      {"yesterday still counts", {98, 99}, 100, 2},
      {"a missed day resets it", {95, 96, 97, 99, 100}, 100, 2},
      {"two days ago is over", {97, 98}, 100, 0},
      {"days after today are not counted", {99, 100, 101}, 100, 2},
      {"played in any order", {100, 98, 99}, 100, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Played(c.played).Streak(c.today), c.streak) << c.what;
  }
}

TEST(DailyRecord, KeepsTheBestWinOfEachDayAndLossesKeepNoTime) {
  DailyRecord r;
  // A loss still creates the entry for day 10, but its 3.0 seconds must not become a best time.
  r.RecordRun(10, false, 3.0);
  ASSERT_NE(r.Find(10), nullptr);
  EXPECT_FALSE(r.Find(10)->bestSeconds);
  r.RecordRun(10, true, 31.5);
  r.RecordRun(10, true, 40.0);
  r.RecordRun(10, true, 29.25);
  r.RecordRun(11, true, 50.0);
  // Of 31.5, 40.0 and 29.25 the smallest stays: the slower second win changes nothing and the
  // faster third one replaces the first. Day 11 keeps its own time.
  EXPECT_EQ(r.Find(10)->bestSeconds, 29.25);
  EXPECT_EQ(r.Find(11)->bestSeconds, 50.0);
  EXPECT_EQ(r.days.size(), 2u);
  EXPECT_EQ(r.Find(12), nullptr);
}

TEST(DailyRecord, ReadsBackWhatItWrote) {
  DailyRecord r;
  r.RecordRun(20812, true, 12.5);
  // The later day is recorded first. Reading refuses days in descending order, so the round trip
  // also needs the days to be written in ascending order.
  r.RecordRun(20811, false, 0.0);
  DailyRecord back;
  ASSERT_TRUE(DailyRecord::FromJsonText(r.ToJsonText(), back, nullptr));
  EXPECT_EQ(back.days, r.days);
}

// The record starts with a win on day 1, so a reader that cleared it or filled it in part before
// failing would show up in the comparison. Repeated and descending days count as damage, as do
// negative or non-numeric times.
TEST(DailyRecord, ADamagedValueIsRefusedWholeAndChangesNothing) {
  const char* damaged[] = {
      "",
      "[]",
      "{}",
      R"({"days":{}})",
      R"({"days":[1]})",
      R"({"days":[{"best":3}]})",
      R"({"days":[{"day":"5"}]})",
      R"({"days":[{"day":5},{"day":5}]})",
      R"({"days":[{"day":6},{"day":5}]})",
      R"({"days":[{"day":5,"best":-1}]})",
      R"({"days":[{"day":5,"best":"fast"}]})",
  };
  for (const char* text : damaged) {
    DailyRecord r;
    r.RecordRun(1, true, 9.0);
    const DailyRecord before = r;
    std::string why;
    EXPECT_FALSE(DailyRecord::FromJsonText(text, r, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
    EXPECT_EQ(r.days, before.days) << text;
  }
}

}  // namespace
}  // namespace zv
