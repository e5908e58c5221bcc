// Two small behaviours that move effects the particle modules alone cannot:
//
// ParallaxDrift — on a background effect carried by the main camera. Its particles live in world
// space (once born they stay put), so without help they would scroll past exactly like the
// planets. Every frame it measures how far its object (the camera) moved and makes every
// particle system of its tree carry its particles along a fraction `follow` of that motion,
// through their velocity-over-lifetime module (on top of the velocity the scene data gave
// them). The particles then scroll at (1 - follow) of the camera's speed and read as far away.
// A move longer than `jumpLimit` in one frame is a cut (the camera put back at a level start),
// not motion: the systems restart, so the view is filled again at the new place.
//
// EffectSpin — turns its object about its own z axis, so particles simulated in local space
// spiral (the portal swirl). Real time by default, like the copies it turns, which are removed
// in real time.
//
// Both are plain scene components; copies made from templates copy their settings.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace zv {

class ParticleSystem;

class ParallaxDrift : public Behaviour {
  ZV_COMPONENT(ParallaxDrift)
 public:
  bool LooksOnly() const override { return true; }
  ParallaxDrift() = default;
  // Copies the settings; the copy finds its own systems.
  ParallaxDrift(const ParallaxDrift& other);

  float follow = 0.85f;    // fraction of the object's motion the particles follow, 0..1
  float jumpLimit = 5.0f;  // world units in one frame: beyond it the move is a cut

  void OnEnable() override;
  void LateUpdate() override;

  // The velocity (world units per second) the particles were last given on top of their own.
  const glm::vec3& carried() const { return carried_; }

 private:
  struct Entry {
    Ref<ParticleSystem> system;
    glm::vec3 own{0.0f};  // the velocity the scene data gave the system
  };
  void Collect();
  void Apply(const glm::vec3& carried);

  std::vector<Entry> systems_;
  bool collected_ = false;
  bool hasLast_ = false;
  glm::vec3 last_{0.0f};
  glm::vec3 carried_{0.0f};
};

class EffectSpin : public Behaviour {
  ZV_COMPONENT(EffectSpin)
 public:
  bool LooksOnly() const override { return true; }
  EffectSpin() = default;
  EffectSpin(const EffectSpin&) = default;

  float degreesPerSecond = 0.0f;  // positive turns x towards y
  bool realTime = true;           // false: scaled time, stops while the game is paused

  void Update() override;
};

}  // namespace zv
