#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace zv {

void Image::SetFillAmount(float amount) {
  // std::clamp passes NaN through, and a NaN gauge would poison every later comparison.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace zv
