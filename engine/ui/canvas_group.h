// CanvasGroup: an alpha and interaction switch for a UI element and everything under it.
// Drawing multiplies every graphic's alpha by the product of the groups above it; pointer
// routing skips elements under a group that is not interactable or does not block raycasts.
#pragma once

#include "engine/core/component.h"

namespace zv {

class CanvasGroup : public Component {
  ZV_COMPONENT(CanvasGroup)
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup&) = default;

  float alpha = 1.0f;  // 0 transparent .. 1 opaque
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace zv
