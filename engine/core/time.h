// Time as the game reads it, advanced by the engine's frame loop.
//
// Units are seconds. A frame's real time is capped at kMaxFrameTime; scaled frame time is that
// times `timeScale`. Fixed steps of kFixedDeltaTime scaled seconds run first in a frame, as many
// whole steps as the accumulated scaled time allows; inside a fixed step `deltaTime` reads as
// the fixed interval. A change of the time scale applies from the next frame. At time scale 0
// there are no fixed steps and scaled time stands still; real time runs on.
#pragma once

namespace zv {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxFrameTime = 0.333f;

  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds since the scene started (advanced per frame).
  static double time();
  // Real seconds since the scene started (advanced per frame, unaffected by the time scale).
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static long frameCount();
  static bool inFixedTimeStep();
  // Whether this engine's frames are drawn. Headless runs that never draw a frame (the sim, the
  // frame benchmarks) turn it off, and work that only changes what is seen skips itself:
  // particles and trails are not simulated, behaviours that only drive looks get no steps.
  // Nothing of the gameplay reads what is skipped, so a run plays the same either way.
  static bool framesDrawn();
};

// The engine's time state; one per Engine.
struct TimeState {
  float timeScale = 1.0f;
  float frameTimeScale = 1.0f;  // the scale in force for the current frame
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedAccumulator = 0.0;
  long frameCount = 0;
  bool inFixedStep = false;
  bool framesDrawn = true;
};

}  // namespace zv
