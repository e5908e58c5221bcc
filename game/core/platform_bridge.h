// The two platform facilities the game flow needs that the engine does not offer yet, as
// engine extensions of Engine::Current() (so every engine, and every test, starts clean):
//
// - StoreReview: may a rating request be made now, and the request. The local facility allows
//   one request per engine and counts what was asked; the desktop build shows it as a message.
// - ScreenCapture: the screen as a texture, captured after drawing. Headless, the picture is a
//   texture named "screenshot" of the screen's size without pixels; a drawing backend installs
//   a grabber that returns the real pixels.
//
// These are the adapters to swap for engine/services' versions once those land.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace zv {

class StoreReview : public EngineExtension {
 public:
  static StoreReview& Get() { return Engine::Current()->Extension<StoreReview>(); }
  bool CanRequestReview() const { return requests_ == 0; }
  void RequestReview() { requests_ += 1; }
  std::int32_t requestCount() const { return requests_; }

 private:
  std::int32_t requests_ = 0;
};

class ScreenCapture : public EngineExtension {
 public:
  using Grabber = std::function<TextureRef()>;
  static ScreenCapture& Get() { return Engine::Current()->Extension<ScreenCapture>(); }
  TextureRef Capture();
  void SetGrabber(Grabber grabber) { grabber_ = std::move(grabber); }
  std::int32_t captureCount() const { return captures_; }

 private:
  Grabber grabber_;
  std::int32_t captures_ = 0;
};

}  // namespace zv
