#include "app/generate_command.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "sim/level_generation.h"
#include "game/level/level_layout.h"

namespace zv::app {
namespace {

// Far beyond any level a player reaches; it keeps the chain (five planets more every 25
// levels) within memory and time.
constexpr std::int32_t kMaxLevel = 100000;

// Accepts only plain whole numbers ("12", not "12.5", "1e3" or "-4"): a level and a seed.
const CLI::Validator kWholeNumber(
    [](std::string& text) {
      const bool digits = !text.empty() && text.size() <= 20 &&
                          text.find_first_not_of("0123456789") == std::string::npos;
      return digits ? std::string() : "expected a whole number of 0 or more, got '" + text + "'";
    },
    "WHOLE", "whole number");

struct GenerateOptions {
  std::int32_t level = 0;
  std::uint64_t seed = 1;
  std::string saveDir;
  bool json = false;
};

int RunGenerate(const GenerateOptions& o) {
  HeadlessLevelRequest request;
  request.level = o.level;
  request.seed = o.seed;
  if (!o.saveDir.empty()) request.saveDir = o.saveDir;

  // The game's diagnostic lines would bury the layout; warnings and errors are passed on below.
  Log::SetEcho(false);
  Log::ClearRecent();
  const HeadlessLevelResult result = GenerateLevelHeadless(request);
  for (const std::string& line : Log::Recent()) {
    if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) {
      std::fprintf(stderr, "zorvane generate: %s\n", line.c_str());
    }
  }
  Log::SetEcho(true);
  if (result.exitCode != 0) {
    std::fprintf(stderr, "zorvane generate: %s\n", result.error.c_str());
    return result.exitCode;
  }
  const std::string text =
      o.json ? LevelLayoutJson(result.layout) : LevelLayoutTable(result.layout);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace

void RegisterGenerateCommand(CLI::App& app, CommandSet& set) {
  auto options = std::make_shared<GenerateOptions>();
  CLI::App* sub = app.add_subcommand(
      "generate", "Build one level headless and print its layout (planets, gaps, ending area).");
  sub->add_option("--level", options->level, "Game level to generate (0 to 100000)")
      ->required()
      ->check(kWholeNumber)
      ->check(CLI::Range(0, kMaxLevel));
  sub->add_option("--seed", options->seed, "Random seed of the layout (default 1)")
      ->check(kWholeNumber);
  sub->add_option("--save-dir", options->saveDir,
                  "Use the player record saved in this folder (only read, never written)");
  sub->add_flag("--json", options->json, "Print JSON instead of a table");
  set.entries.push_back({sub, [options] { return RunGenerate(*options); }});
}

}  // namespace zv::app
