// A small fixture for tween tests: an engine with an empty scene, frames of an exact binary
// length (1/64 s) so timings add up without rounding, and helpers to make objects and values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace zv::test {

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;

  TweenFixture() {
    Log::SetEcho(false);
    Log::ClearRecent();
    engine.StartScene();
  }

  TweenSystem& tweens() { return engine.Extension<TweenSystem>(); }

  GameObject* Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* go = engine.scene().CreateObject(name);
    go->transform().SetPosition(position);
    return go;
  }

  // Runs whole frames of `frame` real seconds until `seconds` have passed.
  void Run(double seconds, float frame = kFrame) {
    const long n = std::lround(seconds / frame);
    for (long i = 0; i < n; ++i) engine.Frame(frame);
  }

  // Declared before the engine, so the values tweens write outlive it.
  std::vector<std::string> journal;
  float value = 0.0f;
  Engine engine;
};

// glm vectors compared component-wise with a tolerance.
inline ::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tol)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace zv::test
