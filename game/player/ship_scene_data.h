// ShipSceneData: the designer-tuned numbers of the ship, its effects, the main camera and the
// light, read from assets/data/ship.json (resource "data/ship").
//
// Units: world units, seconds and degrees unless a field says otherwise; colours are
// [r, g, b, a] in [0, 1]. Offsets are local to the ship (the ship's model points along +y).
//
// Every key of the file is required; the field list (ship_scene_data.cpp) gives each one's
// range. The file reads whole or not at all (engine/data/scene_data.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

// One ship model of the ship list (position = PlayerData::currentSpaceShipIndex).
struct ShipModelData {
  int variant{};      // silhouette drawn by the backend
  float size{};       // extent of the model, world units
  glm::vec4 color{};  // body colour (the chosen ship colour tints its effects)

  bool operator==(const ShipModelData&) const = default;
};

// A simple particle effect: steady emission from a small cone.
struct ShipParticleData {
  float rate{};          // particles per second
  float lifetime{};      // seconds
  float speed{};         // units per second
  float size{};          // world units
  float radius{};        // emitter radius
  float angle{};         // cone opening, degrees
  glm::vec3 offset{};    // local to the effect's parent
  glm::vec3 rotation{};  // Euler degrees of the emitter (its cone points along local +z)

  bool operator==(const ShipParticleData&) const = default;
};

struct ShipBodyData {
  glm::vec3 startPosition{};  // where every level starts
  glm::vec3 colliderSize{};   // the ship's trigger box

  bool operator==(const ShipBodyData&) const = default;
};

struct ShipTrailData {
  float time{};  // seconds a trail point lives
  float startWidth{};
  float endWidth{};
  float minVertexDistance{};
  glm::vec4 color{};  // golden

  bool operator==(const ShipTrailData&) const = default;
};

struct ShipEffectsData {
  float glowSize{};  // glow dot diameter at scale 1
  glm::vec4 glowColor{};
  float flashSize{};  // the ship's flash
  float arrowSize{};
  glm::vec3 arrowOffset{};
  float fuelIndicatorSize{};
  glm::vec3 fuelIndicatorOffset{};
  // The fraction of the full fuel time under which the low-fuel cue sounds and buzzes.
  float lowFuelFraction{};
  // The ship model's pulse while it waits at the start.
  float startPulseScale{};
  float startPulseSeconds{};
  ShipParticleData engine;          // tinted particles behind the ship
  ShipParticleData startParticles;  // shown while waiting at the start

  bool operator==(const ShipEffectsData&) const = default;
};

struct MainCameraData {
  glm::vec3 position{};  // before the aspect adaptation moves it back
  bool orthographic{};
  float fieldOfView{};       // perspective only; the value between the 9:19 and 9:16 limits
  float orthographicSize{};  // recomputed at start from the screen's aspect ratio
  int adaptPosition{};       // -1, 0 or 1
  bool maintainWidth{};
  // The smallest half height kept on screens wider than 9:16 (world units): the width-keeping
  // size would leave a landscape view too short to show the ship's 6-unit lead.
  float minimumOrthographicSize{};
  // Where the camera's axis meets the screen (viewport fractions): below the middle, so the
  // ship, which runs up to 6 units ahead of the camera, flies in the open middle of the screen
  // between the HUD's top band and its fuel gauge.
  glm::vec2 viewCenter{};
  glm::vec4 background{};

  bool operator==(const MainCameraData&) const = default;
};

struct LightData {
  glm::vec3 rotation{};  // Euler degrees
  glm::vec4 color{};
  float intensity{};  // the game flow raises it when the game first starts

  bool operator==(const LightData&) const = default;
};

struct ShipSceneData {
  ShipBodyData body;
  std::array<ShipModelData, 5> ships;
  ShipTrailData trail;
  ShipEffectsData effects;
  MainCameraData camera;
  LightData light;
  bool operator==(const ShipSceneData&) const = default;
};

inline constexpr const char* kShipSceneResource = "data/ship";

void VisitSceneFields(SceneFields& f, ShipModelData& m);
void VisitSceneFields(SceneFields& f, ShipParticleData& p);
void VisitSceneFields(SceneFields& f, ShipBodyData& b);
void VisitSceneFields(SceneFields& f, ShipTrailData& t);
void VisitSceneFields(SceneFields& f, ShipEffectsData& e);
void VisitSceneFields(SceneFields& f, MainCameraData& c);
void VisitSceneFields(SceneFields& f, LightData& l);
void VisitSceneFields(SceneFields& f, ShipSceneData& d);

}  // namespace zv
