// The hazard-helper pairs of the colour-blind palette and how far apart each pair stays for a
// player with protanopia or deuteranopia (CIEDE2000 after the Machado 2009 simulation,
// engine/render/color_vision.h). The test of the shipped palette and the colour check tool
// (tools/colorcheck) read the same table.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/services/access_scene_data.h"

namespace zv {

struct PaletteEntry {
  std::string name;  // "planet0", "meteor", "hazardMark", ...
  glm::vec3 color{0.0f};
};

// The hazards' colours (the three planets, meteor, lightning, the hazard outline) and the
// helpers' (power-up, diamond, energy, bouncy planet, portal, the helper outline).
std::vector<PaletteEntry> PaletteHazards(const ColorBlindPalette& p);
std::vector<PaletteEntry> PaletteHelpers(const ColorBlindPalette& p);

struct PairDifference {
  std::string hazard, helper;
  float normal = 0.0f, protanopia = 0.0f, deuteranopia = 0.0f;
  float seenMin() const { return protanopia < deuteranopia ? protanopia : deuteranopia; }
};

// Every hazard against every helper.
std::vector<PairDifference> PaletteDifferences(const ColorBlindPalette& p);

// The table as text: one line a pair, then the smallest simulated difference.
std::string DifferenceTable(const std::vector<PairDifference>& pairs);

}  // namespace zv
