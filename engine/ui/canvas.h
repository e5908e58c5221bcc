// Canvas: the root of a UI tree. Elements are GameObjects under the canvas's object, each with a
// UIRect (ui_rect.h); sibling order is draw order (later siblings and deeper children on top),
// and an element is shown and pressable exactly while its object is active in the hierarchy.
//
// Scaling: the canvas lays out in canvas pixels against a reference resolution (540 x 960, the
// portrait phone screen) and scales to the real screen (Screen::width/height):
// - Expand (default): scale = min(screen w / ref w, screen h / ref h), so the whole reference
//   area always fits and the canvas grows along the longer axis (taller phones get a taller
//   canvas, never a cropped one);
// - MatchWidthOrHeight: a logarithmic blend between matching the width (0) and the height (1);
// - ConstantPixelSize: one canvas pixel per screen pixel.
// The canvas object's Transform is placed so that canvas pixels map to screen pixels (centred on
// the screen, scaled by scaleFactor, unrotated), hence world positions of elements are screen
// pixels. A canvas root should be a root object; the canvas owns its own Transform and UIRect.
//
// Refresh() places the canvas for the current screen, keeps every element's anchored position
// when the screen size changed since the last refresh, and applies the grid layouts under it.
// The UI event system calls it at the start of every frame's input handling and after the
// frame's late update; code that reads positions right after building UI may call it itself.
//
// Several canvases may be active; a higher sortingOrder draws on top and gets the pointer first
// (ties: the canvas enabled later is on top). A disabled canvas is neither drawn nor routed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"

namespace zv {

class GridLayoutGroup;

class Scene;

enum class CanvasScaleMode { Expand, MatchWidthOrHeight, ConstantPixelSize };

class Canvas : public Behaviour {
  ZV_COMPONENT(Canvas)
 public:
  Canvas() = default;
  Canvas(const Canvas& o)
      : Behaviour(o),
        referenceResolution(o.referenceResolution),
        scaleMode(o.scaleMode),
        matchWidthOrHeight(o.matchWidthOrHeight),
        sortingOrder(o.sortingOrder),
        textScale(o.textScale) {}

  glm::vec2 referenceResolution{540.0f, 960.0f};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  float matchWidthOrHeight = 0.0f;  // 0 = width .. 1 = height
  int sortingOrder = 0;
  // The player's text size: every Text under this canvas is drawn at its fontSize times this
  // (1 normally; the large-text setting raises it), then shrunk to its box as ever, so a text
  // grows only where its box leaves room.
  float textScale = 1.0f;

  // Screen pixels per canvas pixel for the current screen.
  float scaleFactor() const;
  // The canvas's size in canvas pixels for the current screen.
  glm::vec2 size() const;
  // The canvas's own rectangle (created on the first refresh if missing).
  UIRect* rect() const;

  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // A root object named `name` carrying a UIRect and a Canvas, already placed for the screen.
  static Canvas* Create(Scene& scene, std::string name);

 private:
  glm::vec2 appliedSize_{0.0f};  // canvas size at the last refresh; 0 before the first
  // The grids of the canvas's tree, parents first, active or not; valid while the scene's
  // hierarchy version is gridsVersion_ (0: never gathered). Not copied with the component.
  std::vector<GridLayoutGroup*> grids_;
  uint64_t gridsVersion_ = 0;
};

}  // namespace zv
