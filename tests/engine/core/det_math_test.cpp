// The gameplay math must be close to the C library's and give the same bits on every platform:
// the accuracy tables compare against the C library in double precision, and the fingerprint
// of a fixed sweep is the same number natively and in the browser build's test run.
#include "engine/core/det_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"

namespace zv {
namespace {

std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Distance in units in the last place between two finite floats of any signs.
std::int64_t UlpDistance(float a, float b) {
  auto ordered = [](float f) {
    const std::int64_t b = Bits(f);
    return b & 0x80000000 ? -(b & 0x7fffffff) : b;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

struct Unary {
  std::string name;
  std::function<float(float)> ours;
  std::function<double(double)> reference;
  float lo, hi;
};

std::string UnaryName(const testing::TestParamInfo<Unary>& info) {
  return info.param.name;
}

class DetMathAccuracy : public testing::TestWithParam<Unary> {};

// Within one unit in the last place of the correctly rounded result over the range gameplay
// uses (and beyond): what matters is that the levels and the flight stay as they were.
TEST_P(DetMathAccuracy, WithinOneUlpOfTheExactValue) {
  const Unary& f = GetParam();
  RandomSource random(7);
  std::int64_t worst = 0;
  float worstAt = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float x = random.Range(f.lo, f.hi);
    const float expected = static_cast<float>(f.reference(x));
    const float got = f.ours(x);
    const std::int64_t d = UlpDistance(got, expected);
    if (d > worst) {
      worst = d;
      worstAt = x;
    }
  }
  EXPECT_LE(worst, 1) << f.name << " is off by " << worst << " ulp at " << worstAt;
}

INSTANTIATE_TEST_SUITE_P(
    Functions, DetMathAccuracy,
    testing::Values(
        Unary{"SinSmall", dm::Sin, [](double x) { return std::sin(x); }, -4.0f, 4.0f},
        Unary{"SinWide", dm::Sin, [](double x) { return std::sin(x); }, -3000.0f, 3000.0f},
        Unary{"CosSmall", dm::Cos, [](double x) { return std::cos(x); }, -4.0f, 4.0f},
        Unary{"CosWide", dm::Cos, [](double x) { return std::cos(x); }, -3000.0f, 3000.0f},
        Unary{"Tan", dm::Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
        Unary{"Asin", dm::Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        Unary{"Acos", dm::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        Unary{"Exp", dm::Exp, [](double x) { return std::exp(x); }, -80.0f, 80.0f},
        Unary{"Exp2", dm::Exp2, [](double x) { return std::exp2(x); }, -120.0f, 120.0f},
        Unary{"Log2Near1", dm::Log2, [](double x) { return std::log2(x); }, 0.5f, 2.0f},
        Unary{"Log2Wide", dm::Log2, [](double x) { return std::log2(x); }, 1e-6f, 1e6f}),
    UnaryName);

TEST(DetMathAccuracy, Atan2WithinOneUlpInEveryQuadrant) {
  RandomSource random(11);
  for (int i = 0; i < 200000; ++i) {
    // Magnitudes from tiny to large, so the ratio sweeps every breakpoint of the reduction.
    const float y = random.Range(-1.0f, 1.0f) * std::exp2(random.Range(-20.0f, 20.0f));
    const float x = random.Range(-1.0f, 1.0f) * std::exp2(random.Range(-20.0f, 20.0f));
    const float expected = static_cast<float>(std::atan2(static_cast<double>(y), x));
    ASSERT_LE(UlpDistance(dm::Atan2(y, x), expected), 1) << "atan2(" << y << ", " << x << ")";
  }
}

TEST(DetMathAccuracy, PowWithinOneUlp) {
  RandomSource random(13);
  for (int i = 0; i < 200000; ++i) {
    const float x = random.Range(0.0f, 4.0f);
    const float y = random.Range(-20.0f, 20.0f);
    const float expected = static_cast<float>(std::pow(static_cast<double>(x), y));
    ASSERT_LE(UlpDistance(dm::Pow(x, y), expected), 1) << "pow(" << x << ", " << y << ")";
  }
}

// The C library's answers at the edges: zeros, infinities, NaN, and the exact quadrant values.
TEST(DetMathEdges, FollowTheCLibrary) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float got, expected;
  };
  const Case cases[] = {
      {"sin(+0)", dm::Sin(0.0f), 0.0f},
      {"sin(-0)", dm::Sin(-0.0f), -0.0f},
      {"cos(0)", dm::Cos(0.0f), 1.0f},
      {"sin(inf)", dm::Sin(inf), nan},
      {"cos(nan)", dm::Cos(nan), nan},
      {"atan2(+0, +0)", dm::Atan2(0.0f, 0.0f), 0.0f},
      {"atan2(-0, +0)", dm::Atan2(-0.0f, 0.0f), -0.0f},
      {"atan2(+0, -0)", dm::Atan2(0.0f, -0.0f), std::atan2(0.0f, -0.0f)},
      {"atan2(-0, -1)", dm::Atan2(-0.0f, -1.0f), std::atan2(-0.0f, -1.0f)},
      {"atan2(1, 0)", dm::Atan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f)},
      {"atan2(-1, 0)", dm::Atan2(-1.0f, 0.0f), std::atan2(-1.0f, 0.0f)},
      {"atan2(inf, inf)", dm::Atan2(inf, inf), std::atan2(inf, inf)},
      {"atan2(-inf, -inf)", dm::Atan2(-inf, -inf), std::atan2(-inf, -inf)},
      {"atan2(1, -inf)", dm::Atan2(1.0f, -inf), std::atan2(1.0f, -inf)},
      {"atan2(-1, inf)", dm::Atan2(-1.0f, inf), -0.0f},
      {"atan2(nan, 1)", dm::Atan2(nan, 1.0f), nan},
      {"asin(1)", dm::Asin(1.0f), std::asin(1.0f)},
      {"asin(1.5)", dm::Asin(1.5f), nan},
      {"acos(-1)", dm::Acos(-1.0f), std::acos(-1.0f)},
      {"acos(nan)", dm::Acos(nan), nan},
      {"exp(-inf)", dm::Exp(-inf), 0.0f},
      {"exp(inf)", dm::Exp(inf), inf},
      {"exp(100)", dm::Exp(100.0f), inf},
      {"exp2(-200)", dm::Exp2(-200.0f), 0.0f},
      {"exp2(10)", dm::Exp2(10.0f), 1024.0f},
      {"log2(0)", dm::Log2(0.0f), -inf},
      {"log2(-1)", dm::Log2(-1.0f), nan},
      {"log2(inf)", dm::Log2(inf), inf},
      {"log2(8)", dm::Log2(8.0f), 3.0f},
      {"pow(x, 0)", dm::Pow(nan, 0.0f), 1.0f},
      {"pow(1, nan)", dm::Pow(1.0f, nan), 1.0f},
      {"pow(0, -1)", dm::Pow(0.0f, -1.0f), inf},
      {"pow(-0, -3)", dm::Pow(-0.0f, -3.0f), -inf},
      {"pow(-0, 3)", dm::Pow(-0.0f, 3.0f), -0.0f},
      {"pow(0, 2)", dm::Pow(0.0f, 2.0f), 0.0f},
      {"pow(-2, 3)", dm::Pow(-2.0f, 3.0f), -8.0f},
      {"pow(-2, 2)", dm::Pow(-2.0f, 2.0f), 4.0f},
      {"pow(-2, 0.5)", dm::Pow(-2.0f, 0.5f), nan},
      {"pow(0.5, inf)", dm::Pow(0.5f, inf), 0.0f},
      {"pow(2, -inf)", dm::Pow(2.0f, -inf), 0.0f},
      {"pow(-1, inf)", dm::Pow(-1.0f, inf), 1.0f},
      {"pow(-inf, 3)", dm::Pow(-inf, 3.0f), -inf},
      {"pow(inf, -2)", dm::Pow(inf, -2.0f), 0.0f},
  };
  for (const Case& c : cases) {
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(c.got)) << c.what << " gave " << c.got;
    } else {
      EXPECT_EQ(Bits(c.got), Bits(c.expected)) << c.what << " gave " << c.got;
    }
  }
}

TEST(DetMathRotations, AngleAxisAndSlerpMatchGlm) {
  RandomSource random(17);
  for (int i = 0; i < 2000; ++i) {
    const float angle = random.Range(-10.0f, 10.0f);
    const glm::vec3 axis = glm::normalize(
        glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(0.1f, 1.0f)));
    const glm::quat a = dm::AngleAxis(angle, axis);
    const glm::quat ga = glm::angleAxis(angle, axis);
    for (int k = 0; k < 4; ++k) ASSERT_NEAR(a[k], ga[k], 1e-6f) << "angleAxis " << angle;

    const glm::quat b = dm::AngleAxis(random.Range(-10.0f, 10.0f), axis);
    const float t = random.Range(0.0f, 1.0f);
    const glm::quat s = dm::Slerp(a, b, t);
    const glm::quat gs = glm::slerp(a, b, t);
    for (int k = 0; k < 4; ++k) ASSERT_NEAR(s[k], gs[k], 2e-5f) << "slerp at " << t;
  }
  // The same rotation twice takes the straight blend and stays a unit rotation.
  const glm::quat q = dm::AngleAxis(0.3f, glm::vec3(0, 0, 1));
  EXPECT_NEAR(glm::length(dm::Slerp(q, q, 0.5f)), 1.0f, 1e-6f);
}

// A fingerprint of the exact bits over a fixed sweep of every function. It is the same number
// wherever the tests run; natively and in the browser build the test programs are the same
// source, so a platform whose arithmetic or compiler flags changed a single bit fails here.
TEST(DetMathBits, SameFingerprintOnEveryPlatform) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float f) {
    h ^= Bits(f);
    h *= 1099511628211ull;
  };
  RandomSource random(23);
  for (int i = 0; i < 20000; ++i) {
    const float a = random.Range(-20.0f, 20.0f);
    const float b = random.Range(-20.0f, 20.0f);
    const float u = random.Range(-1.0f, 1.0f);
    mix(dm::Sin(a));
    mix(dm::Cos(a));
    mix(dm::Tan(u));
    mix(dm::Atan2(a, b));
    mix(dm::Asin(u));
    mix(dm::Acos(u));
    mix(dm::Exp(a));
    mix(dm::Exp2(b));
    mix(dm::Log2(std::fabs(a)));
    mix(dm::Pow(std::fabs(a), u * 3.0f));
  }
  EXPECT_EQ(h, 9623221573001718888ull) << "fingerprint " << h;
}

}  // namespace
}  // namespace zv
