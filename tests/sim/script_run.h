// Running a scenario script (tests/scripts/NAME.zvs, with an optional exported save beside it)
// through the real script runner in a fresh save folder, for the tests of tests/sim: the lines
// it printed, parsed on demand, and its result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/script_runner.h"

namespace zv {

struct ScriptRun {
  ScriptRunResult result;
  std::vector<std::string> lines;  // every state and controls line, in order
  std::vector<nlohmann::json> Lines() const;
};

// The text of tests/scripts/NAME in the checkout.
std::string ScenarioText(const std::string& name);

// Restores an exported save document (tests/scripts/NAME.save.json) into `folder`, as
// `zorvane save import` does.
void PrepareSave(const std::filesystem::path& folder, const std::string& document);

// Parses and runs `text` in a fresh save folder (restored from `saveDocument` when given); the
// log's echo is off while it runs. `day` fixes the Clock's day (the daily level). A parse failure
// is a test failure.
ScriptRun RunText(const std::string& text, const std::filesystem::path& shots = {}, int width = 540,
                  int height = 960, const std::string& saveDocument = {},
                  bool measureHudCover = false, std::uint64_t seed = 1,
                  std::optional<std::int64_t> day = {});

// Whether the JSON list holds `name`.
bool Contains(const nlohmann::json& list, const std::string& name);

}  // namespace zv
