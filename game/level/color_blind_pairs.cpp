/*
 * Crosses the palette's six hazard colours with its six helper colours and measures each of the 36
 * pairs three times, once unsimulated and once for each simulated deficiency. Names travel with
 * the colours, so the text table can label its rows, which stay grouped by hazard.
 */
#include "game/level/color_blind_pairs.h"

#include <cstdio>

#include "engine/render/color_vision.h"

namespace zv {

std::vector<PaletteEntry> PaletteHazards(const ColorBlindPalette& p) {
  return {{"planet0", p.planets[0]}, {"planet1", p.planets[1]},  {"planet2", p.planets[2]},
          {"meteor", p.meteor},      {"lightning", p.lightning}, {"hazardMark", p.hazardMark}};
}

std::vector<PaletteEntry> PaletteHelpers(const ColorBlindPalette& p) {
  return {{"powerUp", p.powerUp}, {"diamond", p.diamond}, {"energy", p.energy},
          {"bouncy", p.bouncy},   {"portal", p.portal},   {"helperMark", p.helperMark}};
}

std::vector<PairDifference> PaletteDifferences(const ColorBlindPalette& p) {
  using color::Dichromacy;
  std::vector<PairDifference> out;
  for (const PaletteEntry& hazard : PaletteHazards(p)) {
    for (const PaletteEntry& helper : PaletteHelpers(p)) {
      PairDifference d;
      d.hazard = hazard.name;
      d.helper = helper.name;
      d.normal = color::SeenDifference(Dichromacy::None, hazard.color, helper.color);
      d.protanopia = color::SeenDifference(Dichromacy::Protanopia, hazard.color, helper.color);
      d.deuteranopia = color::SeenDifference(Dichromacy::Deuteranopia, hazard.color, helper.color);
      out.push_back(d);
    }
  }
  return out;
}

std::string DifferenceTable(const std::vector<PairDifference>& pairs) {
  std::string out = "hazard       helper       normal  protanopia  deuteranopia\n";
  // Larger than a real colour difference, so the first pair replaces it; with no pairs the table
  // is the heading alone.
  float least = 1e9f;
  char line[128];
  for (const PairDifference& d : pairs) {
    // Widths match the heading: 58 characters and a newline while names stay within 12.
    std::snprintf(line, sizeof line, "%-12s %-12s %6.1f  %10.1f  %12.1f\n", d.hazard.c_str(),
                  d.helper.c_str(), d.normal, d.protanopia, d.deuteranopia);
    out += line;
    // Normal vision does not count here: differences of 40, 12 and 9 offer 9.
    if (d.seenMin() < least) least = d.seenMin();
  }
  if (!pairs.empty()) {
    std::snprintf(line, sizeof line, "smallest simulated difference: %.1f\n", least);
    out += line;
  }
  return out;
}

}  // namespace zv
