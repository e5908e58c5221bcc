/*
 * Reads a replay file, refuses it if it does not parse, and then takes one of two paths. By
 * default PlayInWindow drives the real scene with a ReplayDriver, frame by frame, until the run
 * ends or the window is closed. With --json or --verify, RunReplay simulates it without a window.
 * Both paths work on a scratch save folder and judge the result with SameRun, but only --verify
 * turns a mismatch into a failing exit status.
 */
#include "app/replay_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli_values.h"
#include "app/command_errors.h"
#include "app/scratch_folder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/file_util.h"
#include "engine/storage/storage_service.h"
#include "game/replay/replay.h"
#include "game/replay/replay_recorder.h"
#include "game/scene/game_scene.h"
#include "game/ui/game_ui.h"
#include "platform/sdl/sdl_window.h"
#include "sim/replay_runner.h"

namespace zv::app {
namespace {

// A replay of an hour's play is well under a megabyte; anything larger is not one.
constexpr std::size_t kMaxReplayBytes = 8 * 1024 * 1024;
// The window stays this long on the run's end before it closes.
constexpr long kEndFrames = 120;

struct ReplayOptions {
  std::string file;
  bool json = false;
  bool verify = false;
  bool software = false;
  std::string size = "540x960";
  bool verbose = false;
};

// The seconds are left out of the comparison, so runs that differ only there still count as the
// same.
bool SameRun(const Replay& a, const Replay& b) {
  return a.outcome == b.outcome && a.frames == b.frames && a.xp == b.xp;
}

// A won run of 750 frames, 12.5 seconds and 40 XP gives "win in 12.50 s (750 frames), 40 XP". A
// longer text is cut to fit the buffer.
std::string Describe(const Replay& r) {
  char line[160];
  std::snprintf(line, sizeof line, "%s in %.2f s (%lld frames), %d XP",
                r.won() ? "win" : ("loss by " + r.outcome).c_str(), r.seconds,
                static_cast<long long>(r.frames), r.xp);
  return line;
}

// Used for both the recorded and the simulated run, so the two carry the same keys in the same
// order.
nlohmann::ordered_json Score(const Replay& r) {
  return {{"outcome", r.outcome}, {"frames", r.frames}, {"seconds", r.seconds}, {"xp", r.xp}};
}

int PlayInWindow(const ReplayOptions& o, const Replay& replay) {
  ScratchFolder scratch("zorvane-replay-");
  if (scratch.path().empty()) return RunFailure("replay", "cannot make a temporary save folder");
  const PixelSize size = ParseSize(o.size).value_or(PixelSize{540, 960});
  Engine engine;
  StorageService::Get().SetFolder(scratch.path());
  std::string error;
  // Takes no folder, so storage must already point at the scratch folder; it also comes before the
  // scene is built, so the scene starts from the prepared save.
  if (!PrepareReplaySave(replay, &error)) return RunFailure("replay", error);
  Random::InitState(0);
  GameScene scene = BuildGameScene(engine);
  WindowOptions wo;
  wo.title = "Zorvane - replay of level " + std::to_string(replay.level);
  wo.width = size.width;
  wo.height = size.height;
  wo.software = o.software;
  // The window needs its frame clock before the driver can exist. The lambda holds this pointer by
  // reference: it gives the default frame length while the pointer is null and the replay's own
  // lengths once it is set.
  ReplayDriver* playing = nullptr;
  wo.frameSeconds = [&playing] {
    return playing ? playing->NextFrameSeconds() : kReplayFrameSeconds;
  };
  wo.watchOnly = true;
  SdlWindow window(engine, wo);
  if (!window.Open(&error)) return RunFailure("replay", error);
  ReplayDriver driver(replay, scene);
  playing = &driver;
  long endFrames = 0;
  window.SetBeforeFrame([&] {
    driver.BeforeFrame();
    // Counting begins only when the driver is done: the first 120 such frames keep the window open
    // and the 121st asks it to quit.
    if (driver.done() && ++endFrames > kEndFrames) window.RequestQuit();
  });
  window.Run();
  if (!driver.error().empty()) return RunFailure("replay", driver.error());
  // Closed before the end: nothing to say of the outcome.
  if (driver.played()) {
    std::printf("level %d: %s%s\n", replay.level, Describe(*driver.played()).c_str(),
                SameRun(replay, *driver.played()) ? ", as recorded" : "");
  }
  return 0;
}

int RunReplayCommand(const ReplayOptions& o) {
  Log::SetEchoInfo(o.verbose);
  std::string text, error;
  std::error_code ec;
  // The error-code overload does not throw; a path that does not exist gives false here and is
  // left to the read below to report.
  if (std::filesystem::is_directory(o.file, ec)) {
    return RunFailure("replay", o.file + " is a folder, not a replay");
  }
  if (!storage::ReadFileAtMost(o.file, kMaxReplayBytes, &text, &error)) {
    return RunFailure("replay", error);
  }
  const std::optional<Replay> replay = ReplayFromJson(text, &error);
  if (!replay) return RunFailure("replay", o.file + ": " + error + "; nothing was played");
  // The size and software options matter only on this path; everything after it runs without a
  // window.
  if (!o.json && !o.verify) return PlayInWindow(o, *replay);

  ScratchFolder scratch("zorvane-replay-");
  if (scratch.path().empty()) return RunFailure("replay", "cannot make a temporary save folder");
  const ReplayRunResult run = RunReplay(*replay, scratch.path());
  // Detaches the log before the scratch folder is removed on return.
  Log::SetFolder({});
  if (!run.error.empty()) return RunFailure("replay", o.file + ": " + run.error);
  const bool same = SameRun(*replay, run.played);
  if (o.json) {
    nlohmann::ordered_json out;
    out["file"] = o.file;
    out["level"] = replay->level;
    out["recorded"] = Score(*replay);
    // Kept in a named variable because items() refers to it during the whole loop. Its fields land
    // at the top level, beside the nested "recorded" object.
    const nlohmann::ordered_json simulated = Score(run.played);
    for (const auto& [key, value] : simulated.items()) out[key] = value;
    out["reproduced"] = same;
    const std::string line = out.dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  } else {
    std::printf("level %d: %s%s\n", replay->level, Describe(run.played).c_str(),
                same ? ", as recorded" : "");
  }
  // Pushes the outcome out before a failure message can follow it.
  std::fflush(stdout);
  // Without --verify a mismatch still returns 0 and shows only in the output; with both flags the
  // JSON line is printed first and the command then fails.
  if (o.verify && !same) {
    return RunFailure("replay", o.file + ": the simulation does not reproduce the recorded run (" +
                                    Describe(*replay) + " recorded, " + Describe(run.played) +
                                    " simulated)");
  }
  return 0;
}

}  // namespace

// The queued lambda shares ownership of the options, which parsing fills in after this function
// returns.
void RegisterReplayCommand(CLI::App& app, CommandSet& set) {
  auto options = std::make_shared<ReplayOptions>();
  CLI::App* sub = app.add_subcommand(
      "replay", "Play a recorded run again: in the window, or headless with --json or --verify.");
  sub->add_option("FILE", options->file, "The replay file (JSON)")->required()->type_name("FILE");
  sub->add_flag("--json", options->json,
                "Simulate headless and print the simulated outcome beside the recorded one");
  sub->add_flag("--verify", options->verify,
                "Simulate headless; exit 1 when the simulation does not reproduce the run");
  sub->add_flag("--software", options->software,
                "Draw with the software renderer instead of the GPU");
  sub->add_option("--size", options->size, "Window size in pixels (default 540x960)")
      ->check(SizeValidator())
      ->type_name("WxH");
  sub->add_flag("--verbose", options->verbose,
                "Also print the game's diagnostic lines (always kept in zorvane.log)");
  set.entries.push_back({sub, [options] { return RunReplayCommand(*options); }});
}

}  // namespace zv::app
