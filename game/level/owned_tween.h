// OwnedTween: a tween handle held by a component for a tween it started (a spin, a pulse), so
// it can replace that tween later. Copying the component (instantiation) does not copy the
// handle: a copy never controls the tween of the object it was made from.
#pragma once

#include "engine/tween/tween.h"

namespace zv {

class OwnedTween {
 public:
  OwnedTween() = default;
  OwnedTween(const OwnedTween&) {}
  OwnedTween& operator=(const OwnedTween&) { return *this; }

  OwnedTween& operator=(const TweenHandle& handle) {
    handle_ = handle;
    return *this;
  }
  const TweenHandle& handle() const { return handle_; }
  bool IsActive() const { return handle_.IsActive(); }
  void Kill() {
    handle_.Kill();
    handle_ = TweenHandle();
  }

 private:
  TweenHandle handle_;
};

}  // namespace zv
