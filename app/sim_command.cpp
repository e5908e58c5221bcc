#include "app/sim_command.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/audio_out_options.h"
#include "app/cli_values.h"
#include "engine/core/log.h"

namespace zv::app {
namespace {

constexpr std::uint64_t kMaxLevels = 1000;

struct SimCommandOptions {
  std::int32_t startLevel = -1;  // -1: the saved level
  std::int32_t levels = 1;
  std::uint64_t seed = 1;
  std::string saveDir;
  std::string revive = "decline";
  bool json = false;
  std::shared_ptr<MixRecordingOptions> audio = std::make_shared<MixRecordingOptions>();
};

// A fresh folder under the system's temporary folder, named from the process and a counter so
// two runs never share one. Removed by the destructor.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate =
          base / ("zorvane-sim-" + std::to_string(device()) + "-" + std::to_string(attempt));
      if (std::filesystem::create_directory(candidate, ec) && !ec) {
        path_ = candidate;
        return;
      }
    }
  }
  ~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

int RunSimCommand(const SimCommandOptions& o) {
  SimOptions options;
  if (o.startLevel >= 0) options.startLevel = o.startLevel;
  options.levels = o.levels;
  options.seed = o.seed;
  options.bot.revive = o.revive == "accept" ? Bot::Revive::Accept : Bot::Revive::Decline;

  std::unique_ptr<TemporaryFolder> temporary;
  if (o.saveDir.empty()) {
    temporary = std::make_unique<TemporaryFolder>();
    if (temporary->path().empty()) {
      std::fprintf(stderr, "zorvane sim: cannot make a temporary save folder\n");
      return 1;
    }
    options.saveDir = temporary->path();
  } else {
    std::error_code ec;
    options.saveDir = o.saveDir;
    if (!std::filesystem::is_directory(options.saveDir, ec)) {
      std::filesystem::create_directories(options.saveDir, ec);
      if (ec || !std::filesystem::is_directory(options.saveDir)) {
        std::fprintf(stderr, "zorvane sim: cannot use save folder '%s'\n", o.saveDir.c_str());
        return 1;
      }
    }
  }

  // The sound of the run, recorded while the engine lives.
  std::string audioError;
  bool audioOk = true;
  if (!o.audio->path.empty()) {
    if (const std::string problem = MixRecorder::Check(*o.audio); !problem.empty()) {
      std::fprintf(stderr, "zorvane sim: --audio-out: %s\n", problem.c_str());
      return 2;
    }
    options.onStart = [&] { audioOk = StartAudioOut(*o.audio, &audioError); };
    options.onEnd = [&] { audioOk = audioOk && FinishAudioOut(*o.audio, "sim", &audioError); };
  }

  // The game's diagnostic lines go to the log file in the save folder, not the terminal.
  Log::SetEcho(false);
  const SimResult result = RunSim(options);
  Log::SetEcho(true);
  Log::SetFolder({});

  const std::string text = o.json ? SimReportJson(o.seed, result) : SimReportText(o.seed, result);
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (!audioOk) {
    std::fprintf(stderr, "zorvane sim: cannot write the sound: %s\n", audioError.c_str());
    return 1;
  }
  if (!result.completed) {
    std::fprintf(stderr, "zorvane sim: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

void RegisterSimCommand(CLI::App& app, CommandSet& set) {
  auto options = std::make_shared<SimCommandOptions>();
  CLI::App* sub = app.add_subcommand(
      "sim", "Let the bot play levels headless and report every attempt.");
  WholeNumber(sub->add_option("--start-level", options->startLevel,
                              "Level to start at (0 is the tutorial; default: the saved level)"),
              0, kMaxLevel);
  WholeNumber(sub->add_option("--levels", options->levels, "Levels to win (default 1)"), 1, kMaxLevels);
  WholeNumber(sub->add_option("--seed", options->seed, "Random seed (default 1)"), 0, kMaxSeed);
  sub->add_option("--save-dir", options->saveDir,
                  "Play on the progress saved in this folder (default: a fresh temporary one)");
  sub->add_option("--revive", options->revive, "Answer to the revive offer (default decline)")
      ->check(CLI::IsMember({"accept", "decline"}));
  sub->add_flag("--json", options->json, "Print JSON instead of lines");
  AddAudioOutOptions(sub, options->audio);
  set.entries.push_back({sub, [options] { return RunSimCommand(*options); }});
}

}  // namespace zv::app
