// The colour-blind looks as drawn: each hazard's and helper's picture is painted the way the
// drawing backend paints it (procedural_art.h: a planet in its colour, everything else white and
// tinted by its material), its opaque pixels averaged into the colour the player sees, and every
// hazard-helper pair must stay at a CIEDE2000 difference of 20 or more for protanopes and
// deuteranopes. The palette test checks the flat colours; this one checks what shading, the
// planets' patterns and the pictures' white highlights make of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/color_vision.h"
#include "game/level/level_scene_data.h"
#include "game/services/access_scene_data.h"
#include "platform/sdl/procedural_art.h"

namespace zv::test {
namespace {

constexpr float kLeastDifference = 20.0f;
constexpr int kSize = 96;

struct Drawn {
  std::string name;
  glm::vec3 color;
};

// The mean colour of the mostly opaque pixels of `shape` drawn with `tint`.
Drawn Draw(std::string name, MeshShape shape, int variant, glm::vec3 tint) {
  const RgbaImage img = art::ShapeArt(shape, variant, tint, kSize, kSize);
  const bool baked = art::ShapeBakesColor(shape);
  glm::vec3 sum(0.0f);
  int count = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const glm::vec4 p = img.Get(x, y);
      if (p.a < 0.5f) continue;
      sum += baked ? glm::vec3(p) : glm::vec3(p) * tint;
      ++count;
    }
  }
  return {std::move(name), count ? sum / static_cast<float>(count) : glm::vec3(0.0f)};
}

TEST(ColorBlindArt, EveryDrawnHazardStaysApartFromEveryDrawnHelperForDichromats) {
  const ColorBlindPalette p = LoadAccessSceneData(/*shipped=*/true).colorBlind;
  const LevelSceneData level = LoadLevelSceneData(/*shipped=*/true);
  std::vector<Drawn> hazards, helpers;
  for (std::size_t i = 0; i < level.planets.size(); ++i) {
    hazards.push_back(Draw("planet" + std::to_string(i), MeshShape::Planet,
                           level.planets[i].variant, p.planets[i]));
  }
  hazards.push_back(Draw("meteor", MeshShape::Meteor, 0, p.meteor));
  hazards.push_back(Draw("lightning", MeshShape::Lightning, 0, p.lightning));
  hazards.push_back(Draw("hazardMark", MeshShape::HazardMark, 0, p.hazardMark));
  helpers.push_back(Draw("powerUp", MeshShape::Planet, level.powerUp.variant, p.powerUp));
  helpers.push_back(Draw("bouncy", MeshShape::Planet, 4, p.bouncy));
  helpers.push_back(Draw("diamond", MeshShape::Diamond, 0, p.diamond));
  helpers.push_back(Draw("energy", MeshShape::Energy, 0, p.energy));
  helpers.push_back(Draw("portal", MeshShape::Portal, 0, p.portal));
  helpers.push_back(Draw("helperMark", MeshShape::HelperMark, 0, p.helperMark));

  for (const Drawn& hazard : hazards) {
    for (const Drawn& helper : helpers) {
      for (const color::Dichromacy d :
           {color::Dichromacy::Protanopia, color::Dichromacy::Deuteranopia}) {
        EXPECT_GE(color::SeenDifference(d, hazard.color, helper.color), kLeastDifference)
            << hazard.name << " / " << helper.name << " under " << color::DichromacyName(d);
      }
    }
  }
}

}  // namespace
}  // namespace zv::test
