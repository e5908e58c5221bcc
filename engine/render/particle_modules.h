// The settings of a ParticleSystem, grouped as modules the scene configures and the game
// changes at run time (start colour, durations, the velocity's z multiplier...), and the live
// particle the drawing backend reads.
//
// Units: seconds, world units, degrees; speeds in units per second. Lifetime-relative values
// (gradients, curves) take the particle's normalised age, 0 at birth and 1 at death.
// Every field is read at each simulation step, so a change applies from the next frame; start
// values apply to particles born after the change.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace zv {

// Local: particles move with the system's transform (they are stored relative to it).
// World: once born they stay where they were emitted, whatever the emitter does.
enum class ParticleSimulationSpace { Local, World };

enum class ParticleShapeType {
  Sphere,      // points in a ball of `radius`, moving outward
  Hemisphere,  // the +z half of a sphere
  Circle,      // points on a disc of `radius` in the local xy plane, moving outward in it
  Cone,        // from a disc of `radius` in the xy plane, along +z, opening by `angle`
  Box,         // points in a box of `boxSize` centred on the origin, moving along +z
  Edge,        // points on a line from -radius to +radius along local x, moving along +y
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct MainModule {
  float duration = 5.0f;  // one emission cycle
  bool looping = true;
  float startDelay = 0.0f;  // before the first cycle of each Play
  MinMaxFloat startLifetime = 5.0f;
  MinMaxFloat startSpeed = 5.0f;
  MinMaxFloat startSize = 1.0f;
  float startSizeMultiplier = 1.0f;  // multiplies every start size drawn
  MinMaxFloat startRotation = 0.0f;  // degrees about the view axis
  MinMaxColor startColor = glm::vec4(1.0f);
  float gravityModifier = 0.0f;  // multiplies (0, -9.81, 0) world units/s²
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;  // emission pauses while this many are alive
  bool playOnAwake = true;  // restart whenever the object becomes active
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;  // real time: runs on at time scale 0
  // With useAutoRandomSeed each system draws from its own stream seeded at creation (stable
  // for a given scene build); otherwise every Play that starts emission reseeds with
  // randomSeed, so each play looks the same.
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval`
// seconds apart. Bursts fire at cycle times in [0, duration).
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
  int cycles = 1;
  float interval = 0.01f;
};

struct EmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second, spread evenly
  std::vector<ParticleBurst> bursts;
};

struct ShapeModule {
  bool enabled = true;  // off: every particle starts at the origin moving along +z
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1.0f;
  float radiusThickness = 1.0f;  // 0 = on the outline only, 1 = the whole area or volume
  float angle = 25.0f;           // cone opening, degrees from the axis
  float arc = 360.0f;            // degrees of the circle or cone used, from local +x
  glm::vec3 boxSize{1.0f};
  glm::vec3 position{0.0f};  // offset of the shape within the system's object
  glm::vec3 rotation{0.0f};  // Euler degrees (Transform's order), applied before position
  // A picture spread over the shape: a particle born at a point takes the texel's colour
  // (circle, cone, sphere: the shape's xy square; box: its xy face; edge: along the line).
  // Needs pixels (a texture loaded through SpriteCache); a texture without pixels changes
  // nothing here, and the backend may still use its name.
  TextureRef texture;
  bool textureColorAffectsParticles = true;
  bool textureAlphaAffectsParticles = true;
  // Particles whose texel alpha is below this are not born (0 keeps every one), so a title
  // picture's transparent background emits nothing.
  float textureClipThreshold = 0.0f;
};

// Adds velocity by age: axis value = multiplier × curve(age). The curves default to the
// constant 1, so with constant curves the multipliers are the speeds (zMultiplier = 50 moves
// particles at 50 units/s along z).
struct VelocityOverLifetimeModule {
  bool enabled = false;
  Curve x, y, z;
  float xMultiplier = 0.0f;
  float yMultiplier = 0.0f;
  float zMultiplier = 0.0f;
  ParticleSimulationSpace space = ParticleSimulationSpace::Local;
};

// Multiplies the start colour by the gradient at the particle's age.
struct ColorOverLifetimeModule {
  bool enabled = false;
  Gradient color;
};

// Multiplies the start size by the curve at the particle's age.
struct SizeOverLifetimeModule {
  bool enabled = false;
  Curve size;
};

struct RotationOverLifetimeModule {
  bool enabled = false;
  MinMaxFloat angularVelocity = 45.0f;  // degrees per second, drawn at birth
};

// How the backend draws the particles: a soft round dot per particle, or the material's main
// texture when a material is set, combined by the blend mode (glows are additive).
struct ParticleRendererModule {
  BlendMode blendMode = BlendMode::Additive;
  std::shared_ptr<Material> material;  // may be null
  int sortingOrder = 0;
};

// One live particle. The backend draws `position` (world), `size` (world units), `color`
// and `rotation` (degrees); the rest is simulation state.
struct Particle {
  glm::vec3 position{0.0f};     // world, as of the last simulation step
  glm::vec3 simPosition{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};     // in the simulation space: start speed plus gravity so far
  glm::vec4 startColor{1.0f};
  glm::vec4 color{1.0f};
  float startSize = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;
  float angularVelocity = 0.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

}  // namespace zv
