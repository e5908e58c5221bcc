// LevelViewer: the designers' view of a generated level, without its window. It builds the
// game scene headless on a private save folder, starts the level the way a player does, and
// plays it frame by frame at the view's pace; the window (platform/sdl/view_window.h) only
// hands it keys, draws the scene and the overlay, and writes the shots it asks for.
//
// The view opens running. Pace: one displayed frame runs one game frame of 1/60 s while running
// (1/240 s in slow motion, x0.25); while paused, nothing runs but a step runs exactly one 1/60 s
// frame. The same level, seed, keys and data give the same frames.
//
// Keys (names as KeyName gives them; the legend lists them):
//   Space run / pause      .  step one frame     M  slow motion x0.25
//   N / P next / previous level                   R  a new seed (the next number)
//   Enter launch (a press of the play area)       B  the bot plays or stops
//   K  a shot
//   1..5 the overlays: triggers, orbits, zones, forecast, dead zone; 0 all or none
//   H  the legend                                 Esc quit
// A level change, a new seed and a good data edit rebuild the whole scene (a fresh engine), so
// a level looks exactly as `zorvane render` draws it.
//
// Scene data: with a data folder, the scene reads the last good copy of each file
// (scene_data_reload.h), and the folder is polled once a second of real time (Poll). A broken
// edit keeps the scene as it is and puts the reader's messages in messages(); a good one
// rebuilds the level with the new values.
//
// Ownership: the viewer owns its engine and scene; the engine is current while the viewer
// lives (Engine::Current()). Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/debug/level_overlay.h"

namespace zv {

class SceneDataReload;

struct LevelViewerOptions {
  std::int32_t level = 1;
  std::uint64_t seed = 1;
  int width = 540, height = 960;  // the game's screen, pixels
  // A private folder the viewer may fill (save stores of each build, the data copies).
  std::filesystem::path workFolder;
  // The folder of scene-data files to watch; empty: the data the game finds by itself.
  std::filesystem::path dataFolder;
  OverlaySet overlays = OverlaySet::All();
};

enum class ViewAction : std::uint8_t {
  None,
  RunPause,
  Step,
  SlowMotion,
  NextLevel,
  PreviousLevel,
  NewSeed,
  Launch,
  Bot,
  Shot,
  Legend,
  // One a layer, in the order of OverlayLayer.
  ToggleTriggers,
  ToggleOrbits,
  ToggleZones,
  ToggleForecast,
  ToggleDeadZone,
  AllOverlays,
  Quit,
};

// The action of a key by its name ("Space", ".", "N", "1", "Return", "Escape"); None for
// other keys.
ViewAction ActionOfKey(std::string_view keyName);

class LevelViewer {
 public:
  // The lowest and highest level the view goes to (0, the tutorial, is not generated).
  static constexpr std::int32_t kFirstLevel = 1;
  static constexpr std::int32_t kLastLevel = 100000;
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr float kSlowFactor = 0.25f;
  static constexpr double kPollSeconds = 1.0;

  explicit LevelViewer(LevelViewerOptions options);
  ~LevelViewer();
  LevelViewer(const LevelViewer&) = delete;
  LevelViewer& operator=(const LevelViewer&) = delete;

  // Builds the scene and starts the level; false with error() when the level does not start.
  bool Start();
  const std::string& error() const { return error_; }

  // A key's action; a quit sets quitRequested(), a shot shotRequested() (cleared by TakeShot).
  void Handle(ViewAction action);
  // One displayed frame: runs the game frame the pace asks for (none while paused, unless a
  // step is pending).
  void Tick();
  // Polls the data folder when a second of `nowSeconds` (real time) has passed; rebuilds on a
  // good edit.
  void Poll(double nowSeconds);

  // The overlay of the scene as it stands, for the layers that are on.
  LevelOverlay Overlay() const;
  // Lines of the legend: the keys, the level, seed and pace, the layers on, then the data
  // messages; empty lines while the legend is hidden, except the data messages.
  std::vector<std::string> LegendLines() const;
  // The standing problems and notes of the scene data (empty: all good).
  std::vector<std::string> messages() const;

  // A name for the next shot: "view-L<level>-s<seed>-f<frame>.png".
  std::string ShotName() const;
  bool TakeShot();  // true once per requested shot

  std::int32_t level() const { return level_; }
  std::uint64_t seed() const { return seed_; }
  bool running() const { return running_; }
  bool slowMotion() const { return slow_; }
  bool botPlays() const { return botPlays_; }
  bool legendShown() const { return legend_; }
  OverlaySet overlays() const { return overlays_; }
  bool quitRequested() const { return quit_; }
  // Game frames run since the level started, and game seconds they took.
  long frames() const { return frames_; }
  double gameSeconds() const { return gameSeconds_; }
  // Counts scene builds: the window remakes what it caches from a scene when this changes.
  int generation() const { return generation_; }

 private:
  bool Rebuild();
  void RunFrame(float seconds);

  struct World;
  LevelViewerOptions options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneDataReload> reload_;
  std::unique_ptr<class FileWatcher> watcher_;
  std::int32_t level_;
  std::uint64_t seed_;
  OverlaySet overlays_;
  bool running_ = true;
  bool slow_ = false;
  bool botPlays_ = false;
  bool legend_ = true;
  bool stepPending_ = false;
  bool shot_ = false;
  bool quit_ = false;
  long frames_ = 0;
  double gameSeconds_ = 0.0;
  int generation_ = 0;
  std::string error_;
  std::string rebuildError_;  // why the last rebuild failed (the old level stays)
};

}  // namespace zv
