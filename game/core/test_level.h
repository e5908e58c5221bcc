// TestLevel: marks a hand-built level in the scene. When first started it tells the test
// manager that a level is present (editLevel), so level starts keep it and generate nothing.
#pragma once

#include "engine/core/behaviour.h"

namespace zv {

class TestLevel : public Behaviour {
  ZV_COMPONENT(TestLevel)

 public:
  TestLevel() = default;
  TestLevel(const TestLevel&) = default;

  void Start() override;
};

}  // namespace zv
