/*
 * Registers the `script` subcommand and carries it out. The command line fills one ScriptOptions
 * object, which the stored callback reads later. RunScriptCommand takes the script from file to
 * text to a list of parsed commands and gives up at the first step that fails, before any folder
 * is made. It then turns the options into a ScriptRunOptions, settles the save and shots folders,
 * runs the commands and prints a summary. Failures go through Problem, which picks the form of the
 * message from the exit status; the summary follows a run that succeeded.
 */
#include "app/script_command.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli_values.h"
#include "app/command_errors.h"
#include "app/scratch_folder.h"
#include "engine/core/log.h"
#include "engine/services/clock.h"
#include "engine/storage/save_folder.h"
#include "sim/script_parser.h"
#include "sim/script_runner.h"

namespace zv::app {
namespace {

// A script is a page of text; anything this large is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

// Shown as the footer of the subcommand's help. Nothing here ties this text to the parser, so a
// change to the script language has to be repeated here by hand.
constexpr const char* kFormatHelp = R"(
Script format: one command a line; '#' starts a comment.
  wait S              run S seconds of frames (60 a second)
  press               press the play area (launches the ship)
  key NAME            escape space enter tab up down left right f11
  pad NAME            a b start up down left right
  click NAME          tap a control: Singleton.field (UIManager.PauseButton,
                      GameStopUIManager.playButton, TaskListManager.rows[0], ...) or a scene path
  drag NAME DX DY S   press on a control, move DX, DY pixels (y down) over S seconds, release
  bot on|off          the bot plays
  video complete|skip|unready   what later rewarded videos do (default complete)
  shot NAME           write NAME.png of this frame into --shots DIR
  controls            print the controls shown now (JSON line)
  state               print the game's state (JSON line)
A bad line stops the script before it runs (exit 2); a control that is not shown or not
interactable stops it where it is (exit 1).)";

// The option bindings point into these fields, so the initial values are the defaults that the
// help texts quote. An empty string stands for an option not given: an empty saveDir asks for a
// temporary folder, and an empty shots makes a `shot` command an error.
struct ScriptOptions {
  std::string file;
  std::string saveDir;
  std::string size = "540x960";
  std::uint64_t seed = 1;
  std::string date;
  std::string lang;
  std::string shots;
  bool json = false;
  bool hudCover = false;
  bool verbose = false;
};

// A problem of the script or its run, with its line when it has one; the exit status decides
// whether the help hint follows (a bad script is bad input: status 2).
int Problem(int status, int line, const std::string& message) {
  const std::string text = line > 0 ? "line " + std::to_string(line) + ": " + message : message;
  if (status == kExitUsage) return UsageError("script", text);
  CommandMessage("script", text);
  return status;
}

// On success fills *text; on failure returns false with the reason in *error and leaves *text
// alone. The size is checked before reading, so an oversized file is not loaded into memory first.
bool ReadScript(const std::string& file, std::string* text, std::string* error) {
  std::error_code ec;
  // A missing path, a folder and a pipe all give false here, so the error code needs no look of
  // its own.
  if (!std::filesystem::is_regular_file(file, ec)) {
    *error = "cannot read '" + file + "': not a file";
    return false;
  }
  // When the size cannot be read, file_size returns the largest uintmax_t, so such a file is
  // refused here as well. A file of exactly 1048576 bytes still passes.
  if (std::filesystem::file_size(file, ec) > kMaxScriptBytes) {
    *error = "'" + file + "' is larger than a script can be (1 MiB)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  // Catches a file that could not be opened, which has failbit set without eofbit. An empty file
  // gets through: copying no characters marks the content stream, not this one, and the text
  // becomes an empty string.
  if (!in && !in.eof()) {
    *error = "cannot read '" + file + "'";
    return false;
  }
  *text = content.str();
  return true;
}

// The ordered JSON type keeps the fields in the order they are added here, so the output has a
// stable layout.
nlohmann::ordered_json CoverJson(const HudCover& c) {
  nlohmann::ordered_json j;
  j["shipFrames"] = c.shipFrames;
  j["coveredFrames"] = c.coveredFrames;
  j["share"] = c.CoveredShare();
  j["playFrames"] = c.playFrames;
  j["coveredPlayFrames"] = c.coveredPlayFrames;
  j["fullScreenFrames"] = c.fullScreenFrames;
  // Leaves the full-screen frames out of the covered ones but still divides by all ship frames:
  // 200 ship frames with 50 covered, 20 of them full screen, give 30 / 200 = 0.15. Without ship
  // frames the result is 0.0 instead of a division by zero.
  j["shareWithoutFullScreen"] = c.shipFrames
                                    ? static_cast<double>(c.coveredFrames - c.fullScreenFrames) /
                                          static_cast<double>(c.shipFrames)
                                    : 0.0;
  j["byElement"] = c.byElement;
  return j;
}

// Builds the closing report without a final newline, which the caller adds. With --json it is one
// line; otherwise the HUD cover, when asked for, follows on a second line.
std::string Summary(const ScriptRunResult& r, const ScriptOptions& o) {
  // Game time comes from the frame count at 60 frames a second, not from a clock, so 90 frames are
  // 1.5 s however long the run took.
  const double seconds = static_cast<double>(r.frames) / 60.0;
  if (o.json) {
    nlohmann::ordered_json j;
    j["commands"] = r.commands;
    j["frames"] = r.frames;
    // Rounded to whole milliseconds: 100 frames are 1.6666... s and become 1.667.
    j["t"] = std::round(seconds * 1000.0) / 1000.0;
    j["stage"] = r.stage;
    j["level"] = r.level;
    // The key is present only when the game quit, so a reader must test for it rather than expect
    // a zero.
    if (r.quit) j["quitLine"] = r.quitLine;
    // Made an array from the start: a default JSON value is null, and a run without shots would
    // print null instead of [].
    nlohmann::ordered_json shots = nlohmann::ordered_json::array();
    for (const auto& s : r.shots) shots.push_back(s.string());
    j["shots"] = shots;
    if (o.hudCover) j["hudCover"] = CoverJson(r.hudCover);
    return j.dump();
  }
  char line[256];
  std::snprintf(line, sizeof line,
                "script: %d commands, %lld frames (%.3f s), %zu shots; level %d, stage %s",
                r.commands, static_cast<long long>(r.frames), seconds, r.shots.size(), r.level,
                r.stage.c_str());
  std::string out = line;
  if (r.quit) out += "; the game quit at line " + std::to_string(r.quitLine);
  if (!o.hudCover) return out;
  return out + "\nhud cover: " + CoverJson(r.hudCover).dump();
}

// Returns the exit status. Bad input is looked for first, so status 2 for the script's text comes
// before any folder is created or the log settings change.
int RunScriptCommand(const ScriptOptions& o) {
  std::string text, error;
  if (!ReadScript(o.file, &text, &error)) {
    return Problem(kExitUsage, 0, error);
  }
  const ScriptParseResult parsed = ParseScript(text);
  if (!parsed.ok()) {
    return Problem(kExitUsage, parsed.errorLine, parsed.error);
  }
  // Looks through the whole list up front, so a `shot` near the end of a long script is reported
  // with its line at once instead of after all the frames before it.
  if (o.shots.empty()) {
    for (const ScriptCommand& c : parsed.commands) {
      if (c.kind == ScriptCommand::Kind::Shot) {
        return Problem(kExitUsage, c.line, "shot needs a folder for the pictures (--shots DIR)");
      }
    }
  }

  Log::SetEchoInfo(o.verbose);
  ScriptRunOptions run;
  // The size option has a validator, so the fallback is a second guard; it repeats the default of
  // ScriptOptions::size and should change with it.
  const PixelSize size = ParseSize(o.size).value_or(PixelSize{540, 960});
  run.width = size.width;
  run.height = size.height;
  run.seed = o.seed;
  // Without a date that parses, run.day keeps its own default.
  if (const auto date = ParseIsoDate(o.date)) run.day = DaysFromCivil(*date);
  run.language = o.lang;
  run.shotsDir = o.shots;
  run.measureHudCover = o.hudCover;
  // Flushing each line lets a program reading through a pipe see it while the run goes on, and
  // keeps it ahead of a later error message.
  run.print = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  // Declared outside the branch so that the folder lasts until this function returns; inside it,
  // the folder would be deleted before the run began.
  std::unique_ptr<ScratchFolder> scratch;
  if (o.saveDir.empty()) {
    scratch = std::make_unique<ScratchFolder>("zorvane-script-");
    if (scratch->path().empty()) {
      return Problem(kExitFailure, 0, "cannot make a temporary save folder");
    }
    run.saveDir = scratch->path();
  } else {
    run.saveDir = o.saveDir;
    if (!EnsureSaveFolder(run.saveDir, &error)) return Problem(kExitFailure, 0, error);
  }
  if (!o.shots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.shots, ec);
    // The result of the creation is not consulted: a folder that already existed is fine too, and
    // this test covers both cases.
    if (!std::filesystem::is_directory(o.shots, ec)) {
      return Problem(kExitFailure, 0, "cannot make the shots folder '" + o.shots + "'");
    }
  }

  const ScriptRunResult result = RunScript(parsed.commands, run);
  Log::SetFolder({});  // a temporary save folder goes away; later lines go to stderr only
  // The runner's own status is passed on, and no summary is printed for a failed run.
  if (result.exitCode != 0) return Problem(result.exitCode, result.errorLine, result.error);
  std::printf("%s\n", Summary(result, o).c_str());
  return 0;
}

}  // namespace

// Only declares the options and stores the callback; nothing is played here. The shared pointer
// captured by the callback keeps the option fields alive after this function returns, when parsing
// writes into them.
void RegisterScriptCommand(CLI::App& app, CommandSet& set) {
  auto o = std::make_shared<ScriptOptions>();
  CLI::App* sub =
      app.add_subcommand("script", "Play the whole game headless from a script of inputs.");
  sub->footer(kFormatHelp);
  sub->add_option("FILE", o->file, "The script (one command a line)")
      ->required()
      ->type_name("FILE");
  sub->add_option("--save-dir", o->saveDir,
                  "Folder of the saved progress (default: a fresh temporary one)")
      ->type_name("DIR")
      ->check(SaveFolderValidator());
  sub->add_option("--size", o->size, "Screen size in pixels (default 540x960)")
      ->check(SizeValidator())
      ->type_name("WxH");
  WholeNumber(sub->add_option("--seed", o->seed, "Random seed (default 1)"), 0, kMaxSeed);
  sub->add_option("--date", o->date,
                  "The day the game takes for today, for the daily level (default: the system's)")
      ->type_name("YYYY-MM-DD")
      ->check(DateValidator());
  sub->add_option("--lang", o->lang,
                  "Language code of the texts (default: the saved setting, else en)")
      ->type_name("CODE");
  sub->add_option("--shots", o->shots, "Folder for the pictures of `shot` (made when missing)")
      ->type_name("DIR");
  sub->add_flag("--json", o->json,
                "Print the summary as JSON (state and controls lines always are)");
  sub->add_flag("--hud-cover", o->hudCover,
                "Count the frames whose ship lies under a shown HUD element (summary)");
  sub->add_flag("--verbose", o->verbose,
                "Also print the game's diagnostic lines (always kept in zorvane.log)");
  set.entries.push_back({sub, [o] { return RunScriptCommand(*o); }});
}

}  // namespace zv::app
