#include "app/play_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/cli_values.h"
#include "app/command_errors.h"
#include "app/game_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_cache.h"
#include "engine/services/clock.h"
#include "engine/services/device_info.h"
#include "engine/services/haptics.h"
#include "engine/services/localization.h"
#include "engine/services/share.h"
#include "engine/services/url_opener.h"
#include "engine/storage/file_util.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/storage_service.h"
#include "game/bot/bot.h"
#include "game/core/game_manager.h"
#include "game/core/platform_bridge.h"
#include "game/level/level_code.h"
#include "game/scene/game_scene.h"
#include "game/ui/game_ui.h"
#include "platform/sdl/device_names.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/screen_share.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/sdl/sdl_window.h"

namespace zv::app {
namespace {

// The state file is rewritten this often (frames), and at exit.
constexpr long kStateEveryFrames = 6;
// --frames at the most: over a year of play at 60 frames a second.
constexpr std::uint64_t kMaxFrames = 2147483647;

struct PlayOptions {
  bool fullscreen = false;
  std::string lang;
  std::string saveDir;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string code;
  std::string date;
  bool software = false;
  bool autoplay = false;
  std::string size = "540x960";
  long frames = 0;
  std::string stateFile;
  std::string screenshot;
  bool caption = false;
  bool verbose = false;
};

// Written beside the target and renamed over it, so a reader never sees half a file.
bool WriteStateFile(const std::filesystem::path& file, const std::string& text) {
  return storage::WriteFileAtomically(file, text + "\n");
}

int RunPlay(const PlayOptions& o) {
  const std::filesystem::path folder =
      o.saveDir.empty() ? DefaultSaveFolder() : std::filesystem::path(o.saveDir);
  std::string error;
  if (!o.screenshot.empty() && o.frames <= 0) {
    return UsageError("play", "--screenshot needs --frames N (the frame to save)");
  }
  // Bad input is refused before anything is written, the save folder included.
  std::optional<LevelCodeValue> coded;
  if (!o.code.empty()) {
    const LevelCodeResult decoded = DecodeLevelCode(o.code);
    if (!decoded.value) return UsageError("play", "--code: " + decoded.error);
    coded = decoded.value;
  }
  Log::SetEchoInfo(o.verbose);
  if (!EnsureSaveFolder(folder, &error)) return RunFailure("play", error);
  const PixelSize size = ParseSize(o.size).value_or(PixelSize{540, 960});

  Engine engine;
  if (const auto date = ParseIsoDate(o.date)) Clock::Get().SetFixedDay(DaysFromCivil(*date));
  StorageService::Get().SetFolder(folder);
  if (!o.lang.empty()) {
    const std::string code = LanguageOfLocale(o.lang);
    const auto available = Localization::Get().AvailableLanguages();
    if (code.empty() || std::find(available.begin(), available.end(), code) == available.end()) {
      std::string list;
      for (const auto& a : available) list += (list.empty() ? "" : ", ") + a;
      return UsageError("play",
                        "--lang: unknown language '" + o.lang + "' (available: " + list + ")");
    }
    Localization::Get().SetCommandLineLanguage(code);
  }
  // A played game is meant to differ from run to run unless a seed is asked for.
  Random::InitState(o.seedGiven ? o.seed
                                : (static_cast<std::uint64_t>(std::random_device{}()) << 32 |
                                   std::random_device{}()));

  GameScene scene = BuildGameScene(engine);

  WindowOptions wo;
  wo.width = size.width;
  wo.height = size.height;
  wo.fullscreen = o.fullscreen;
  wo.software = o.software;
  wo.maxFrames = o.frames;
  if (o.caption) wo.caption = [] { return DebugCaption(ReadGameReport()); };
  // Space, Enter and a gamepad's A press the touch area when it is there.
  wo.pressPoint = PlayAreaPressPoint;
  SdlWindow window(engine, wo);
  if (!window.Open(&error)) return RunFailure("play", error);

  // The game's screen capture (for sharing) reads the drawn frame before it is shown. The
  // picture also goes into the sprite cache under its name, where the end-of-run board's share
  // image looks it up.
  ScreenCapture::Get().SetGrabber([&window]() -> TextureRef {
    TextureRef shot = window.CaptureScreen();
    if (shot) SpriteCache::Current().Insert(shot->name, shot);
    return shot;
  });
  // Sharing saves into the player's pictures folder (asked for at each share, so a folder set
  // up meanwhile is used), else into the save folder; the message goes to the clipboard.
  ShareService::Get().SetSharer(FolderSharer([folder] { return PicturesFolder(folder); }));
  InstallSdlClipboard();
  UrlOpener::Get().SetOpener(SdlUrlOpener());
  DeviceInfo::Get().SetNames(ReadDeviceNames());
  Haptics::Get().SetOutput([&window](HapticImpact kind) {
    switch (kind) {
      case HapticImpact::Light:
        window.Rumble(0.25f, 60);
        break;
      case HapticImpact::Medium:
        window.Rumble(0.5f, 100);
        break;
      case HapticImpact::Heavy:
        window.Rumble(1.0f, 180);
        break;
    }
  });

  std::unique_ptr<Bot> bot;
  if (o.autoplay) bot = std::make_unique<Bot>();
  // A code's level starts once the scene has had its first frame (the menu is in by then), as
  // if its code had been typed on the menu's code entry.
  long framesBefore = 0;
  window.SetBeforeFrame([&bot, &coded, &framesBefore] {
    if (coded && ++framesBefore > 1) {
      if (GameManager* game = GameManager::instance()) game->StartCodedLevel(*coded, {});
      coded.reset();
    }
    if (bot) bot->Think();
  });
  const std::filesystem::path stateFile = o.stateFile;
  const auto toWindow = [&window](glm::vec2 s) { return window.ScreenToWindow(s); };
  bool stateWarned = false;
  const auto writeState = [&] {
    if (stateFile.empty()) return;
    GameReport report = ReadGameReport();
    const SdlWindow::WindowFacts f = window.facts();
    report.window =
        GameReport::Window{f.width,        f.height,        f.drawableWidth, f.drawableHeight,
                           f.displayWidth, f.displayHeight, f.fullscreen};
    if (!WriteStateFile(stateFile, GameReportJson(report, toWindow)) && !stateWarned) {
      Log::Warning("play: cannot write the state file " + stateFile.string());
      stateWarned = true;
    }
  };
  bool shotWritten = false;
  window.SetAfterFrame([&] {
    if (!stateFile.empty() && window.framesDrawn() % kStateEveryFrames == 1) writeState();
    // The last frame of a --frames run, read before it is shown.
    if (!o.screenshot.empty() && window.framesDrawn() == o.frames) {
      std::string why;
      const TextureRef shot = window.CaptureScreen();
      RgbaImage img;
      if (shot) {
        img.width = shot->width;
        img.height = shot->height;
        img.pixels = shot->pixels;
      }
      shotWritten = shot && WritePng(img, o.screenshot, &why);
      if (!shotWritten) CommandMessage("play", "cannot save the screenshot: " + why);
    }
  });
  const int status = window.Run();
  writeState();
  if (!o.screenshot.empty() && !shotWritten) return 1;
  Log::Info("play: closed after " + std::to_string(window.framesDrawn()) + " frames");
  return status;
}

void AddPlayOptions(CLI::App* sub, const std::shared_ptr<PlayOptions>& o) {
  sub->add_flag("--fullscreen", o->fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
  sub->add_option("--lang", o->lang, "Language code of the texts (en, de; default: the system's)")
      ->type_name("CODE");
  sub->add_option("--save-dir", o->saveDir,
                  "Folder of the saved progress (default: ~/.local/share/zorvane)")
      ->type_name("DIR")
      ->check(SaveFolderValidator());
  WholeNumber(sub->add_option("--seed", o->seed, "Random seed, for a repeatable game"), 0, kMaxSeed)
      ->each([o](const std::string&) { o->seedGiven = true; });
  sub->add_option("--code", o->code,
                  "Play the level of this level code at once (\"K7QM-3XWP-RT9\"; case, spaces, "
                  "dashes free)")
      ->type_name("CODE");
  sub->add_option("--date", o->date,
                  "The day the game takes for today, for the daily level (default: the system's)")
      ->type_name("YYYY-MM-DD")
      ->check(DateValidator());
  sub->add_flag("--software", o->software, "Draw with the software renderer instead of the GPU");
  sub->add_flag("--autoplay", o->autoplay, "Let the bot play");
  sub->add_option("--size", o->size, "Window size in pixels (default 540x960)")
      ->check(SizeValidator())
      ->type_name("WxH");
  WholeNumber(sub->add_option("--frames", o->frames,
                              "Quit after this many drawn frames (0: run until closed)"),
              0, kMaxFrames);
  sub->add_option("--state-file", o->stateFile, "Keep the game's state in FILE as JSON")
      ->type_name("FILE")
      ->check(OutputFileValidator());
  sub->add_flag("--caption", o->caption, "Draw a caption line with the level, fuel and stage");
  sub->add_option("--screenshot", o->screenshot, "With --frames N: save frame N as a PNG file")
      ->type_name("FILE")
      ->check(OutputFileValidator());
  sub->add_flag("--verbose", o->verbose,
                "Also print the game's diagnostic lines (always kept in zorvane.log)");
}

}  // namespace

void RegisterPlayCommand(CLI::App& app, CommandSet& set) {
  auto options = std::make_shared<PlayOptions>();
  CLI::App* sub = app.add_subcommand("play", "Open the game window (the same as no sub-command).");
  AddPlayOptions(sub, options);
  set.entries.push_back({sub, [options] { return RunPlay(*options); }});
}

int RunDefaultPlay() {
  return RunPlay(PlayOptions{});
}

}  // namespace zv::app
