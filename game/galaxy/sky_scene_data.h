// SkyPalette: the look of one galaxy's sky — the colours and stars of the procedural sky
// material the scene shows for that galaxy — read from assets/data/skies.json (resource
// "data/skies"), one palette per galaxy, in the order of the galaxy table.
//
// Colours are linear RGB(A) in [0, 1]; starDensity is stars per 100 x 100 screen pixels;
// nebulaStrength in [0, 1]; seed lays the stars out, so a galaxy always shows the same stars.
//
// Loading never fails: a missing or unusable file gives the built-in palettes (the values the
// shipped file holds) with one log line; a palette entry that is not an object keeps the
// built-in palette at its position, and a single unusable value keeps that palette's value,
// each named in a log line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

class Material;

struct SkyPalette {
  std::string name = "Sky";
  glm::vec4 top{0.02f, 0.03f, 0.10f, 1.0f};
  glm::vec4 bottom{0.0f, 0.0f, 0.02f, 1.0f};
  glm::vec4 nebulaA{0.35f, 0.10f, 0.45f, 1.0f};
  glm::vec4 nebulaB{0.05f, 0.25f, 0.45f, 1.0f};
  glm::vec4 stars{1.0f};
  float starDensity = 1.5f;
  float nebulaStrength = 0.5f;
  std::uint32_t seed = 1;

  // A sky material ("Skybox/Procedural") carrying these values under the sky's property names.
  std::shared_ptr<Material> ToMaterial() const;
  bool operator==(const SkyPalette&) const = default;
};

// The built-in palettes (equal to the shipped assets/data/skies.json).
std::vector<SkyPalette> DefaultSkyPalettes();

// Reads skies.json text into `out`, which should hold the defaults. Returns false when the text
// is not an object with a non-empty "skies" list (out is then untouched). Problems with single
// entries or values are added to `problems`.
bool ParseSkyPalettes(std::string_view text, std::vector<SkyPalette>& out,
                      std::vector<std::string>* problems = nullptr);

// The palettes from the resource "data/skies", or the built-in ones; logs which, and one line
// per rejected value.
std::vector<SkyPalette> LoadSkyPalettes();

}  // namespace zv
