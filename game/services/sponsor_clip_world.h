// SponsorClipWorld: the private game world a sponsor clip shows. It is a second Engine holding
// the whole game scene, flying a level of the player's current galaxy under the bot (which
// declines every revive offer and starts again after a loss, so the clip never stops), with:
// - its own save folder, a scratch folder removed with the world: nothing it saves reaches the
//   player's saves, and the log stays where the main game put it;
// - its own random stream, seeded from the setup, so a clip is the same every time it is shown
//   for the same level and the main game's draws are not touched;
// - its own copy of the game's process-wide values (the game stage, the camera zoom
//   controller, the spectrum), swapped in by Scope for each of its frames and drawings.
//
// Lifetime: built by the sponsor clip screen when a video starts and destroyed when it ends;
// the engine that was current when it was built is current again on return from every call.
// Main thread only. Headless, its frames run exactly as drawn ones: nothing here draws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "game/core/utility.h"
#include "game/player/player_data.h"

namespace zv {

class Bot;
class cameraZoomController;
struct GameScene;

class SponsorClipWorld {
 public:
  struct Setup {
    PlayerData record;              // the player's record: its galaxy and ship are shown
    std::int32_t level = 0;         // the level flown (the tutorial level 0 flies level 1)
    std::uint64_t seed = 1;         // the world's random stream
    int width = 540, height = 960;  // pixels of the view the world is shown in
    std::string language = "en";    // the game's language: the clip's galaxy titles use it
  };

  // One frame of the world, seconds (its fixed step: one physics step per frame).
  static constexpr float kFrameSeconds = 0.02f;

  explicit SponsorClipWorld(const Setup& setup);
  ~SponsorClipWorld();
  SponsorClipWorld(const SponsorClipWorld&) = delete;
  SponsorClipWorld& operator=(const SponsorClipWorld&) = delete;

  // Runs `frames` frames of kFrameSeconds, the bot thinking before each.
  void Step(int frames);

  // The size of the view it is shown in, pixels (its cameras and canvases lay out for it).
  void SetScreenSize(int width, int height);

  Engine& engine() { return *engine_; }
  long framesRun() const { return frames_; }
  // The ship's world position now.
  glm::vec3 ShipPosition();
  // The level the world is flying now.
  std::int32_t CurrentLevel();

  // True while code runs inside a clip world (its frames, its drawing): a clip world shows no
  // clip of its own.
  static bool Inside() { return depth_ > 0; }

  // Makes the world current for its lifetime: its engine, and its own values of the game's
  // process-wide state, put back (and the outer ones restored) when it ends. Nests like
  // Engine::CurrentScope; the world must outlive it.
  class Scope {
   public:
    explicit Scope(SponsorClipWorld& world);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    struct Saved;
    SponsorClipWorld& world_;
    Engine::CurrentScope engine_;
    std::unique_ptr<Saved> outer_;
  };

 private:
  // The process-wide values a world keeps its own copy of.
  struct Globals {
    GameStage gameStage = GameStage::Stop;
    RandomSource random;
    Ref<cameraZoomController> zoom;
    std::vector<float> spectrum;
    float spectrumThreshold = 0.0f;
    static Globals Capture();
    void Apply() const;
  };

  void Build(const Setup& setup);

  static inline int depth_ = 0;
  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<GameScene> scene_;
  std::unique_ptr<Bot> bot_;
  Globals own_;
  long frames_ = 0;
};

}  // namespace zv
