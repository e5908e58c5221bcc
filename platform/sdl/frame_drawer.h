// FrameDrawer: draws everything the current engine's scene holds onto one SDL renderer —
// the galaxy's sky, the world's renderers, particles and trails through the main camera, the
// UI canvases over them and, when a caption source is set, a thin caption line on top.
//
// Order: the sky (while a sponsor clip plays: the clip world's sky and world instead of the
// game's, clip_drawer.h); then every visible mesh renderer, sprite renderer, trail and particle
// system by sorting order (ties in scene order); then the UI draw list; then the caption.
//
// Contracts:
// - Draw reads the scene and changes nothing in it (call it in FramePhase::Draw, or between
//   frames). It draws into the renderer's current viewport, which must be width x height
//   pixels: the engine's Screen size.
// - Textures are made on first use and kept (see texture_store.h); the drawer must be destroyed
//   before its renderer.
// - Main thread only. No SDL type appears here, so the app and tests include it cheaply.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

struct SDL_Renderer;

namespace zv {

class FrameDrawer {
 public:
  // Returns the caption text (e.g. "Level 12  Fuel 750/1000  Play"); empty draws none.
  using CaptionSource = std::function<std::string()>;

  struct Stats {
    int meshes = 0;     // mesh and sprite renderers drawn
    int particles = 0;  // particles drawn
    int trails = 0;
    int uiItems = 0;      // images and texts drawn
    size_t textures = 0;  // textures cached
  };

  explicit FrameDrawer(SDL_Renderer* renderer);
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  void SetCaptionSource(CaptionSource source);
  // Draws the current engine's scene into a width x height viewport.
  void Draw(int width, int height);
  const Stats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The engine extension that draws each frame at FramePhase::Draw with the drawer it is given
// (none: nothing is drawn). The size is the engine's Screen size at that moment.
class DrawPhase : public EngineExtension {
 public:
  void SetDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
  void OnPhase(FramePhase phase) override;
  long framesDrawn() const { return frames_; }

 private:
  FrameDrawer* drawer_ = nullptr;
  long frames_ = 0;
};

}  // namespace zv
