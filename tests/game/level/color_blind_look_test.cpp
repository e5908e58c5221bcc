// The colour-blind mode: the shipped palette keeps every hazard apart from every helper for
// dichromats, each group wears its own outline, and the switch recolours what is already in the
// level as well as what comes later, and puts everything back exactly.
#include "game/level/color_blind_look.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/level/bouncy_planet.h"
#include "game/level/color_blind_pairs.h"
#include "game/level/planet_assesory.h"
#include "game/services/access_scene_data.h"
#include "tests/game/level/level_fixture.h"

namespace zv::test {
namespace {

// Checks the colour-blind mode from three sides: the shipped palette by its numbers, the outlines
// on the level templates, and the switch on a generated level. The palette tests take the seen
// difference of each hazard and helper pair and hold it against this threshold. The level tests
// find an outline as a named child of the part it marks and read colours through shared materials.
// The switching test depends on its order: generate the level, configure the look, remember the
// colour, switch on, then off.
constexpr float kLeastDifference = 20.0f;

TEST(ColorBlindPalette, EveryHazardHelperPairStaysApartForDichromats) {
  const ColorBlindPalette palette = LoadAccessSceneData(/*shipped=*/true).colorBlind;
  const auto pairs = PaletteDifferences(palette);
  // One entry per combination is required, so a pair left out of the list cannot slip past the
  // loop below.
  ASSERT_EQ(pairs.size(), PaletteHazards(palette).size() * PaletteHelpers(palette).size());
  for (const PairDifference& d : pairs) {
    EXPECT_GE(d.protanopia, kLeastDifference) << d.hazard << " / " << d.helper;
    EXPECT_GE(d.deuteranopia, kLeastDifference) << d.hazard << " / " << d.helper;
  }
}

// Shows that the pair check can fail: two entries are overwritten so that they differ well in
// normal sight but fall under the threshold for dichromats. If PaletteDifferences reported large
// numbers for everything, the test above would still pass and this one would not.
TEST(ColorBlindPalette, ThePairCheckCatchesAPaletteThatOnlyHueSeparates) {
  // The everyday palette's trap: an orange hazard and a green helper of the same lightness.
  ColorBlindPalette palette = LoadAccessSceneData(/*shipped=*/true).colorBlind;
  palette.meteor = {0.85f, 0.45f, 0.15f};
  palette.diamond = {0.45f, 0.6f, 0.15f};
  // Stays false when no meteor and diamond pair is listed, so a renamed entry fails the test
  // instead of skipping it.
  bool caught = false;
  for (const PairDifference& d : PaletteDifferences(palette)) {
    if (d.hazard == "meteor" && d.helper == "diamond") {
      EXPECT_GT(d.normal, kLeastDifference) << "the two differ for most players";
      caught = d.seenMin() < kLeastDifference;
    }
  }
  EXPECT_TRUE(caught);
}

// The outline under a template's part, or nothing.
const MeshRenderer* MarkUnder(GameObject* part) {
  // Only direct children are searched, so callers must pass the part that wears the outline, not
  // the template's root, where the two differ.
  for (Transform* t : part->transform().children()) {
    if (t->gameObject()->name() == kCueMarkName)
      return t->gameObject()->GetComponent<MeshRenderer>();
  }
  return nullptr;
}

GameObject* Part(GameObject* root, const char* child) {
  // A null name stands for a template whose root wears the outline itself, as in the diamond,
  // energy and portal rows below.
  if (!child) return root;
  for (Transform* t : root->transform().children()) {
    if (t->gameObject()->name() == child) return t->gameObject();
  }
  return nullptr;
}

TEST(ColorBlindLook, EachGroupWearsItsOwnOutline) {
  LevelScene w;
  const LevelTemplates& t = w.templates;
  struct Case {
    const char* what;
    GameObject* root;
    const char* part;  // the child carrying the outline; null: the root
    MeshShape mark;
  };
  const Case cases[] = {
      {"planet 0", t.planets[0], Planet::kBodyName, MeshShape::HazardMark},
      {"planet 1", t.planets[1], Planet::kBodyName, MeshShape::HazardMark},
      {"planet 2", t.planets[2], Planet::kBodyName, MeshShape::HazardMark},
      {"meteor", t.meteor, PlanetAssesory::kMeteorName, MeshShape::HazardMark},
      {"lightning", t.lightningMeteor, PlanetAssesory::kMeteorName, MeshShape::HazardMark},
      {"power-up", t.powerUp, Planet::kBodyName, MeshShape::HelperMark},
      {"diamond", t.diamond, nullptr, MeshShape::HelperMark},
      {"energy", t.energy, nullptr, MeshShape::HelperMark},
      {"bouncy", t.bouncyPlanet, BouncyPlanet::kBodyName, MeshShape::HelperMark},
      {"portal", t.portal, nullptr, MeshShape::HelperMark},
  };
  for (const Case& c : cases) {
    GameObject* part = Part(c.root, c.part);
    // Both lookups stop the test on null, because the lines after them read through the pointer.
    ASSERT_NE(part, nullptr) << c.what;
    const MeshRenderer* mark = MarkUnder(part);
    ASSERT_NE(mark, nullptr) << c.what;
    EXPECT_EQ(mark->shape, c.mark) << c.what;
    EXPECT_EQ(mark->sharedMaterial()->color().a, 0.0f)
        << c.what << ": hidden while the mode is off";
  }
}

// The renderers are fetched once, before the switch, and their shared materials are read again
// after each step, which shows that copies made earlier follow along. Colours are compared without
// tolerance, so switching off has to give back exactly the old value.
TEST(ColorBlindLook, SwitchingRecoloursLiveCopiesAndRestoresThemExactly) {
  LevelScene w;
  w.Generate(12, 3);
  ASSERT_FALSE(w.level->planetList.empty());
  const ColorBlindPalette palette = LoadAccessSceneData(/*shipped=*/true).colorBlind;
  auto* look = w.engine.scene().CreateObject("Look")->AddComponent<ColorBlindLook>();
  look->Configure(w.templates.looks, palette);

  // A planet of the level laid out before the switch, and its outline.
  GameObject* planet = nullptr;
  for (const auto& p : w.level->planetList) {
    // Takes the first planet tagged Planet. Null entries and other tags are passed over, since the
    // colours expected below come from palette.planets.
    if (!planet && p && p->gameObject()->CompareTag("Planet")) planet = p->gameObject();
  }
  ASSERT_NE(planet, nullptr);
  const MeshRenderer* body = Part(planet, Planet::kBodyName)->GetComponent<MeshRenderer>();
  const MeshRenderer* mark = MarkUnder(Part(planet, Planet::kBodyName));
  ASSERT_NE(body, nullptr);
  ASSERT_NE(mark, nullptr);
  const glm::vec4 before = body->sharedMaterial()->color();

  look->SetOn(true);
  const glm::vec4 safe = body->sharedMaterial()->color();
  EXPECT_NE(safe, before);
  bool fromPalette = false;
  // Which of the planet colours is taken is left open. The palette holds rgb only, so alpha is
  // dropped before comparing.
  for (const glm::vec3& c : palette.planets) fromPalette = fromPalette || glm::vec3(safe) == c;
  EXPECT_TRUE(fromPalette) << "a planet takes one of the palette's planet colours";
  EXPECT_EQ(mark->sharedMaterial()->color(), glm::vec4(palette.hazardMark, 1.0f));

  look->SetOn(false);
  EXPECT_EQ(body->sharedMaterial()->color(), before);
  EXPECT_EQ(mark->sharedMaterial()->color().a, 0.0f);
  // Goes beyond the one planet: each material the look has registered must be back at its normal
  // colour.
  for (const ColorBlindLook::Swatch& s : look->swatches()) {
    EXPECT_EQ(s.material->color(), s.normal) << s.material->name();
  }
}

}  // namespace
}  // namespace zv::test
