#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace zv::test {
namespace {

// Midpoint values worked out by hand from the textbook curves (back overshoot 1.70158,
// elastic period 1/3, bounce 7.5625 / 2.75).
struct EaseCase {
  Ease ease;
  float mid;  // progress at t = 0.5
  friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << EaseName(c.ease); }
};

const EaseCase kEases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(EaseProgress(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseProgress(c.ease, 1.0f), 1.0f);
  EXPECT_NEAR(EaseProgress(c.ease, 0.5f), c.mid, 1e-5f);
  // Outside [0, 1] a tween is before its start or past its end.
  EXPECT_EQ(EaseProgress(c.ease, -0.25f), 0.0f);
  EXPECT_EQ(EaseProgress(c.ease, 1.25f), 1.0f);
  EXPECT_EQ(EaseProgress(c.ease, std::nanf("")), 0.0f);
}

TEST_P(EaseCurve, IsContinuousNearBothEnds) {
  // A curve that jumps at an end would make a tween snap on its first or last frame.
  const Ease e = GetParam().ease;
  EXPECT_NEAR(EaseProgress(e, 1e-6f), 0.0f, 0.01f);
  EXPECT_NEAR(EaseProgress(e, 1.0f - 1e-6f), 1.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseCurve, ::testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(EaseTable, HasACaseForEveryEase) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    const Ease e = static_cast<Ease>(i);
    bool found = false;
    for (const EaseCase& c : kEases) found = found || c.ease == e;
    EXPECT_TRUE(found) << EaseName(e);
  }
}

TEST(EaseOutQuad, IsTTimesTwoMinusT) {
  for (float t : {0.1f, 0.3f, 0.9f}) EXPECT_FLOAT_EQ(EaseProgress(Ease::OutQuad, t), t * (2 - t));
}

}  // namespace
}  // namespace zv::test
