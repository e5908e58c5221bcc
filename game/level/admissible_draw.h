// DrawAdmissible: the level generator's "draw a random integer in [lo, hi), and draw again while
// it is rejected" rules, made safe. It draws once, uniformly among the values of the range that
// are not rejected, which is exactly the distribution the redraw loop gives when such values
// exist, and returns nothing when there are none (where the loop would never end).
//
// The range follows Random::Range: [lo, hi), and {lo} when hi <= lo.
// `rejected(value)` must be a pure test; it is called up to twice per value. One Random::Range
// draw is made when at least one value is admissible, none otherwise.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/random.h"

namespace zv {

template <class Rejected>
std::optional<std::int32_t> DrawAdmissible(std::int32_t lo, std::int32_t hi, Rejected&& rejected) {
  const std::int32_t end = hi > lo ? hi : lo + 1;
  std::int32_t count = 0;
  for (std::int32_t v = lo; v < end; ++v) {
    if (!rejected(v)) ++count;
  }
  if (count == 0) return std::nullopt;
  std::int32_t pick = Random::Range(0, count);
  for (std::int32_t v = lo; v < end; ++v) {
    if (rejected(v)) continue;
    if (pick == 0) return v;
    --pick;
  }
  return std::nullopt;  // unreachable with a pure `rejected`
}

}  // namespace zv
