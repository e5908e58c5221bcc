/*
 * Builds one level and writes its layout to standard output. Registration stores a callback that
 * shares the options CLI11 fills while parsing; when the command is chosen, RunGenerate settles
 * the level and seed, hands a request to GenerateLevelHeadless and prints the result. Messages go
 * to standard error, which keeps them out of the layout text.
 */
#include "app/generate_command.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/cli_values.h"
#include "app/command_errors.h"
#include "engine/core/log.h"
#include "game/level/level_code.h"
#include "game/level/level_layout.h"
#include "sim/level_generation.h"

namespace zv::app {
namespace {

struct GenerateOptions {
  std::int32_t level = 0;
  std::uint64_t seed = 1;
  std::string saveDir;
  std::string code;
  // Needed because 0 is a valid level, so the value alone cannot tell whether --level was given.
  bool levelGiven = false;
  bool json = false;
};

// Works on a copy: a code overwrites the level and seed here without changing the registered
// options.
int RunGenerate(GenerateOptions o) {
  if (!o.levelGiven && o.code.empty()) {
    return UsageError("generate", "--level is required (or --code)");
  }
  if (!o.code.empty()) {
    const LevelCodeResult decoded = DecodeLevelCode(o.code);
    if (!decoded.value) return UsageError("generate", "--code: " + decoded.error);
    o.level = decoded.value->level;
    o.seed = decoded.value->seed;
  }
  HeadlessLevelRequest request;
  request.level = o.level;
  request.seed = o.seed;
  if (!o.saveDir.empty()) request.saveDir = o.saveDir;

  // The game's diagnostic lines would bury the layout; warnings and errors are passed on below.
  Log::SetEcho(false);
  // Emptied first, so that the lines read back after the generation do not include earlier ones.
  Log::ClearRecent();
  const HeadlessLevelResult result = GenerateLevelHeadless(request);
  for (const std::string& line : Log::Recent()) {
    // rfind with position 0 matches only at the very start of the line.
    if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) {
      CommandMessage("generate", line);
    }
  }
  // Turned back on ahead of the returns below, so each of them leaves the echo on.
  Log::SetEcho(true);
  // Bad input adds the --help hint and exits with 2; any other nonzero result becomes 1.
  if (result.exitCode == kExitUsage) return UsageError("generate", result.error);
  if (result.exitCode != 0) return RunFailure("generate", result.error);
  const std::string text =
      o.json ? LevelLayoutJson(result.layout, true) : LevelLayoutTable(result.layout, true);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace

void RegisterGenerateCommand(CLI::App& app, CommandSet& set) {
  // Held by the callbacks below, so the variables CLI11 writes to outlive this function.
  auto options = std::make_shared<GenerateOptions>();
  CLI::App* sub = app.add_subcommand(
      "generate", "Build one level headless and print its layout (planets, gaps, ending area).");
  CLI::Option* const level = WholeNumber(
      sub->add_option("--level", options->level, "Game level to generate"), 0, kMaxLevel);
  CLI::Option* seed =
      WholeNumber(sub->add_option("--seed", options->seed, "Random seed of the layout (default 1)"),
                  0, kMaxSeed);
  CLI::Option* code =
      sub->add_option("--code", options->code,
                      "The level of a level code (\"K7QM-3XWP-RT9\"; case, spaces, dashes free)")
          ->type_name("CODE");
  // A code brings its own level and seed, so giving either option beside it is a parse error.
  code->excludes(level)->excludes(seed);
  level->each([options](const std::string&) { options->levelGiven = true; });
  sub->add_option("--save-dir", options->saveDir,
                  "Use the player record saved in this folder (only read, never written)")
      ->type_name("DIR")
      ->check(SaveFolderValidator());
  sub->add_flag("--json", options->json, "Print JSON instead of a table");
  set.entries.push_back({sub, [options] { return RunGenerate(*options); }});
}

}  // namespace zv::app
