// Analytics: named events with named values, appended as one JSON line each to
// `analytics.log` in the save folder (StorageService::Get().folder()). Nothing leaves the machine.
//
//   Analytics::Event("LevelWin", {{"CurrentLevel", 12}, {"PlayeTimesInSecond", 301.5f}});
//   ->
//   {"time":"2026-12-23T10:15:00Z","event":"LevelWin","params":{"CurrentLevel":12,"PlayeTimesInSecond":301.5}}
//
// Contracts:
// - The values keep the order given. Floats are written in their shortest form (301.5, not
//   301.5000000002); NaN and infinities are written as null.
// - Each line is written with one append before the call returns, so lines of one process
//   never interleave and a crash leaves at most the last line unfinished.
// - A file that cannot be written is logged and the event dropped; nothing throws. Without a
//   current engine the event is dropped with a log line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zv {

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.log";

  using Value = std::variant<std::int64_t, float, double, bool, std::string>;
  struct Param {
    std::string key;
    Value value;
    Param(std::string k, std::int32_t v) : key(std::move(k)), value(std::int64_t{v}) {}
    Param(std::string k, std::int64_t v) : key(std::move(k)), value(v) {}
    Param(std::string k, float v) : key(std::move(k)), value(v) {}
    Param(std::string k, double v) : key(std::move(k)), value(v) {}
    Param(std::string k, bool v) : key(std::move(k)), value(v) {}
    Param(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
    Param(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
  };

  // Appends the event to the save folder's analytics.log. False when it was not written.
  static bool Event(std::string_view name, const std::vector<Param>& params = {});

  // The line Event writes (without its line feed), for a given time stamp "YYYY-MM-DDTHH:MM:SSZ".
  static std::string Line(std::string_view time, std::string_view name,
                          const std::vector<Param>& params);
  // Appends the event to `file` (created when missing).
  static bool AppendTo(const std::filesystem::path& file, std::string_view name,
                       const std::vector<Param>& params);
};

}  // namespace zv
