// OverlayDrawer: draws the designers' overlay (game/debug/level_overlay.h) and a legend over a
// finished frame on one SDL renderer. World geometry goes through the scene's main camera into
// the engine's screen space, as the world itself is drawn; labels and the legend in DejaVu Sans
// (text_renderer.h; without the font, the lines are drawn and the texts left out).
//
// Colours by layer: triggers cyan, orbits yellow, zones orange, forecast green, the dead zone
// white. Outlines are two pixels wide; labels sit on a dark band so they read over any sky.
// The legend is a block of lines at the upper-left corner; lines starting with "data:" (the
// scene data's problems) are drawn in red.
//
// Contracts: draws into the renderer's current viewport, `width` x `height` pixels (the
// engine's Screen size); changes nothing in the scene. The drawer must be destroyed before its
// renderer. Main thread only. No SDL type appears here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/debug/level_overlay.h"

struct SDL_Renderer;

namespace zv {

class Camera;

class OverlayDrawer {
 public:
  explicit OverlayDrawer(SDL_Renderer* renderer);
  ~OverlayDrawer();
  OverlayDrawer(const OverlayDrawer&) = delete;
  OverlayDrawer& operator=(const OverlayDrawer&) = delete;

  // The overlay through `camera` (nothing without one).
  void Draw(const LevelOverlay& overlay, const Camera* camera, int width, int height);
  void DrawLegend(const std::vector<std::string>& lines, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zv
