/*
 * These tests check the colour difference measure and the simulation of colour-blind vision
 * against known numbers. They build up from the difference formula on Lab values, through the
 * conversion from sRGB to Lab and the simulation matrices, to the combined measure that tells how
 * different two colours look to a given viewer.
 */
#include "engine/render/color_vision.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv::test {
namespace {

using color::DeltaE2000;
using color::Dichromacy;
using color::Simulate;

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data (2005), which exercise the hue
// wrap-around, the grey axis and the rotation term.
struct SharmaPair {
  // Components are L, a and b in that order, stored in x, y and z.
  glm::vec3 lab1, lab2;
  float dE;
};
// The third pair has nearly opposite hues, about 180 degrees apart, where the choice of mean hue
// can flip. The second and fourth include or approach zero chroma, where hue has little or no
// meaning.
const SharmaPair kSharma[] = {
    {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
    {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
    {{50.0f, -0.001f, 2.49f}, {50.0f, 0.0011f, -2.49f}, 4.7461f},
    {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
    {{50.0f, 2.5f, 0.0f}, {61.0f, -5.0f, 29.0f}, 22.8977f},
    {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
    {{22.7233f, 20.0904f, -46.694f}, {23.0331f, 14.973f, -42.5619f}, 2.0373f},
    {{2.0776f, 0.0795f, -1.135f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f},
};

TEST(ColorVision, DeltaE2000MatchesThePublishedTestData) {
  for (const SharmaPair& p : kSharma) {
    EXPECT_NEAR(DeltaE2000(p.lab1, p.lab2), p.dE, 1e-3f) << p.lab1.x << " " << p.lab2.x;
    EXPECT_NEAR(DeltaE2000(p.lab2, p.lab1), p.dE, 1e-3f) << "the difference is symmetric";
  }
}

TEST(ColorVision, SrgbToLabGivesTheReferenceWhitePointAndPrimaries) {
  const glm::vec3 white = color::SrgbToLab({1.0f, 1.0f, 1.0f});
  EXPECT_NEAR(white.x, 100.0f, 0.01f);
  EXPECT_NEAR(white.y, 0.0f, 0.01f);
  EXPECT_NEAR(white.z, 0.0f, 0.01f);
  // sRGB red under D65: L 53.24, a 80.09, b 67.20.
  const glm::vec3 red = color::SrgbToLab({1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(red.x, 53.24f, 0.05f);
  EXPECT_NEAR(red.y, 80.09f, 0.1f);
  EXPECT_NEAR(red.z, 67.20f, 0.1f);
}

TEST(ColorVision, SimulationKeepsGreysAndMapsPrimariesThroughTheMatrix) {
  for (const Dichromacy d : {Dichromacy::Protanopia, Dichromacy::Deuteranopia}) {
    for (const float g : {0.0f, 0.2f, 0.5f, 1.0f}) {
      // Greys survive because equal channels are scaled by row sums of about 1; the tolerance
      // leaves room for rounding.
      const glm::vec3 seen = Simulate(d, glm::vec3(g));
      EXPECT_NEAR(seen.r, g, 2e-3f) << color::DichromacyName(d);
      EXPECT_NEAR(seen.g, g, 2e-3f);
      EXPECT_NEAR(seen.b, g, 2e-3f);
    }
  }
  // Pure blue is linear (0, 0, 1): it becomes the matrix's third column (negatives clipped).
  const auto encode = [](double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  };
  const glm::vec3 blue = Simulate(Dichromacy::Deuteranopia, {0.0f, 0.0f, 1.0f});
  EXPECT_NEAR(blue.r, 0.0f, 1e-4f);
  EXPECT_NEAR(blue.g, encode(0.047413), 1e-4);
  EXPECT_NEAR(blue.b, encode(0.968881), 1e-4);
  // Pure green picks out the second column in the same way. Both clipping directions show here:
  // red exceeds 1 and ends at 1, while blue ends at 0.
  const glm::vec3 green = Simulate(Dichromacy::Protanopia, {0.0f, 1.0f, 0.0f});
  EXPECT_NEAR(green.r, encode(1.0), 1e-4) << "1.052583 is clipped to the gamut";
  EXPECT_NEAR(green.g, encode(0.786281), 1e-4);
  EXPECT_NEAR(green.b, 0.0f, 1e-4f);
}

TEST(ColorVision, RedAndGreenThatDifferForEveryoneMergeForDichromats) {
  // A traffic-light pair of equal lightness: far apart normally, close once simulated.
  const glm::vec3 red{0.85f, 0.35f, 0.2f}, green{0.45f, 0.55f, 0.2f};
  // The undimmed baseline. The simulated differences are judged as a share of it, so the test asks
  // for at least a halving and not for a fixed value.
  const float normal = color::SeenDifference(Dichromacy::None, red, green);
  EXPECT_GT(normal, 25.0f);
  EXPECT_LT(color::SeenDifference(Dichromacy::Deuteranopia, red, green), normal * 0.5f);
  EXPECT_LT(color::SeenDifference(Dichromacy::Protanopia, red, green), normal * 0.5f);
}

}  // namespace
}  // namespace zv::test
