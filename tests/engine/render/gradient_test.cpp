/*
 * These tests cover values that vary over a parameter or by chance: colour gradients, number
 * curves, and constants or ranges drawn from a random source. Gradients and curves interpolate
 * between keys and hold the end values outside them. Range draws use up random numbers while
 * constants do not, which keeps seeded sequences in step.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/gradient.h"

namespace zv {
namespace {

// Prints the whole colour along with the failing channel, since one channel alone rarely shows
// which keys were mixed.
void ExpectColor(glm::vec4 got, glm::vec4 want, float eps = 1e-5f) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i], want[i], eps) << "channel " << i << " of (" << got.x << ", " << got.y
                                      << ", " << got.z << ", " << got.w << ")";
  }
}

// The ending-area gradient the ship colour sets: colour from the ship's colour to white, alpha
// fading in to 1 by 0.15 and out to 0 at the end.
Gradient ShipGradient() {
  const glm::vec3 red(0.992f, 0.294f, 0.231f);
  return Gradient({{red, 0.0f}, {glm::vec3(1.0f), 1.0f}},
                  {{0.0f, 0.0f}, {1.0f, 0.15f}, {0.0f, 1.0f}});
}

struct GradientCase {
  const char* name;
  Gradient gradient;
  float t;
  glm::vec4 expected;
  friend void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }
};

class GradientEvaluate : public ::testing::TestWithParam<GradientCase> {};

// Colour and alpha keys have their own times, so one t can fall on an alpha key while lying
// between two colour keys.
TEST_P(GradientEvaluate, InterpolatesColourAndAlphaKeysSeparately) {
  ExpectColor(GetParam().gradient.Evaluate(GetParam().t), GetParam().expected);
}

// At 0.575 the alpha is halfway between its keys, (0.575 - 0.15) / 0.85 = 0.5, going from 1 to 0,
// while the colour is 57.5 percent of the way to white. The range cases use a single alpha key,
// which holds its value at every t.
const GradientCase kGradientCases[] = {
    {"DefaultIsOpaqueWhite", Gradient(), 0.4f, glm::vec4(1.0f)},
    {"AtFirstKey", ShipGradient(), 0.0f, {0.992f, 0.294f, 0.231f, 0.0f}},
    {"AtInnerAlphaKey",
     ShipGradient(),
     0.15f,
     {0.992f + 0.008f * 0.15f, 0.294f + 0.706f * 0.15f, 0.231f + 0.769f * 0.15f, 1.0f}},
    {"BetweenAlphaKeys",
     ShipGradient(),
     0.575f,
     {0.992f + 0.008f * 0.575f, 0.294f + 0.706f * 0.575f, 0.231f + 0.769f * 0.575f, 0.5f}},
    {"AtLastKey", ShipGradient(), 1.0f, {1.0f, 1.0f, 1.0f, 0.0f}},
    {"BelowRangeHoldsFirstKey",
     Gradient({{glm::vec3(0.2f), 0.3f}, {glm::vec3(0.8f), 0.7f}}, {{0.5f, 0.5f}}),
     0.1f,
     {0.2f, 0.2f, 0.2f, 0.5f}},
    {"AboveRangeHoldsLastKey",
     Gradient({{glm::vec3(0.2f), 0.3f}, {glm::vec3(0.8f), 0.7f}}, {{0.5f, 0.5f}}),
     0.9f,
     {0.8f, 0.8f, 0.8f, 0.5f}},
    {"KeysGivenOutOfOrderAreSorted",
     Gradient({{glm::vec3(0, 0, 1), 1.0f}, {glm::vec3(1, 0, 0), 0.0f}},
              {{1.0f, 1.0f}, {0.0f, 0.0f}}),
     0.25f,
     {0.75f, 0.0f, 0.25f, 0.25f}},
    {"ParameterOutsideZeroOneIsClamped", ShipGradient(), 7.0f, {1.0f, 1.0f, 1.0f, 0.0f}},
    {"EmptyKeyListsMeanWhiteOpaque", Gradient({}, {}), 0.5f, glm::vec4(1.0f)},
};

INSTANTIATE_TEST_SUITE_P(Render, GradientEvaluate, ::testing::ValuesIn(kGradientCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Curve, ConstantWithoutKeysLinearBetweenKeysHeldOutside) {
  EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 1.0f);
  EXPECT_FLOAT_EQ(Curve(2.5f).Evaluate(0.9f), 2.5f);
  // At 0.4 the curve is halfway from 1 to 3, giving 2; at 0.8 it is halfway from 3 to 0, giving
  // 1.5. Before the first key, at 0.2, it stays at 1.
  const Curve c{{0.2f, 1.0f}, {0.6f, 3.0f}, {1.0f, 0.0f}};
  EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.4f), 2.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.8f), 1.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 0.0f);
}

TEST(MinMaxValues, ConstantsDrawNothingRandomsStayInRange) {
  // The same seed gives two identical streams; b is left untouched as the reference for how far a
  // has advanced.
  RandomSource a(5), b(5);
  EXPECT_FLOAT_EQ(MinMaxFloat(3.0f).Draw(a), 3.0f);
  ExpectColor(MinMaxColor(glm::vec4(0.1f, 0.2f, 0.3f, 0.4f)).Draw(a), {0.1f, 0.2f, 0.3f, 0.4f});
  // The constants above took no draws, so both streams are still in step.
  EXPECT_EQ(a.NextU32(), b.NextU32());

  const MinMaxFloat range(0.5f, 1.0f);
  // With mix factor t the result is (1 - t, 0, t, 1 - t), so alpha must equal red. Drawing a
  // factor per channel would break both checks below.
  const MinMaxColor blend(glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 0));
  for (int i = 0; i < 200; ++i) {
    const float f = range.Draw(a);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.0f);
    const glm::vec4 c = blend.Draw(a);
    // One mix factor for every channel: red and blue always sum to 1.
    EXPECT_NEAR(c.x + c.z, 1.0f, 1e-5f);
    EXPECT_NEAR(c.w, c.x, 1e-5f);
  }
}

}  // namespace
}  // namespace zv
