// RectMask: clips the element's children to its rectangle, for drawing and for pointer hits: a
// cell scrolled out of a scroll view's viewport is neither drawn nor pressable. Put it on the
// viewport. The masking element itself is not clipped by its own mask.
#pragma once

#include "engine/core/behaviour.h"

namespace zv {

class RectMask : public Behaviour {
  ZV_COMPONENT(RectMask)
 public:
  RectMask() = default;
  RectMask(const RectMask&) = default;
};

}  // namespace zv
