// The human hand's timing: reactions follow their normal law and never come early, the same
// seed gives the same presses, and a launch is misjudged with the chance its window's tightness
// gives, pressed after the window has closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/bot/human_touch.h"

namespace zv {
namespace {

constexpr int kDraws = 20000;

struct Law {
  const char* name;
  float mean, spread;
  // Expected over the draws once cut at 0 (the plain law where a negative draw is out of
  // reach), and the share of presses at the very moment.
  double mean0, spread0, atOnce;
  friend void PrintTo(const Law& c, std::ostream* os) { *os << c.name; }
};

class ReactionLaw : public ::testing::TestWithParam<Law> {};

TEST_P(ReactionLaw, FollowsTheNormalLawCutAtZero) {
  const Law& c = GetParam();
  HumanTouch::Options o;
  o.reactionMeanSeconds = c.mean;
  o.reactionSpreadSeconds = c.spread;
  o.seed = 7;
  HumanTouch hand(o);
  double sum = 0.0, sum2 = 0.0, lowest = 1e9;
  int zeros = 0;
  for (int i = 0; i < kDraws; ++i) {
    const double r = hand.ReactionSeconds();
    sum += r;
    sum2 += r * r;
    lowest = std::min(lowest, r);
    zeros += r == 0.0 ? 1 : 0;
  }
  const double mean = sum / kDraws;
  const double spread = std::sqrt(std::max(0.0, sum2 / kDraws - mean * mean));
  EXPECT_GE(lowest, 0.0);
  // Four standard errors of the mean and of the spread.
  EXPECT_NEAR(mean, c.mean0, 4.0 * c.spread0 / std::sqrt(kDraws) + 1e-4);
  EXPECT_NEAR(spread, c.spread0, 4.0 * c.spread0 / std::sqrt(2.0 * kDraws) + 1e-4);
  EXPECT_NEAR(static_cast<double>(zeros) / kDraws, c.atOnce, 0.015);
}

// The law of max(0, X), X normal with mean m and spread s, a = m / s: E = m Phi(a) + s phi(a),
// E[.^2] = (m^2 + s^2) Phi(a) + m s phi(a), and the share at 0 is 1 - Phi(a).
Law CutLaw(const char* name, double m, double s) {
  const double a = m / s;
  const double phi = std::exp(-0.5 * a * a) / std::sqrt(2.0 * std::numbers::pi);
  const double Phi = 0.5 * std::erfc(-a / std::sqrt(2.0));
  const double e = m * Phi + s * phi;
  const double e2 = (m * m + s * s) * Phi + m * s * phi;
  return Law{name, static_cast<float>(m), static_cast<float>(s),
             e,    std::sqrt(e2 - e * e), 1.0 - Phi};
}

INSTANTIATE_TEST_SUITE_P(Laws, ReactionLaw,
                         ::testing::Values(CutLaw("TheDefault", 0.25, 0.06),
                                           CutLaw("Quick", 0.1, 0.02),
                                           CutLaw("CloseToZero", 0.03, 0.06),
                                           Law{"NoSpread", 0.2f, 0.0f, 0.2, 0.0, 0.0},
                                           Law{"AtOnce", 0.0f, 0.0f, 0.0, 0.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HumanTouch, SameSeedSamePressesOtherSeedOthers) {
  HumanTouch::Options o;
  o.seed = 3;
  HumanTouch a(o), b(o);
  o.seed = 4;
  HumanTouch c(o);
  int differ = 0;
  for (int i = 0; i < 100; ++i) {
    const float window = (i % 7) * 0.1f - 0.1f;  // launches of every tightness, and other presses
    const HumanTouch::Press pa = a.Next(window), pb = b.Next(window), pc = c.Next(window);
    EXPECT_EQ(pa.delaySeconds, pb.delaySeconds);
    EXPECT_EQ(pa.misjudged, pb.misjudged);
    differ += pa.delaySeconds != pc.delaySeconds ? 1 : 0;
  }
  EXPECT_GT(differ, 90);
}

TEST(HumanTouch, MisjudgingIsLikelierTheTighterTheWindow) {
  HumanTouch::Options o;
  o.misjudgeChance = 0.2f;
  o.tightWindowSeconds = 0.25f;
  const HumanTouch hand(o);
  struct Case {
    float window, chance;
  } cases[] = {{0.0f, 0.2f}, {0.25f, 0.2f}, {0.5f, 0.1f}, {1.0f, 0.05f}, {-1.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(hand.MisjudgeChance(c.window), c.chance) << c.window;
  o.misjudgeChance = 0.0f;
  EXPECT_EQ(HumanTouch(o).MisjudgeChance(0.0f), 0.0f);
}

TEST(HumanTouch, AMisjudgedLaunchIsPressedAfterItsWindowHasClosed) {
  HumanTouch::Options o;
  o.misjudgeChance = 1.0f;
  o.tightWindowSeconds = 10.0f;  // every launch misjudged
  HumanTouch hand(o);
  for (float window : {0.0f, 0.1f, 0.6f, 1.5f}) {
    for (int i = 0; i < 50; ++i) {
      const HumanTouch::Press p = hand.Next(window);
      EXPECT_TRUE(p.misjudged);
      EXPECT_GE(p.delaySeconds, window + o.misjudgeLateMin) << window;
      EXPECT_LE(p.delaySeconds, std::max(window, 0.25f + 6 * 0.06f) + o.misjudgeLateMax) << window;
    }
  }
  // A press that is not a launch from an orbit is never misjudged.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(hand.Next(-1.0f).misjudged);
  EXPECT_EQ(hand.counts().presses, 250);
  EXPECT_EQ(hand.counts().misjudged, 200);
}

TEST(HumanTouch, MisjudgesAsOftenAsItsChanceSays) {
  HumanTouch::Options o;
  o.misjudgeChance = 0.1f;
  o.tightWindowSeconds = 0.25f;
  HumanTouch hand(o);
  for (int i = 0; i < kDraws; ++i) hand.Next(i % 2 ? 0.1f : 1.0f);  // chances 0.1 and 0.025
  const double share = static_cast<double>(hand.counts().misjudged) / kDraws;
  EXPECT_NEAR(share, 0.0625, 0.01);
}

}  // namespace
}  // namespace zv
