// EffectSceneData: the designer-tuned looks of the game's particle effects — the ship's
// explosion, a planet shattering in boost mode, the blast-off puff, the portal swirl, the boost
// trail, the zone-pass burst, the galaxy title and the background effects of the zones — read
// from assets/data/effects.json (resource "data/effects").
//
// An effect is a list of layers: layer 0 is the particle system on the effect's own object,
// every further layer a particle system on a child object, in order (so the boost trail's
// children 0 and 1 are layers 1 and 2). The galaxy title is the one exception: its child 0 is
// the title picture, and its layers 1, 2... go on children 1, 2...
//
// Units: world units, seconds, degrees; speeds in units per second. Colours are [r, g, b, a] in
// [0, 1]. Lifetime-relative values take the particle's age from 0 (birth) to 1 (death).
//
// Keys starting with '_' are notes for designers and are ignored; any other unknown key is
// named in a log line (a misspelt key would otherwise be silently lost).
//
// Format defaults: every key of a layer (EffectLayerData) and of a burst is optional, and the
// member initialisers below are the one statement of their defaults; an effect's "spin" and
// "parallax" default to 0. Everything else (each effect, its layers, the title's own keys) is
// required. The file reads whole or not at all (engine/data/scene_data.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"
#include "engine/render/particle_modules.h"

namespace zv {

// The picture each particle is drawn with. Dot is the drawing backend's soft round dot; the
// others are painted by effect_pictures.h.
enum class EffectPicture { Dot, Spark, Shard, Ring, Puff, Planet };
inline constexpr int kEffectPictureCount = 6;
const char* EffectPictureName(EffectPicture picture);

// A value drawn per particle from [min, max]; a constant when they are equal.
struct EffectRange {
  float min = 0.0f;
  float max = 0.0f;
  bool operator==(const EffectRange&) const = default;
};

struct EffectBurstData {
  float time = 0.0f;  // seconds into each cycle
  int count = 0;
  int cycles = 1;
  float interval = 0.01f;
  bool operator==(const EffectBurstData&) const = default;
};

// One particle system. Every field has the default written here; a layer in the file lists
// only what differs from it.
struct EffectLayerData {
  std::string name = "Layer";  // the object's name (layer 0: the effect's own name)
  glm::vec3 position{0.0f};    // local position of a child layer's object
  glm::vec3 rotation{0.0f};    // local Euler degrees of a child layer's object

  // ---- timing ----
  float duration = 1.0f;  // one emission cycle
  bool looping = false;
  float startDelay = 0.0f;
  bool realTime = false;  // runs on while the game is paused (time scale 0)
  bool world = true;      // particles stay where they were born (false: they move with it)
  int maxParticles = 0;   // 0: enough for the bursts and the rate

  // ---- start values ----
  EffectRange lifetime{1.0f, 1.0f};
  EffectRange speed{0.0f, 0.0f};
  EffectRange size{0.2f, 0.2f};
  EffectRange startRotation{0.0f, 0.0f};  // degrees (pictures turn; a dot looks the same)
  EffectRange spin{0.0f, 0.0f};           // degrees per second
  glm::vec4 color{1.0f};
  bool randomColor = false;  // draw each particle's colour between color and color2
  glm::vec4 color2{1.0f};
  float gravity = 0.0f;  // multiplies (0, -9.81, 0) units/s²

  // ---- emission ----
  float rate = 0.0f;  // particles per second
  std::vector<EffectBurstData> bursts;

  // ---- shape ----
  bool shapeEnabled = true;  // false: born at the centre, moving along +z
  ParticleShapeType shape = ParticleShapeType::Circle;
  float radius = 0.1f;
  float thickness = 1.0f;  // 0: on the outline only, 1: the whole area
  float angle = 25.0f;     // cone opening
  float arc = 360.0f;
  glm::vec3 box{1.0f, 1.0f, 0.0f};
  glm::vec3 shapeRotation{0.0f};
  float textureClip = 0.0f;  // with a picture on the shape: texels below this alpha emit nothing

  // ---- over the lifetime ----
  glm::vec3 endColor{1.0f};         // colour multiplier reached at death (white at birth)
  float fadeIn = 0.0f;              // age at which alpha is full (0: born at full alpha)
  float fadeOut = 1.0f;             // age from which alpha falls to 0 at death (1: no fade)
  std::vector<glm::vec2> sizeKeys;  // (age, size multiplier) pairs; none: constant size
  glm::vec3 velocity{0.0f};         // extra velocity, in the layer's simulation space

  // ---- drawing ----
  EffectPicture picture = EffectPicture::Dot;
  bool additive = true;  // glows add light; false blends by alpha (smoke, shards)
  int sortingOrder = 0;
  bool shipColor = false;  // tinted with the player's ship colour at every level start

  bool operator==(const EffectLayerData&) const = default;
};

struct EffectData {
  std::vector<EffectLayerData> layers;
  float spin = 0.0f;  // the effect's object turns about its own z axis, degrees per second
  // Background effects: the fraction of the camera's motion their particles follow (0: they lie
  // on the level's plane, 1: they stay put on screen). Between the two they scroll slower than
  // the planets, so they read as far away.
  float parallax = 0.0f;
  bool operator==(const EffectData&) const = default;
};

struct TitleEffectData {
  EffectData effect;                      // root + further systems (child 0 is the picture)
  glm::vec3 position{0.0f, 3.2f, 10.0f};  // local to the main camera
  // The picture's height in world units (every title's letters the same size); its width
  // follows the picture's aspect, narrowed to at most pictureMaxWidth for a long name.
  float pictureHeight = 1.9f;
  float pictureMaxWidth = 9.4f;
  float fadeIn = 0.35f;   // seconds for the picture to appear
  float fadeOut = 0.7f;   // seconds it fades at the end of the root's cycle
  float calmFade = 0.8f;  // seconds of each fade with reduced motion (no sparkles then)
  int sortingOrder = 60;  // the picture's draw order
  bool operator==(const TitleEffectData&) const = default;
};

struct EffectSceneData {
  static constexpr size_t kBackgroundCount = 7;  // zones cycle through seven backgrounds
  static constexpr size_t kBoostLayers = 3;      // the root and children 0 and 1

  EffectData characterExplode;  // template: the ship's explosion
  EffectData planetExplode;     // template: a planet shattering in boost mode
  EffectData blastOffEffect;    // template: the puff at blast-off (local +y along the launch)
  EffectData portalEffect;      // template: the portal swirl
  EffectData boostModeEffect;   // on the ship: the boost trail
  EffectData winEffect;         // on the ship: the zone-pass burst
  EffectData winEffect2;
  TitleEffectData galaxyTitleEffect;
  std::vector<EffectData> galaxyBackgroundEffect;  // kBackgroundCount entries, by zone mod 7
  EffectData bgPlanetsParticle;                    // the distant planets behind every zone
  bool operator==(const EffectSceneData&) const = default;
};

inline constexpr const char* kEffectSceneResource = "data/effects";

void VisitSceneFields(SceneFields& f, EffectBurstData& b);
void VisitSceneFields(SceneFields& f, EffectLayerData& l);
void VisitSceneFields(SceneFields& f, EffectData& e);
void VisitSceneFields(SceneFields& f, TitleEffectData& t);
void VisitSceneFields(SceneFields& f, EffectSceneData& d);

}  // namespace zv
