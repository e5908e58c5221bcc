// DailyRecord: what the player did with the daily levels, saved under "SaveDailyDataKey".
//
// One entry per calendar day (UTC day number, daily_level.h) on which that day's daily level was
// finished, won or lost; a won day also keeps its best time in seconds (the level's clock, from
// the start to the ending area). The streak counts the days in a row that were played, ending
// today or yesterday (a day not played yet today does not break it); a missed day resets it.
//
// Text form (the save store's value): {"days":[{"day":20812,"best":12.5},{"day":20813}]}, days in
// rising order. Reading refuses anything else whole (ToJsonText/FromJsonText), so a damaged value
// is never half taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv {

struct DailyDay {
  std::int64_t day = 0;
  std::optional<double> bestSeconds;  // set once the level was won that day
  bool operator==(const DailyDay&) const = default;
};

struct DailyRecord {
  std::vector<DailyDay> days;  // rising, one per day

  // A finished daily of `day`: a win of `seconds` keeps the lower of it and the day's best.
  void RecordRun(std::int64_t day, bool won, double seconds);
  const DailyDay* Find(std::int64_t day) const;
  std::int32_t Streak(std::int64_t today) const;

  std::string ToJsonText() const;
  // False (and `out` untouched, `error` saying why) for a value that is not a record.
  static bool FromJsonText(const std::string& text, DailyRecord& out, std::string* error);
};

}  // namespace zv
