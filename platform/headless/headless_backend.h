// HeadlessBackend: runs an Engine without a window, at a fixed frame time, with scripted input.
// Deterministic: the same frame time, inputs and seed give the same frames. It is what the tests
// and the command-line simulation run on.
//
// Scripted events are queued for a frame number (Time::frameCount() during that frame, counted
// from 1) and reach the game at that frame's input phase.
#pragma once

#include <map>
#include <vector>

#include "engine/core/engine.h"

namespace zv {

class HeadlessBackend {
 public:
  explicit HeadlessBackend(Engine& engine, float frameSeconds = 1.0f / 60.0f)
      : engine_(engine), frameSeconds_(frameSeconds) {}

  float frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(float s) { frameSeconds_ = s; }

  // Queues `e` for frame `frame` (a frame already run gets it at the next frame).
  void Schedule(long frame, const InputEvent& e) { scripted_[frame].push_back(e); }
  // A press and release of the pointer at `screen` (pixels), delivered at the next frame.
  void Tap(glm::vec2 screen);
  // A key pressed at the next frame and released at the one after.
  void PressKey(KeyCode key);

  void RunFrame();
  void RunFrames(int frames);
  // Runs whole frames until at least `seconds` of real frame time have passed.
  void RunSeconds(double seconds);

 private:
  Engine& engine_;
  float frameSeconds_;
  std::map<long, std::vector<InputEvent>> scripted_;
};

}  // namespace zv
