/*
 * Steps the engine one frame at a time with scripted input: Tap and PressKey file events under
 * coming frame numbers, and RunFrame moves those due into the engine's queue before it runs the
 * frame.
 */
#include "platform/headless/headless_backend.h"

namespace zv {

void HeadlessBackend::Tap(glm::vec2 screen) {
  const long next = engine_.time().frameCount + 1;
  InputEvent down{InputEvent::Type::PointerDown, screen};
  InputEvent up{InputEvent::Type::PointerUp, screen};
  Schedule(next, down);
  Schedule(next, up);
}

void HeadlessBackend::PressKey(KeyCode key) {
  const long next = engine_.time().frameCount + 1;
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = key;
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  Schedule(next, down);
  Schedule(next + 1, up);
}

void HeadlessBackend::RunFrame() {
  const long frame = engine_.time().frameCount + 1;
  // Everything due up to this frame goes in, in frame order, so nothing scheduled is lost.
  while (!scripted_.empty() && scripted_.begin()->first <= frame) {
    for (const InputEvent& e : scripted_.begin()->second) engine_.input().queued.push_back(e);
    scripted_.erase(scripted_.begin());
  }
  engine_.Frame(frameSeconds_);
}

void HeadlessBackend::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame();
}

void HeadlessBackend::RunSeconds(double seconds) {
  double elapsed = 0.0;
  // The small margin absorbs rounding in the sum, which could otherwise cost an extra frame. Zero
  // or negative seconds run nothing.
  while (elapsed + 1e-9 < seconds) {
    RunFrame();
    elapsed += frameSeconds_;
  }
}

}  // namespace zv
