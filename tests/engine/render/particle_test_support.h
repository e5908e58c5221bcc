// Helpers shared by the particle system tests: a quiet system that only does what a test asks
// for, and a frame runner with a binary-exact frame time.
#pragma once

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

namespace zv::test {

// 1/64 s sums exactly in binary floating point, so frame counts and ages are exact.
inline constexpr float kFrame = 1.0f / 64.0f;

// A system at the root (or under `parent`) emitting nothing until a test configures it:
// immortal, motionless particles with room for plenty.
inline ParticleSystem* QuietSystem(Engine& e, const char* name = "fx",
                                   Transform* parent = nullptr) {
  GameObject* go = e.scene().CreateObject(name, parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 1000.0f;
  ps->main.startSpeed = 0.0f;
  ps->main.maxParticles = 10000;
  ps->emission.rateOverTime = 0.0f;
  return ps;
}

inline void RunSeconds(Engine& e, float seconds, float frame = kFrame) {
  const int frames = static_cast<int>(std::lround(seconds / frame));
  for (int i = 0; i < frames; ++i) e.Frame(frame);
}

}  // namespace zv::test
