/*
 * Turns an object's movement into extra particle velocity, and separately spins an object about z.
 * Each late update takes the distance moved since the last one, divides it by the frame time,
 * scales it and adds it to each system's own velocity. Those own velocities are gathered once,
 * before the sum first overwrites them.
 */
#include "game/effects/effect_motion.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/det_math.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

namespace zv {

// Only the settings are copied; the clone gathers its own systems instead of driving the
// original's.
ParallaxDrift::ParallaxDrift(const ParallaxDrift& other)
    : Behaviour(other), follow(other.follow), jumpLimit(other.jumpLimit) {}

void ParallaxDrift::Collect() {
  if (collected_) return;
  collected_ = true;
  // The systems' own velocities are read once, before this component ever changes them.
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    VelocityOverLifetimeModule& v = ps->velocityOverLifetime;
    const glm::vec3 own =
        v.enabled ? glm::vec3(v.xMultiplier, v.yMultiplier, v.zMultiplier) : glm::vec3(0.0f);
    systems_.push_back({ps, own});
    v.enabled = true;
    v.space = ParticleSimulationSpace::World;
    // A constant curve of 1 makes the multipliers the velocity itself.
    v.x = v.y = v.z = Curve(1.0f);
  }
}

void ParallaxDrift::Apply(const glm::vec3& carried) {
  carried_ = carried;
  for (const Entry& e : systems_) {
    ParticleSystem* ps = e.system.get();
    if (!ps) continue;
    VelocityOverLifetimeModule& v = ps->velocityOverLifetime;
    const glm::vec3 total = e.own + carried;
    v.xMultiplier = total.x;
    v.yMultiplier = total.y;
    v.zMultiplier = total.z;
  }
}

void ParallaxDrift::OnEnable() {
  // Whatever the camera did while this was off is not motion to follow.
  hasLast_ = false;
}

void ParallaxDrift::LateUpdate() {
  Collect();
  const glm::vec3 now = transform().position();
  const float dt = Time::deltaTime();
  if (!hasLast_) {
    hasLast_ = true;
    last_ = now;
    Apply(glm::vec3(0.0f));
    return;
  }
  const glm::vec3 moved = now - last_;
  last_ = now;
  // A jump would give a huge velocity for one frame, so playing systems restart where they now
  // are.
  if (glm::length(moved) > jumpLimit) {
    for (const Entry& e : systems_) {
      if (ParticleSystem* ps = e.system.get(); ps && ps->isPlaying()) {
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->Play(false);
      }
    }
    Apply(glm::vec3(0.0f));
    return;
  }
  // While the game is paused nothing moves; the last velocity is kept for when it resumes.
  if (dt <= 0.0f) return;
  // With follow 0.85, moving 0.1 units in 0.02 s is 5 units/s, so 4.25 is carried.
  Apply(moved / dt * follow);
}

void EffectSpin::Update() {
  const float dt = realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (dt <= 0.0f || degreesPerSecond == 0.0f) return;
  const glm::quat turn = dm::AngleAxis(glm::radians(degreesPerSecond * dt), glm::vec3(0, 0, 1));
  // Multiplying on the right turns about the object's own z axis.
  transform().SetLocalRotation(transform().localRotation() * turn);
}

}  // namespace zv
