// ColorBlindLook: the level's colour-blind-safe looks, switched by the setting. While on, the
// hazards (the ordinary planets' bodies, meteors, lightning) take warm colours and a jagged,
// broken outline with a warning chevron; the helpers (the power-up planet, diamonds, energy, bouncy
// planets, portals) take cool colours and a smooth double ring (platform/sdl/cue_art.cpp draws
// the two outlines). Shape and colour tell the two groups apart each on their own.
//
// It recolours the shared materials of the level templates (level_templates.h), which every copy
// in the level draws with, so switching applies at once to what is on screen and to what the
// generator places later. Looks only: no collider, tag, tween or random draw changes.
//
// A component that is not a manager, with the Singleton accessor (instance()) so the settings
// screen reaches it; built by the game scene. Without materials (an empty one made on demand)
// SetOn only records the state.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/singleton.h"

namespace zv {

class Material;
struct LevelLookParts;
struct ColorBlindPalette;

class ColorBlindLook : public Singleton<ColorBlindLook> {
  ZV_COMPONENT(ColorBlindLook)
 public:
  // One recoloured material: its colour normally and while the mode is on.
  struct Swatch {
    std::shared_ptr<Material> material;
    glm::vec4 normal{1.0f};
    glm::vec4 safe{1.0f};
  };

  ColorBlindLook() = default;
  ColorBlindLook(const ColorBlindLook&) = default;

  // Takes the materials of `parts` with their colours now as the normal look and `palette`'s
  // as the safe one (the outlines: hidden normally, shown in their tint).
  void Configure(const LevelLookParts& parts, const ColorBlindPalette& palette);

  void SetOn(bool on);
  bool on() const { return on_; }
  const std::vector<Swatch>& swatches() const { return swatches_; }

 private:
  std::vector<Swatch> swatches_;
  bool on_ = false;
};

}  // namespace zv
