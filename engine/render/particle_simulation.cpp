// ParticleSystem's per-frame simulation: age, move and recolour the live particles, drop the
// dead ones, then emit for the time that passed. Runs at LateFrame for up to thousands of
// particles, so the loop allocates nothing and reads each setting once per step.
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace zv {
namespace {

constexpr float kGravity = 9.81f;
// Upper bound of the particle array whatever maxParticles says: a typo in scene data must not
// reserve gigabytes.
constexpr int kParticleCap = 100000;
// A step longer than this many cycles (a tiny duration) only emits for the last of them.
constexpr int kMaxWrapsPerStep = 64;

struct ShapePoint {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec2 uv{0.5f};
};

// Every shape takes exactly three draws, so switching shapes never shifts the draws of the
// start values that follow.
ShapePoint SampleShape(const ShapeModule& s, RandomSource& rng) {
  const float u = rng.Value();
  const float v = rng.Value();
  const float w = rng.Value();
  ShapePoint p;
  if (!s.enabled) return p;
  const float radius = std::max(0.0f, s.radius);
  const float inner = 1.0f - std::clamp(s.radiusThickness, 0.0f, 1.0f);
  const float arc = glm::radians(std::clamp(s.arc, 0.0f, 360.0f));
  auto discUv = [&](const glm::vec3& pos) {
    return radius > 0.0f ? glm::vec2(pos) / (2.0f * radius) + 0.5f : glm::vec2(0.5f);
  };
  switch (s.shapeType) {
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
      const float z = s.shapeType == ParticleShapeType::Sphere ? 2.0f * u - 1.0f : u;
      const float phi = glm::two_pi<float>() * v;
      const float rxy = std::sqrt(std::max(0.0f, 1.0f - z * z));
      p.direction = {rxy * std::cos(phi), rxy * std::sin(phi), z};
      // Uniform in volume between the inner and outer shells.
      const float in3 = inner * inner * inner;
      const float r = radius * std::cbrt(in3 + (1.0f - in3) * w);
      p.position = p.direction * r;
      p.uv = discUv(p.position);
      break;
    }
    case ParticleShapeType::Circle:
    case ParticleShapeType::Cone: {
      const float theta = arc * u;
      const float in2 = inner * inner;
      const float rho = std::sqrt(in2 + (1.0f - in2) * v);  // uniform over the ring's area
      const glm::vec3 radial{std::cos(theta), std::sin(theta), 0.0f};
      p.position = radial * (radius * rho);
      if (s.shapeType == ParticleShapeType::Circle) {
        p.direction = radial;
      } else {
        // Further from the axis, further tilted: the outer rim leaves at the full angle.
        const float tilt = glm::radians(std::clamp(s.angle, 0.0f, 90.0f)) * rho;
        p.direction = radial * std::sin(tilt) + glm::vec3(0.0f, 0.0f, std::cos(tilt));
      }
      p.uv = discUv(p.position);
      break;
    }
    case ParticleShapeType::Box:
      p.position = (glm::vec3(u, v, w) - 0.5f) * s.boxSize;
      p.direction = {0.0f, 0.0f, 1.0f};
      p.uv = {u, v};
      break;
    case ParticleShapeType::Edge:
      p.position = {(2.0f * u - 1.0f) * radius, 0.0f, 0.0f};
      p.direction = {0.0f, 1.0f, 0.0f};
      p.uv = {u, 0.5f};
      break;
  }
  return p;
}

}  // namespace

struct ParticleSystem::Frame {
  glm::mat4 localToWorld{1.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the system's world rotation
  bool world = false;                          // simulation space is World
  glm::vec3 gravity{0.0f};                     // in simulation space
  glm::quat velocityToSim{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat shapeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool textureSampling = false;
};

ParticleSystem::Frame ParticleSystem::MakeFrame() const {
  Frame f;
  if (const GameObject* go = gameObject()) {
    f.localToWorld = go->transform().localToWorldMatrix();
    f.rotation = go->transform().rotation();
  }
  f.world = main.simulationSpace == ParticleSimulationSpace::World;
  const glm::quat toLocal = glm::inverse(f.rotation);
  const glm::vec3 g(0.0f, -kGravity * main.gravityModifier, 0.0f);
  f.gravity = f.world ? g : toLocal * g;
  const bool volWorld = velocityOverLifetime.space == ParticleSimulationSpace::World;
  if (volWorld != f.world) f.velocityToSim = f.world ? f.rotation : toLocal;
  f.shapeRotation = Transform::QuatFromEuler(shape.rotation);
  f.textureSampling = shape.enabled && shape.texture && shape.texture->hasPixels();
  return f;
}

void ParticleSystem::Simulate(float seconds) {
  const float dt = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  if (particles_.empty() && !playing_) return;
  const Frame f = MakeFrame();
  UpdateParticles(f, dt);

  if (emitting_) {
    float remaining = dt;
    if (delayLeft_ > 0.0f) {
      const float waited = std::min(delayLeft_, remaining);
      delayLeft_ -= waited;
      remaining -= waited;
    }
    const float duration = std::max(main.duration, 0.001f);
    if (delayLeft_ <= 0.0f && remaining > 0.0f && cycleTime_ >= duration) {
      // The duration was shortened under a running cycle (the boost trail sets its duration
      // per use): that cycle is over, with no catch-up emission for the time cut off.
      cycleTime_ = 0.0f;
      if (!main.looping) {
        cycleTime_ = duration;
        emitting_ = false;
      }
    }
    if (emitting_ && delayLeft_ <= 0.0f && remaining > 0.0f) {
      float t0 = cycleTime_;
      float t1 = t0 + remaining;
      for (int wraps = 0;; ++wraps) {
        if (t1 < duration) {
          EmitOver(f, t0, t1);
          cycleTime_ = t1;
          break;
        }
        EmitOver(f, t0, duration);
        if (!main.looping) {
          cycleTime_ = duration;
          emitting_ = false;
          break;
        }
        t0 = 0.0f;
        t1 -= duration;
        if (wraps >= kMaxWrapsPerStep) t1 = std::fmod(t1, duration);
      }
    }
  }
  // A finished one-shot effect stops playing once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::UpdateParticles(const Frame& f, float dt) {
  const bool vol = velocityOverLifetime.enabled;
  const bool col = colorOverLifetime.enabled;
  const bool siz = sizeOverLifetime.enabled;
  const VelocityOverLifetimeModule& v = velocityOverLifetime;
  const glm::vec3 gravityStep = f.gravity * dt;
  size_t kept = 0;
  const size_t n = particles_.size();
  for (size_t i = 0; i < n; ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    const float t = p.age / p.lifetime;
    p.velocity += gravityStep;
    glm::vec3 velocity = p.velocity;
    if (vol) {
      const glm::vec3 extra(v.x.Evaluate(t) * v.xMultiplier, v.y.Evaluate(t) * v.yMultiplier,
                            v.z.Evaluate(t) * v.zMultiplier);
      velocity += f.velocityToSim * extra;
    }
    p.simPosition += velocity * dt;
    p.rotation += p.angularVelocity * dt;
    p.color = col ? p.startColor * colorOverLifetime.color.Evaluate(t) : p.startColor;
    p.size = siz ? p.startSize * sizeOverLifetime.size.Evaluate(t) : p.startSize;
    p.position =
        f.world ? p.simPosition : glm::vec3(f.localToWorld * glm::vec4(p.simPosition, 1.0f));
    particles_[kept++] = p;
  }
  particles_.resize(kept);  // shrinking keeps the capacity
}

void ParticleSystem::EmitOver(const Frame& f, float t0, float t1) {
  if (!emission.enabled || !(t1 > t0)) return;
  int count = 0;
  if (emission.rateOverTime > 0.0f) {
    emitAccumulator_ += emission.rateOverTime * (t1 - t0);
    // The small allowance stops 60 steps of 1/60 s at 10 per second from summing to 9.9999.
    const float whole = std::floor(emitAccumulator_ + 1e-4f);
    emitAccumulator_ -= whole;
    count += static_cast<int>(std::min(whole, static_cast<float>(kParticleCap)));
  }
  for (const ParticleBurst& b : emission.bursts) {
    const int cycles = std::clamp(b.cycles, 1, 1000);
    for (int c = 0; c < cycles; ++c) {
      const float at = b.time + static_cast<float>(c) * std::max(0.0f, b.interval);
      if (at >= t1) break;
      if (at >= t0) count += std::max(0, b.count);
    }
  }
  if (count > 0) Emit(f, std::min(count, kParticleCap));
}

void ParticleSystem::Emit(const Frame& f, int count) {
  const int limit = std::clamp(main.maxParticles, 0, kParticleCap);
  count = std::min(count, limit - particleCount());
  if (count <= 0) return;
  if (particles_.capacity() < static_cast<size_t>(limit))
    particles_.reserve(static_cast<size_t>(limit));
  for (int i = 0; i < count; ++i) {
    // Draw order is part of the seed's meaning: shape, lifetime, speed, size, rotation,
    // colour, spin.
    const ShapePoint s = SampleShape(shape, rng_);
    Particle p;
    p.lifetime = main.startLifetime.Draw(rng_);
    const float speed = main.startSpeed.Draw(rng_);
    p.startSize = main.startSize.Draw(rng_) * main.startSizeMultiplier;
    p.rotation = main.startRotation.Draw(rng_);
    p.startColor = main.startColor.Draw(rng_);
    p.angularVelocity =
        rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Draw(rng_) : 0.0f;
    if (!(p.lifetime > 0.0f)) continue;
    if (f.textureSampling) {
      const glm::vec4 texel = shape.texture->Sample(s.uv);
      if (texel.w < shape.textureClipThreshold) continue;
      if (shape.textureColorAffectsParticles) {
        p.startColor = glm::vec4(glm::vec3(p.startColor) * glm::vec3(texel), p.startColor.w);
      }
      if (shape.textureAlphaAffectsParticles) p.startColor.w *= texel.w;
    }
    const glm::vec3 local = f.shapeRotation * s.position + shape.position;
    const glm::vec3 dir = f.shapeRotation * s.direction;
    if (f.world) {
      p.simPosition = glm::vec3(f.localToWorld * glm::vec4(local, 1.0f));
      p.velocity = f.rotation * dir * speed;
      p.position = p.simPosition;
    } else {
      p.simPosition = local;
      p.velocity = dir * speed;
      p.position = glm::vec3(f.localToWorld * glm::vec4(local, 1.0f));
    }
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(0.0f)
                                        : p.startColor;
    p.size =
        sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(0.0f) : p.startSize;
    particles_.push_back(p);
  }
}

}  // namespace zv
