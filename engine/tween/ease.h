// Eases: the curves that map a tween's normalised time t in [0, 1] to its progress.
//
// Every ease returns exactly 0 at t <= 0 and exactly 1 at t >= 1, so a finished tween sits
// exactly on its end value. Between the ends "back" and "elastic" eases overshoot (progress
// below 0 or above 1); the others stay within [0, 1].
//
// Tweens default to Ease::OutQuad, f(t) = t (2 - t); sequences default to Ease::Linear.
#pragma once

#include <cstdint>
#include <string_view>

namespace zv {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Count
};

// Progress of `ease` at normalised time `t`. An out-of-range ease value behaves as Linear.
float EaseProgress(Ease ease, float t);

// The ease's name as written here ("OutQuad"), for logs and test names; "?" when out of range.
std::string_view EaseName(Ease ease);

}  // namespace zv
