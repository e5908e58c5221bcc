/*
 * Turns key actions into flags or rebuilds, and runs one world (engine, scene, backend and bot,
 * built together) frame by frame. Start, a level or seed change and an accepted data edit all go
 * through Rebuild, which tears the old world down before making the next. The other actions mostly
 * set state that Tick, TakeShot or the caller picks up later. Until a world exists, Tick runs
 * nothing and Overlay is empty.
 */
#include "sim/level_viewer.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/file_watcher.h"
#include "engine/storage/resources.h"
#include "engine/storage/storage_service.h"
#include "game/bot/bot.h"
#include "game/debug/scene_data_reload.h"
#include "game/scene/game_scene.h"
#include "game/ui/game_ui.h"
#include "platform/headless/headless_backend.h"
#include "sim/level_start.h"

namespace zv {

namespace {

// The folder name the scene reads its data files under (resources "data/...").
constexpr const char* kDataTop = "data";

struct KeyRow {
  std::string_view key;
  ViewAction action;
};

// Handle turns a toggle action into its layer by subtraction, so the toggles must stay contiguous.
// Five layers give a difference of 4. This checks the number; the order has to be kept by hand.
static_assert(static_cast<int>(ViewAction::ToggleDeadZone) -
                      static_cast<int>(ViewAction::ToggleTriggers) ==
                  kOverlayLayerCount - 1,
              "a toggle action for every overlay layer, in the layers' order");

// A new key needs a row here and, for a new action, a case in Handle.
constexpr KeyRow kKeys[] = {
    {"Space", ViewAction::RunPause},
    {".", ViewAction::Step},
    {"M", ViewAction::SlowMotion},
    {"N", ViewAction::NextLevel},
    {"P", ViewAction::PreviousLevel},
    {"R", ViewAction::NewSeed},
    {"B", ViewAction::Bot},
    {"K", ViewAction::Shot},
    {"H", ViewAction::Legend},
    {"1", ViewAction::ToggleTriggers},
    {"2", ViewAction::ToggleOrbits},
    {"3", ViewAction::ToggleZones},
    {"4", ViewAction::ToggleForecast},
    {"5", ViewAction::ToggleDeadZone},
    {"0", ViewAction::AllOverlays},
    {"Return", ViewAction::Launch},
    {"Escape", ViewAction::Quit},
};

}  // namespace

// Compares the whole name, case included, so "m" finds nothing.
ViewAction ActionOfKey(std::string_view keyName) {
  for (const KeyRow& row : kKeys) {
    if (row.key == keyName) return row.action;
  }
  return ViewAction::None;
}

// One build of the game: its engine (current while it lives), scene, backend and the bot that
// watches (or plays) the level for the forecast.
struct LevelViewer::World {
  std::filesystem::path saveFolder;
  // The order of these members matters: backend is built from engine, and destruction runs
  // backwards, so bot, backend and scene go before the engine does.
  Engine engine;
  GameScene scene;
  HeadlessBackend backend{engine, LevelViewer::kFrameSeconds};
  Bot bot;

  explicit World(std::filesystem::path folder) : saveFolder(std::move(folder)) {
    // Set before the scene is built, so this build's records come from its own folder.
    StorageService::Get().SetFolder(saveFolder);
    scene = BuildGameScene(engine);
  }
  ~World() { Log::SetFolder({}); }  // its save folder goes away next
};

// options_ is declared first, so the other members read it after the move. The level is clamped: 0
// becomes 1, and 200000 becomes 100000.
LevelViewer::LevelViewer(LevelViewerOptions options)
    : options_(std::move(options)),
      level_(std::clamp(options_.level, kFirstLevel, kLastLevel)),
      seed_(options_.seed),
      overlays_(options_.overlays) {}

LevelViewer::~LevelViewer() {
  // The path is copied because it dies with the world, and the world must be gone before its
  // folder is removed.
  const std::filesystem::path save = world_ ? world_->saveFolder : std::filesystem::path();
  world_.reset();
  std::error_code ec;
  if (!save.empty()) std::filesystem::remove_all(save, ec);
  // reload_ is set only where Start also mounts its copy, so without a data folder the mount is
  // left alone.
  if (reload_) Resources::Shared().MountFolder(kDataTop, {});
}

bool LevelViewer::Start() {
  if (!options_.dataFolder.empty()) {
    reload_ = std::make_unique<SceneDataReload>(options_.dataFolder, options_.workFolder / "data");
    // The copies must be taken and mounted before Rebuild, since the new scene reads its data
    // through the mount.
    reload_->TakeAll();
    Resources::Shared().MountFolder(kDataTop, reload_->copy());
    // Watches the designer's own folder, not the copy the scene reads.
    watcher_ = std::make_unique<FileWatcher>(options_.dataFolder, FolderFileTimes(".json"));
  }
  return Rebuild();
}

// Builds the current level and seed from nothing. On failure the new world stays in place, with
// the reason in error_.
bool LevelViewer::Rebuild() {
  const std::filesystem::path old = world_ ? world_->saveFolder : std::filesystem::path();
  // The old world goes first, so two engines never exist at once and the old store is closed
  // before its folder is deleted.
  world_.reset();
  std::error_code ec;
  if (!old.empty()) std::filesystem::remove_all(old, ec);
  // The number also names the save folder (save-1, save-2 and so on), so each build of this viewer
  // starts in a folder of its own.
  generation_ += 1;
  frames_ = 0;
  gameSeconds_ = 0.0;
  error_.clear();

  const std::filesystem::path save = options_.workFolder / ("save-" + std::to_string(generation_));
  std::filesystem::create_directories(save, ec);
  // Seeded before the world exists, so random draws made while building and starting repeat with
  // the seed too.
  Random::InitState(seed_);
  Screen::SetSize(options_.width, options_.height);
  world_ = std::make_unique<World>(save);
  world_->backend.RunFrame();  // creation and first starts: the records are loaded
  // The level as a player first sees it, whatever bot presses started it.
  Bot starter;
  // These frames run on the backend directly, not through RunFrame, so frames_ and gameSeconds_
  // still stand at zero when the level begins.
  if (StartLevelAsPlayer(world_->scene, world_->backend, starter, level_) < 0) {
    error_ = "level " + std::to_string(level_) + " did not start";
    return false;
  }
  return true;
}

// Needs a world; Tick checks for one. The bot acts before the frame, so what it does counts in
// that same frame.
void LevelViewer::RunFrame(float seconds) {
  World& w = *world_;
  // Set for each frame, because the pace may have changed since the last one.
  w.backend.SetFrameSeconds(seconds);
  if (botPlays_) {
    w.bot.Think();
  } else {
    w.bot.Watch();
  }
  w.backend.RunFrame();
  frames_ += 1;
  gameSeconds_ += seconds;
}

void LevelViewer::Tick() {
  if (!world_) return;
  if (running_) {
    RunFrame(slow_ ? kFrameSeconds * kSlowFactor : kFrameSeconds);
  } else if (stepPending_) {
    RunFrame(kFrameSeconds);
  }
  // Cleared even when running, so a step followed by Space before the next tick does not linger
  // until a later pause.
  stepPending_ = false;
}

// Level and seed changes rebuild at once, inside this call. Their result is not returned: a failed
// start shows up through messages().
void LevelViewer::Handle(ViewAction action) {
  switch (action) {
    case ViewAction::None:
      break;
    case ViewAction::RunPause:
      running_ = !running_;
      break;
    case ViewAction::Step:
      // A step while running also pauses, so the next tick runs one frame and then the view stands
      // still.
      running_ = false;
      stepPending_ = true;
      break;
    case ViewAction::SlowMotion:
      slow_ = !slow_;
      break;
    case ViewAction::NextLevel:
      // At either end of the range the key does nothing, not even a rebuild.
      if (level_ < kLastLevel) {
        level_ += 1;
        Rebuild();
      }
      break;
    case ViewAction::PreviousLevel:
      if (level_ > kFirstLevel) {
        level_ -= 1;
        Rebuild();
      }
      break;
    case ViewAction::NewSeed:
      seed_ += 1;  // the next number, so a designer can always come back to a seed
      Rebuild();
      break;
    case ViewAction::Launch:
      // A press of the play area, as a player's tap: it reaches the game with the next frame
      // that runs.
      if (const std::optional<glm::vec2> at = PlayAreaPressPoint(); at && world_) {
        world_->backend.Tap(*at);
      }
      break;
    case ViewAction::Bot:
      botPlays_ = !botPlays_;
      break;
    case ViewAction::Shot:
      // A flag, not a count: several presses before TakeShot give one shot.
      shot_ = true;
      break;
    case ViewAction::Legend:
      legend_ = !legend_;
      break;
    case ViewAction::ToggleTriggers:
    case ViewAction::ToggleOrbits:
    case ViewAction::ToggleZones:
    case ViewAction::ToggleForecast:
    case ViewAction::ToggleDeadZone:
      // ToggleZones lies 2 after ToggleTriggers, so it flips the layer of value 2.
      overlays_.Toggle(static_cast<OverlayLayer>(static_cast<int>(action) -
                                                 static_cast<int>(ViewAction::ToggleTriggers)));
      break;
    case ViewAction::AllOverlays:
      // A partly filled set becomes full first; only a full one is emptied.
      overlays_ = overlays_ == OverlaySet::All() ? OverlaySet() : OverlaySet::All();
      break;
    case ViewAction::Quit:
      quit_ = true;
      break;
  }
}

void LevelViewer::Poll(double nowSeconds) {
  // Both are missing when Start was given no data folder.
  if (!watcher_ || !reload_) return;
  const FileWatcher::Changes changes = watcher_->PollEvery(nowSeconds, kPollSeconds);
  if (changes.empty()) return;
  // Level and seed are kept, so the edited data shows on the same level. When Apply returns false,
  // the running scene goes on untouched.
  if (reload_->Apply(changes)) Rebuild();
}

// Built afresh from the world at each call, so it follows the frame just run.
LevelOverlay LevelViewer::Overlay() const {
  if (!world_) return {};
  return BuildLevelOverlay(SceneOverlaySource(world_->bot, overlays_.Has(OverlayLayer::Forecast)),
                           overlays_);
}

std::vector<std::string> LevelViewer::messages() const {
  std::vector<std::string> out = reload_ ? reload_->messages() : std::vector<std::string>{};
  // A failed start comes first, ahead of the data messages.
  if (!error_.empty()) out.insert(out.begin(), error_);
  return out;
}

std::vector<std::string> LevelViewer::LegendLines() const {
  std::vector<std::string> lines;
  if (legend_) {
    char state[160];
    // The size bound cuts an overlong line short instead of writing past the buffer.
    std::snprintf(state, sizeof state, "Level %d  seed %llu  %s%s  frame %ld  %.2f s%s",
                  static_cast<int>(level_), static_cast<unsigned long long>(seed_),
                  running_ ? "running" : "paused", slow_ ? " x0.25" : "", frames_, gameSeconds_,
                  botPlays_ ? "  bot plays" : "");
    lines.push_back(state);
    lines.push_back("Space run/pause  . step  M slow x0.25  N/P level  R new seed");
    lines.push_back("Enter launch  B bot  K shot  H legend  Esc quit");
    const auto mark = [this](OverlayLayer l) { return overlays_.Has(l) ? "[x]" : "[ ]"; };
    lines.push_back(std::string("1") + mark(OverlayLayer::Triggers) + " triggers  2" +
                    mark(OverlayLayer::Orbits) + " orbits  3" + mark(OverlayLayer::Zones) +
                    " zones");
    lines.push_back(std::string("4") + mark(OverlayLayer::Forecast) + " forecast  5" +
                    mark(OverlayLayer::DeadZone) + " dead zone  0 all");
  }
  for (const std::string& m : messages()) lines.push_back("data: " + m);
  return lines;
}

// Level 3, seed 7 at frame 120 gives view-L3-s7-f120.png. While paused the frame number stands
// still, so repeated shots share a name.
std::string LevelViewer::ShotName() const {
  return "view-L" + std::to_string(level_) + "-s" + std::to_string(seed_) + "-f" +
         std::to_string(frames_) + ".png";
}

// Reading the request also clears it, so the caller must act on a true result.
bool LevelViewer::TakeShot() {
  const bool asked = shot_;
  shot_ = false;
  return asked;
}

}  // namespace zv
