/*
 * Turns one command line into a PNG of a level after a simulated stretch of play. Registration
 * binds the flags to a shared options object, which RunRender reads later, when the queued entry
 * is called. The run keeps a strict order: check the arguments, point storage at a scratch folder,
 * seed, size the screen, build the scene, start the level, let the bot play, draw once. Results
 * are copied out of the engine's block, so the PNG and the JSON line are written after the engine
 * is gone.
 */
#include "app/render_command.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/audio_out_options.h"
#include "app/cli_values.h"
#include "app/command_errors.h"
#include "app/game_report.h"
#include "app/scratch_folder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/ui_access.h"
#include "game/bot/bot.h"
#include "game/core/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/debug/level_overlay.h"
#include "game/level/play_level_manager.h"
#include "game/scene/game_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/offscreen.h"
#include "sim/level_start.h"

namespace zv::app {
namespace {

constexpr std::uint64_t kMaxFrames = 60 * 60 * 60;  // an hour of play
// Fixed step of every headless frame, however long it takes to compute; kMaxFrames of them make
// 216000 / 60 = 3600 seconds.
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct RenderOptions {
  std::int32_t level = 1;
  std::uint64_t seed = 1;
  long frames = 0;
  std::string size = "540x960";
  std::string output;
  std::string overlays;  // empty: none
  bool json = false;
  bool verbose = false;
  // Shared so that the audio flags bound at registration and the run refer to one object, even if
  // RenderOptions is copied.
  std::shared_ptr<MixRecordingOptions> audio = std::make_shared<MixRecordingOptions>();
};

int RunRender(const RenderOptions& o) {
  const PixelSize size = ParseSize(o.size).value_or(PixelSize{540, 960});
  OverlaySet overlays;
  if (!o.overlays.empty()) {
    std::string why;
    const std::optional<OverlaySet> parsed = ParseOverlayList(o.overlays, &why);
    if (!parsed) return UsageError("render", "--overlays: " + why);
    overlays = *parsed;
  }
  if (!o.audio->path.empty()) {
    if (const std::string problem = MixRecorder::Check(*o.audio); !problem.empty()) {
      return UsageError("render", "--audio-out: " + problem);
    }
  }
  Log::SetEchoInfo(o.verbose);
  // A render never reads or writes the player's own progress.
  const ScratchFolder scratch("zorvane-render-");
  if (scratch.path().empty()) return RunFailure("render", "cannot make a temporary save folder");
  int settle = 0;
  RgbaImage picture;
  GameReport report;
  double drawMs = 0.0;
  {
    Engine engine;
    StorageService::Get().SetFolder(scratch.path());
    // Seeded before the scene is built, so random draws made while building already follow --seed.
    Random::InitState(o.seed);
    Screen::SetSize(size.width, size.height);  // the camera and canvases lay out for the picture
    GameScene scene = BuildGameScene(engine);
    HeadlessBackend backend(engine, kFrameSeconds);
    std::string audioError;
    // Recording starts ahead of the first frame, so the sound also covers start-up and settling,
    // not just the bot's play.
    if (!StartAudioOut(*o.audio, &audioError)) {
      Log::SetFolder({});
      return RunFailure("render", audioError);
    }
    backend.RunFrame();  // creation and first starts: the records are loaded
    Bot bot;
    // A negative result means the level did not start; otherwise it is reported as settleFrames,
    // apart from the --frames count.
    settle = StartLevelAsPlayer(scene, backend, bot, o.level);
    if (settle < 0) {
      if (!o.audio->path.empty()) MixRecorder::Get().Cancel();
      Log::SetFolder({});
      return RunFailure("render", "level " + std::to_string(o.level) + " did not start");
    }
    // With 0 frames the loop is skipped and the picture shows the level as it settled. With 90 the
    // bot plays 90 / 60 = 1.5 seconds, deciding before each frame so that the frame can act on it.
    for (long f = 0; f < o.frames; ++f) {
      bot.Think();
      backend.RunFrame();
    }
    // Read while the scene still exists and with no frame run in between, so the reported state is
    // the one drawn.
    report = ReadGameReport();
    // The sound of everything played up to the picture.
    if (!FinishAudioOut(*o.audio, "render", &audioError)) {
      Log::SetFolder({});
      return RunFailure("render", "cannot write the sound: " + audioError);
    }
    OffscreenRenderer renderer(size.width, size.height);
    if (!renderer.ok()) {
      Log::SetFolder({});
      return RunFailure("render", renderer.error());
    }
    // The time spans building the overlay as well as drawing, but not setting up the renderer or
    // writing the PNG.
    const auto t0 = std::chrono::steady_clock::now();
    picture = overlays.Empty()
                  ? renderer.DrawFrame()
                  : renderer.DrawFrameWithOverlay(BuildLevelOverlay(
                        SceneOverlaySource(bot, overlays.Has(OverlayLayer::Forecast)), overlays));
    drawMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  Log::SetFolder({});  // the scratch folder goes away; later lines go to stderr only

  std::string error;
  // Written before the JSON is printed, so a failed write leaves standard output without a line
  // describing the picture.
  if (!WritePng(picture, o.output, &error)) return RunFailure("render", error);
  if (o.json) {
    nlohmann::json j;
    j["file"] = o.output;
    j["size"] = {size.width, size.height};
    j["level"] = o.level;
    j["seed"] = o.seed;
    j["frames"] = o.frames;
    j["settleFrames"] = settle;
    j["overlays"] = OverlaySetText(overlays);
    j["drawMs"] = drawMs;
    if (!o.audio->path.empty()) j["audio"] = o.audio->path.string();
    j["state"] = nlohmann::json::parse(GameReportJson(report));
    std::printf("%s\n", j.dump().c_str());
  }
  return 0;
}

}  // namespace

// Parsing writes into *o after this function has returned; the pointer copied into the queued
// lambda keeps the options alive until the run.
void RegisterRenderCommand(CLI::App& app, CommandSet& set) {
  auto o = std::make_shared<RenderOptions>();
  CLI::App* sub = app.add_subcommand(
      "render", "Draw a frame of a level offscreen into a PNG file (no display needed).");
  WholeNumber(sub->add_option("--level", o->level, "Level to start (0 is the tutorial)"), 0,
              kMaxLevel)
      ->required();
  WholeNumber(sub->add_option("--seed", o->seed, "Random seed (default 1)"), 0, kMaxSeed);
  WholeNumber(
      sub->add_option("--frames", o->frames, "Frames the bot plays before the picture (default 0)"),
      0, kMaxFrames);
  sub->add_option("--size", o->size, "Picture size in pixels (default 540x960)")
      ->check(SizeValidator())
      ->type_name("WxH");
  sub->add_option("-o,--output", o->output, "PNG file to write (a link or device there is refused)")
      ->required()
      ->type_name("FILE")
      ->check(OutputFileValidator());
  AddOverlayOption(sub, o->overlays,
                   "Draw the designers' overlays: a comma list of triggers, orbits, zones, "
                   "forecast, deadzone, or all");
  sub->add_flag("--json", o->json, "Print a line of JSON about the picture and the game's state");
  sub->add_flag("--verbose", o->verbose, "Also print the game's diagnostic lines");
  AddAudioOutOptions(sub, o->audio);
  set.entries.push_back({sub, [o] { return RunRender(*o); }});
}

}  // namespace zv::app
