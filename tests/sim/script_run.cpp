/*
 * Runs a script's text against a throwaway save folder and hands back the result with every line
 * the script printed. Scenario and save documents are read from the source tree, and a save
 * document is imported before the script starts.
 */
#include "tests/sim/script_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> ScriptRun::Lines() const {
  std::vector<json> out;
  for (const auto& l : lines) out.push_back(json::parse(l));
  return out;
}

std::string ScenarioText(const std::string& name) {
  // A file that can't be opened gives an empty string, not an error.
  std::ifstream in(fs::path(ZV_SOURCE_DIR) / "tests" / "scripts" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void PrepareSave(const fs::path& folder, const std::string& document) {
  SaveStore store(folder);
  std::string error;
  EXPECT_TRUE(store.ImportJson(ScenarioText(document), &error)) << document << ": " << error;
}

ScriptRun RunText(const std::string& text, const fs::path& shots, int width, int height,
                  const std::string& saveDocument, bool measureHudCover, std::uint64_t seed,
                  std::optional<std::int64_t> day) {
  // A parse error is recorded as a test failure, but the function still goes on and returns a run.
  const ScriptParseResult parsed = ParseScript(text);
  EXPECT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
  test::TempFolder save;
  if (!saveDocument.empty()) PrepareSave(save.path(), saveDocument);
  ScriptRun run;
  ScriptRunOptions o;
  o.saveDir = save.path();
  o.width = width;
  o.height = height;
  o.shotsDir = shots;
  o.measureHudCover = measureHudCover;
  o.seed = seed;
  o.day = day;
  // Holds a reference to `run`, which therefore has to outlive the RunScript call.
  o.print = [&run](const std::string& line) { run.lines.push_back(line); };
  Log::SetEcho(false);
  run.result = RunScript(parsed.commands, o);
  // Resets the log's folder while the temporary save folder still exists.
  Log::SetFolder({});
  return run;
}

bool Contains(const json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace zv
