// ParticleSystem: a particle effect on its object, simulated on the CPU every frame at the
// engine's LateFrame phase (after LateUpdate) and drawn by the backend from `particles()`.
//
// States: playing (Play until Stop, or until a non-looping system has emitted its whole
// duration and its last particle has died), emitting (playing, not past the end of a
// non-looping duration), stopped (not playing, no particles). Particles alive when emission
// ends keep living out their lifetimes.
//
// Time: each frame advances by Time::deltaTime() (scaled) or Time::unscaledDeltaTime() when
// main.useUnscaledTime, times main.simulationSpeed. A system whose behaviour is disabled or
// whose object is inactive in the hierarchy is not simulated (it freezes) and not drawn;
// when its object becomes active again a playOnAwake system clears and restarts. A system
// added to an object of a running scene gets that restart inside AddComponent, before the
// caller's settings: set them and call Play, or Stop it. The system is destroyed with its
// object.
//
// Hierarchy: Play, Stop and Clear with `withChildren` act on every particle system of this
// object's tree, this one first, in the order GetComponentsInChildren<ParticleSystem> gives
// (depth first, siblings in order), inactive ones included.
//
// Randomness: each system draws from its own RandomSource (never from the game's Random), seeded
// at creation from the engine's count of systems made so far, so the same scene built the
// same way gives the same particles. See MainModule for fixed seeds.
//
// Memory: the particle array is reserved for main.maxParticles at the first emission and
// compacted in place; a steady-state frame allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/render/particle_modules.h"

namespace zv {

class RenderSimulation;

class ParticleSystem : public Behaviour {
  ZV_COMPONENT(ParticleSystem)
 public:
  ParticleSystem();
  // Copies the settings; the copy starts stopped, without particles, with its own seed.
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  VelocityOverLifetimeModule velocityOverLifetime;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  RotationOverLifetimeModule rotationOverLifetime;
  ParticleRendererModule renderer;

  // Starts emitting from the beginning of the cycle (start delay first). Particles still alive
  // are kept. Does nothing to a system that is already emitting. With a fixed seed (see
  // MainModule) each start of emission reseeds.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes every live particle; the playing state is unchanged.
  void Clear(bool withChildren = true);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle (0 during the start delay).
  float time() const { return cycleTime_; }

  // The live particles, oldest first, as of the last simulation step.
  std::span<const Particle> particles() const { return particles_; }

  // Advances this system by `seconds` of its own time (already scaled), whatever its object's
  // state: ages and moves particles, removes dead ones, emits. The engine calls it each frame
  // with the frame's time; tests and tools may call it directly. Negative counts as 0.
  void Simulate(float seconds);
  // The seconds the engine advances this system by in the current frame.
  float FrameDeltaTime() const;

  void OnEnable() override;

 private:
  struct Frame;  // per-step values shared by the particle loop and emission
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void UpdateParticles(const Frame& f, float dt);
  void EmitOver(const Frame& f, float t0, float t1);
  void Emit(const Frame& f, int count);
  Frame MakeFrame() const;
  std::vector<ParticleSystem*> Targets(bool withChildren);
  void Register();

  friend class RenderSimulation;  // clears simulation_ if it goes first

  std::vector<Particle> particles_;
  RandomSource rng_;
  RenderSimulation* simulation_ = nullptr;
  float cycleTime_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace zv
