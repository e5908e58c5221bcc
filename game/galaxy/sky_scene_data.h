// SkyPalette: the look of one galaxy's sky — the colours and stars of the procedural sky
// material the scene shows for that galaxy — read from assets/data/skies.json (resource
// "data/skies"), one palette per galaxy, in the order of the galaxy table.
//
// Colours are linear RGB(A) in [0, 1]; starDensity is stars per 100 x 100 screen pixels;
// nebulaStrength in [0, 1]; seed lays the stars out, so a galaxy always shows the same stars.
//
// Every key of a palette is required; the file reads whole or not at all (scene_data.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

class Material;

struct SkyPalette {
  std::string name;
  glm::vec4 top{};
  glm::vec4 bottom{};
  glm::vec4 nebulaA{};
  glm::vec4 nebulaB{};
  glm::vec4 stars{};
  float starDensity{};
  float nebulaStrength{};
  std::uint32_t seed{};

  // A sky material ("Skybox/Procedural") carrying these values under the sky's property names.
  std::shared_ptr<Material> ToMaterial() const;
  bool operator==(const SkyPalette&) const = default;
};

// skies.json: {"skies": [palette, ...]}, at least one.
struct SkyTable {
  std::vector<SkyPalette> skies;
};
inline constexpr const char* kSkyTableResource = "data/skies";

void VisitSceneFields(SceneFields& f, SkyPalette& p);
void VisitSceneFields(SceneFields& f, SkyTable& t);

}  // namespace zv
