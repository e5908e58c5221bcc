/*
 * Turns a normalised time into eased progress through one switch, and gives each ease its
 * printable name. EaseProgress settles both ends and NaN before the switch, so the formulas see
 * just times strictly between 0 and 1. Pow and InOutPow carry the power curves, and the bounce
 * eases are all built from OutBounce by mirroring and halving. Nothing here keeps state between
 * calls.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <iterator>

#include "engine/core/det_math.h"

namespace zv {
namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the back eases: about 10 % past the end.
constexpr float kBack = 1.70158f;
// About 2.595. The in-out curve halves its output, which would halve the overshoot too; the larger
// constant brings it back to about 10 % at each end.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature that meet at height 1, which works because n = d * d. At t = 1
// / d the first gives 7.5625 / 7.5625 = 1, and the second starts there with 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    // Shifts t to this arc's lowest point. For t = 0.5 the result is 0.015625 + 0.75 = 0.765625.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Expects n of at least 1, since the product starts from t itself. InOutPow passes n - 1, so its
// own n must be at least 2.
float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

// The halves meet at 0.5 for any such n. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t =
// 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, int n) {
  if (t < 0.5f) return Pow(2.0f, n - 1) * Pow(t, n);
  return 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float EaseProgress(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also maps NaN to the start
  // Needed because some formulas miss the end: OutExpo at 1 would give 1 - 2^-10, about 0.999.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - dm::Cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return dm::Sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(dm::Cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return Pow(t, 3);
    case Ease::OutCubic:
      return 1.0f - Pow(1.0f - t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return Pow(t, 4);
    case Ease::OutQuart:
      return 1.0f - Pow(1.0f - t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return Pow(t, 5);
    case Ease::OutQuint:
      return 1.0f - Pow(1.0f - t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return dm::Exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - dm::Exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? dm::Exp2(20.0f * t - 10.0f) / 2.0f
                      : (2.0f - dm::Exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      // Splitting at 0.5 keeps both square roots' arguments from going negative.
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    case Ease::InBack:
      // Below 0 until t is about 0.63: at t = 0.5 it is 0.338 - 0.425, about -0.088.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      // The phase puts the sine at -1 when t = 1, so the curve arrives at 1 while the power of two
      // shrinks the swings near the start.
      return -dm::Exp2(10.0f * t - 10.0f) * dm::Sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::OutElastic:
      return dm::Exp2(-10.0f * t) * dm::Sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
      const float s = dm::Sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
      return t < 0.5f ? -(dm::Exp2(20.0f * t - 10.0f) * s) / 2.0f
                      : (dm::Exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    // Count and values outside the enum end up at the linear return below. With no default label,
    // compilers can warn about an ease that lacks a case.
    case Ease::Count:
      break;
  }
  return t;
}

std::string_view EaseName(Ease ease) {
  static constexpr std::string_view kNames[] = {
      "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
      "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
      "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
      "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
      "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce",
  };
  // Catches a missing or extra name but not a swapped one: the names must stay in the enum's
  // order.
  static_assert(std::size(kNames) == static_cast<size_t>(Ease::Count));
  const auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace zv
