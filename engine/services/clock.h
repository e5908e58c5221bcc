// Clock: the calendar day (UTC) the game believes it is, for the daily level and its streak.
// By default the system clock's day; a backend, a test or a command-line `--date` fixes it, so
// a headless run is the same on every day it is run. An engine extension of Engine::Current(),
// so every engine (and every test) starts on the system's day again.
//
// Days are counted from 1970-01-01 (day 0) in the proleptic Gregorian calendar; CivilDate is
// the matching year, month (1-12) and day (1-31). The conversions are integer arithmetic only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace zv {

struct CivilDate {
  std::int32_t year = 1970;
  std::int32_t month = 1;
  std::int32_t day = 1;
  bool operator==(const CivilDate&) const = default;
};

std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);
// "YYYY-MM-DD" with a real day of a year 1970 to 9999; nullopt for anything else.
std::optional<CivilDate> ParseIsoDate(std::string_view text);
std::string FormatIsoDate(const CivilDate& date);

class Clock : public EngineExtension {
 public:
  static Clock& Get() { return Engine::Current()->Extension<Clock>(); }

  // Today's day number (UTC): the fixed day if one is set, else the system clock's.
  std::int64_t Today() const;
  CivilDate TodayDate() const { return CivilFromDays(Today()); }
  void SetFixedDay(std::optional<std::int64_t> day) { fixedDay_ = day; }

 private:
  std::optional<std::int64_t> fixedDay_;
};

}  // namespace zv
