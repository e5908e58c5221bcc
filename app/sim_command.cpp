/*
 * Registers the `sim` subcommand and turns its options into one call of RunSim. RunSimCommand
 * fills a SimOptions, prepares the save folder, and hangs the sound recording and the replay files
 * on the run's callbacks. Those callbacks cannot fail the run themselves: they leave their errors
 * in local variables, which are examined after the report has been printed. So the output of the
 * attempts played appears even when the command ends in a failure.
 */
#include "app/sim_command.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/audio_out_options.h"
#include "app/cli_values.h"
#include "app/command_errors.h"
#include "app/scratch_folder.h"
#include "engine/core/log.h"
#include "engine/storage/file_util.h"
#include "engine/storage/save_folder.h"

namespace zv::app {
namespace {

// Upper limit of --levels, whose range starts at 1.
constexpr std::uint64_t kMaxLevels = 1000;
// A person's reaction: two seconds late is no longer playing; the spread stays below that.
constexpr std::uint64_t kMaxReactionMs = 2000;
constexpr std::uint64_t kMaxSpreadMs = 1000;

// Raw values as typed, in milliseconds and percent; RunSimCommand converts them to the units of
// the bot. The reaction and misjudge fields have an effect only when human is set.
struct SimCommandOptions {
  std::int32_t startLevel = -1;  // -1: the saved level
  std::int32_t levels = 1;
  std::uint64_t seed = 1;
  std::string saveDir;
  std::string revive = "decline";
  std::string replayDir;
  bool json = false;
  bool verbose = false;
  bool human = false;
  std::int32_t reactionMeanMs = 250;
  std::int32_t reactionSpreadMs = 60;
  std::int32_t misjudgePercent = 10;
  // Created together with the options, so it is not null when RunSimCommand dereferences it. It is
  // shared, not copied, which lets AddAudioOutOptions and the later run work on the same object.
  std::shared_ptr<MixRecordingOptions> audio = std::make_shared<MixRecordingOptions>();
};

int RunSimCommand(const SimCommandOptions& o) {
  SimOptions options;
  // A negative level leaves the default of SimOptions in place. Level 0 must pass this test, since
  // it is the tutorial and a real choice.
  if (o.startLevel >= 0) options.startLevel = o.startLevel;
  options.levels = o.levels;
  options.seed = o.seed;
  // The option accepts just the two words, so everything other than "accept" here is "decline".
  options.bot.revive = o.revive == "accept" ? Bot::Revive::Accept : Bot::Revive::Decline;
  if (o.human) {
    HumanTouch::Options hand;
    // Milliseconds become seconds and percent a fraction: with the defaults, 250 gives 0.25, 60
    // gives 0.06 and a misjudge value of 10 gives 0.1.
    hand.reactionMeanSeconds = static_cast<float>(o.reactionMeanMs) / 1000.0f;
    hand.reactionSpreadSeconds = static_cast<float>(o.reactionSpreadMs) / 1000.0f;
    hand.misjudgeChance = static_cast<float>(o.misjudgePercent) / 100.0f;
    hand.seed = o.seed;  // its own stream, from the same seed
    options.bot.human = hand;
  }

  // Lives to the end of the function, so a temporary save folder outlasts the run and is removed
  // on every return below, failures included.
  std::unique_ptr<ScratchFolder> temporary;
  if (o.saveDir.empty()) {
    temporary = std::make_unique<ScratchFolder>("zorvane-sim-");
    if (temporary->path().empty()) return RunFailure("sim", "cannot make a temporary save folder");
    options.saveDir = temporary->path();
  } else {
    options.saveDir = o.saveDir;
    std::string error;
    if (!EnsureSaveFolder(options.saveDir, &error)) return RunFailure("sim", error);
  }

  // The sound of the run, recorded while the engine lives.
  std::string audioError;
  // Starts as true so that a run without sound passes the check after the report.
  bool audioOk = true;
  if (!o.audio->path.empty()) {
    // Checked before the run, so an unusable sound option ends as bad input instead of surfacing
    // after the levels were played.
    if (const std::string problem = MixRecorder::Check(*o.audio); !problem.empty()) {
      return UsageError("sim", "--audio-out: " + problem);
    }
    // Both callbacks hold references to locals of this function, which is fine because RunSim is
    // called, and returns, while they exist.
    options.onStart = [&] { audioOk = StartAudioOut(*o.audio, &audioError); };
    // If the start failed, the short circuit skips the finish, and audioError keeps the first
    // reason.
    options.onEnd = [&] { audioOk = audioOk && FinishAudioOut(*o.audio, "sim", &audioError); };
  }

  // One replay file per attempt, written as each attempt ends; the first that cannot be written
  // fails the command (after the report), and no more are tried.
  std::string replayError;
  if (!o.replayDir.empty()) {
    const std::filesystem::path dir(o.replayDir);
    std::string error;
    if (!EnsureSaveFolder(dir, &error)) return RunFailure("sim", "--replays: " + error);
    // The folder is captured by value because it is local to this block and gone when the run
    // starts; replayError is declared outside and must be a reference for the error to reach the
    // end of the function.
    options.onReplay = [dir, &replayError](const Replay& replay, std::int32_t attempt) {
      if (!replayError.empty()) return;
      char name[64];
      // Zero padding makes the names sort in playing order within a level: attempt 2 is written 02
      // and comes before 10.
      std::snprintf(name, sizeof name, "level-%04d-attempt-%02d.json", replay.level, attempt);
      std::string why;
      if (!storage::WriteFileAtomically(dir / name, ReplayToJson(replay), &why)) {
        replayError = "cannot write the replay " + (dir / name).string() + ": " + why;
      }
    };
  }

  // The game's diagnostic lines go to the log file in the save folder; warnings and errors
  // (a save that failed among them) reach the terminal too.
  Log::SetEchoInfo(o.verbose);
  const SimResult result = RunSim(options);
  // Detaches the log from the save folder before a temporary one is deleted on return.
  Log::SetFolder({});

  const std::string text = o.json ? SimReportJson(o.seed, result) : SimReportText(o.seed, result);
  // Written by length, exactly as the report function made it, with no newline added. The flush
  // puts the report ahead of any failure message when both streams go to the same place.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  // Just the first problem is reported, in this order: sound, replays, a run that stopped early,
  // then progress that was not saved.
  if (!audioOk) return RunFailure("sim", "cannot write the sound: " + audioError);
  if (!replayError.empty()) return RunFailure("sim", replayError);
  if (!result.completed) return RunFailure("sim", result.error);
  // The wins above are not in the save folder: saying nothing would pass a lost run for a kept one.
  if (!result.saveError.empty())
    return RunFailure("sim", "the progress was not saved: " + result.saveError);
  return 0;
}

}  // namespace

// Declares the options and stores the callback, which shares ownership of the option object, so
// the fields that the parser writes to still exist when the command runs.
void RegisterSimCommand(CLI::App& app, CommandSet& set) {
  auto options = std::make_shared<SimCommandOptions>();
  CLI::App* sub =
      app.add_subcommand("sim", "Let the bot play levels headless and report every attempt.");
  // The range begins at 0, so a typed value cannot be mistaken for the -1 that means the saved
  // level.
  WholeNumber(sub->add_option("--start-level", options->startLevel,
                              "Level to start at (0 is the tutorial; default: the saved level)"),
              0, kMaxLevel);
  WholeNumber(sub->add_option("--levels", options->levels, "Levels to win (default 1)"), 1,
              kMaxLevels);
  WholeNumber(sub->add_option("--seed", options->seed, "Random seed (default 1)"), 0, kMaxSeed);
  sub->add_option("--save-dir", options->saveDir,
                  "Play on the progress saved in this folder (default: a fresh temporary one)")
      ->type_name("DIR")
      ->check(SaveFolderValidator());
  sub->add_option("--revive", options->revive, "Answer to the revive offer (default decline)")
      ->check(CLI::IsMember({"accept", "decline"}));
  sub->add_option("--replays", options->replayDir,
                  "Write one replay file per attempt into this folder "
                  "(level-0040-attempt-02.json)")
      ->type_name("DIR")
      ->check(SaveFolderValidator());
  sub->add_flag("--json", options->json, "Print JSON instead of lines");
  sub->add_flag("--verbose", options->verbose,
                "Also print the game's diagnostic lines (always kept in zorvane.log)");
  // Kept in a variable because the three options below name it in needs(): giving one of them
  // without --human is a command-line error rather than a setting silently ignored.
  CLI::Option* human = sub->add_flag(
      "--human", options->human,
      "Play like a person: each press late by a reaction time, a launch misjudged now and then");
  WholeNumber(sub->add_option("--reaction-mean", options->reactionMeanMs,
                              "With --human: mean reaction time, ms (default 250)"),
              0, kMaxReactionMs)
      ->type_name("MS")
      ->needs(human);
  WholeNumber(sub->add_option("--reaction-spread", options->reactionSpreadMs,
                              "With --human: spread (standard deviation) of the reaction, ms "
                              "(default 60)"),
              0, kMaxSpreadMs)
      ->type_name("MS")
      ->needs(human);
  WholeNumber(sub->add_option("--misjudge", options->misjudgePercent,
                              "With --human: chance of misjudging a launch whose window is a "
                              "quarter second or less, percent; less for looser ones (default 10)"),
              0, 100)
      ->type_name("PERCENT")
      ->needs(human);
  AddAudioOutOptions(sub, options->audio);
  set.entries.push_back({sub, [options] { return RunSimCommand(*options); }});
}

}  // namespace zv::app
