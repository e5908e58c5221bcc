/*
 * Keeps one entry per day in a sorted vector and converts it to and from JSON text. RecordRun
 * inserts in place, Streak searches and walks back through the same order, and FromJsonText
 * refuses text that breaks it, so code changing `days` directly must keep it strictly rising.
 */
#include "game/data/daily_record.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace zv {

void DailyRecord::RecordRun(std::int64_t day, bool won, double seconds) {
  auto at = std::lower_bound(days.begin(), days.end(), day,
                             [](const DailyDay& d, std::int64_t v) { return d.day < v; });
  // Inserting at the lower bound keeps the order; a repeated day reuses its entry. A loss adds the
  // day without a time and never removes an earlier best.
  if (at == days.end() || at->day != day) at = days.insert(at, DailyDay{day, std::nullopt});
  // A NaN or infinite time must not be stored: JSON has no such number, so the saved text would be
  // refused on reading.
  if (won && std::isfinite(seconds) && seconds >= 0.0 &&
      (!at->bestSeconds || seconds < *at->bestSeconds)) {
    at->bestSeconds = seconds;
  }
}

// The pointer leads into `days`, so a later insert can invalidate it.
const DailyDay* DailyRecord::Find(std::int64_t day) const {
  for (const DailyDay& d : days) {
    if (d.day == day) return &d;
  }
  return nullptr;
}

// With days 10, 11, 13 and 14 and today 15, the search lands on 14, which is yesterday; 13 adjoins
// it, 11 does not, so the streak is 2.
std::int32_t DailyRecord::Streak(std::int64_t today) const {
  if (days.empty()) return 0;
  // The run must reach today or yesterday; days after today (a clock set back) do not count.
  auto it = std::upper_bound(days.begin(), days.end(), today,
                             [](std::int64_t v, const DailyDay& d) { return v < d.day; });
  // Every recorded day lies after today, so there is no entry to step back to.
  if (it == days.begin()) return 0;
  --it;
  if (it->day < today - 1) return 0;
  std::int32_t streak = 1;
  while (it != days.begin() && std::prev(it)->day == it->day - 1) {
    ++streak;
    --it;
  }
  return streak;
}

std::string DailyRecord::ToJsonText() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const DailyDay& d : days) {
    nlohmann::ordered_json e;
    e["day"] = d.day;
    if (d.bestSeconds) e["best"] = *d.bestSeconds;
    list.push_back(std::move(e));
  }
  nlohmann::ordered_json j;
  j["days"] = std::move(list);
  return j.dump();
}

// Entries collect in a local record and reach `out` only after the last one passes, so a failure
// leaves it untouched. `error` may be null.
bool DailyRecord::FromJsonText(const std::string& text, DailyRecord& out, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // With exceptions turned off, bad text gives a discarded value, which the next line tests.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  const auto days = j.find("days");
  if (days == j.end() || !days->is_array()) return fail("no list of days");
  DailyRecord read;
  for (const nlohmann::json& e : *days) {
    if (!e.is_object()) return fail("a day is not an object");
    const auto day = e.find("day");
    if (day == e.end() || !day->is_number_integer()) return fail("a day without its number");
    DailyDay d{day->get<std::int64_t>(), std::nullopt};
    // Using <= refuses duplicates as well as falling days.
    if (!read.days.empty() && d.day <= read.days.back().day) return fail("days out of order");
    if (const auto best = e.find("best"); best != e.end()) {
      if (!best->is_number() || !std::isfinite(best->get<double>()) || best->get<double>() < 0.0) {
        return fail("a best time that is not a time");
      }
      d.bestSeconds = best->get<double>();
    }
    read.days.push_back(d);
  }
  out = std::move(read);
  return true;
}

}  // namespace zv
