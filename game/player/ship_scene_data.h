// ShipSceneData: the designer-tuned numbers of the ship, its effects, the main camera and the
// light, read from assets/data/ship.json (resource "data/ship").
//
// Units: world units, seconds and degrees unless a field says otherwise; colours are
// [r, g, b, a] in [0, 1]. Offsets are local to the ship (the ship's model points along +y).
//
// Loading never fails: a missing or unparsable file gives the built-in defaults (the same
// values the shipped file holds) with one log line; a single value of the wrong type or out of
// its range keeps its default and is named in a log line.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

// One ship model of the ship list (position = PlayerData::currentSpaceShipIndex).
struct ShipModelData {
  int variant = 0;         // silhouette drawn by the backend
  float size = 0.45f;      // extent of the model, world units
  glm::vec4 color{1.0f};   // body colour (the chosen ship colour tints its effects)

  bool operator==(const ShipModelData&) const = default;
};

// A simple particle effect: steady emission from a small cone.
struct ShipParticleData {
  float rate = 30.0f;       // particles per second
  float lifetime = 0.4f;    // seconds
  float speed = 1.5f;       // units per second
  float size = 0.12f;       // world units
  float radius = 0.05f;     // emitter radius
  float angle = 15.0f;      // cone opening, degrees
  glm::vec3 offset{0.0f};   // local to the effect's parent
  glm::vec3 rotation{0.0f}; // Euler degrees of the emitter (its cone points along local +z)

  bool operator==(const ShipParticleData&) const = default;
};

struct ShipBodyData {
  glm::vec3 startPosition{0.0f, -4.0f, 0.0f};  // where every level starts
  glm::vec3 colliderSize{0.3f, 0.45f, 0.3f};   // the ship's trigger box

  bool operator==(const ShipBodyData&) const = default;
};

struct ShipTrailData {
  float time = 0.35f;             // seconds a trail point lives
  float startWidth = 0.18f;
  float endWidth = 0.0f;
  float minVertexDistance = 0.05f;
  glm::vec4 color{1.0f, 0.84f, 0.3f, 1.0f};  // golden

  bool operator==(const ShipTrailData&) const = default;
};

struct ShipEffectsData {
  float glowSize = 0.6f;                            // glow dot diameter at scale 1
  glm::vec4 glowColor{1.0f, 0.95f, 0.7f, 0.8f};
  float flashSize = 1.2f;                           // the ship's flash
  float arrowSize = 0.5f;
  glm::vec3 arrowOffset{0.0f, 0.75f, 0.0f};
  float fuelIndicatorSize = 0.8f;
  glm::vec3 fuelIndicatorOffset{0.0f, 0.0f, 0.0f};
  // The ship model's pulse while it waits at the start.
  float startPulseScale = 1.15f;
  float startPulseSeconds = 0.8f;
  ShipParticleData engine;          // tinted particles behind the ship
  ShipParticleData startParticles;  // shown while waiting at the start

  bool operator==(const ShipEffectsData&) const = default;
};

struct MainCameraData {
  glm::vec3 position{0.0f, -4.0f, -10.0f};  // before the aspect adaptation moves it back
  bool orthographic = true;
  float fieldOfView = 100.0f;    // perspective only; the value between the 9:19 and 9:16 limits
  float orthographicSize = 9.6f;  // recomputed at start from the screen's aspect ratio
  int adaptPosition = 0;          // -1, 0 or 1
  bool maintainWidth = true;
  glm::vec4 background{0.0f, 0.0f, 0.02f, 1.0f};

  bool operator==(const MainCameraData&) const = default;
};

struct LightData {
  glm::vec3 rotation{50.0f, -30.0f, 0.0f};  // Euler degrees
  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;  // the game flow raises it when the game first starts

  bool operator==(const LightData&) const = default;
};

struct ShipSceneData {
  ShipBodyData body;
  std::array<ShipModelData, 5> ships;
  ShipTrailData trail;
  ShipEffectsData effects;
  MainCameraData camera;
  LightData light;
  // Where the values came from, for log lines and tools: "data/ship" or "built-in defaults".
  std::string source = "built-in defaults";

  // Equal values; `source` is not compared.
  bool SameValues(const ShipSceneData& o) const {
    return body == o.body && ships == o.ships && trail == o.trail && effects == o.effects &&
           camera == o.camera && light == o.light;
  }

  // The built-in values (equal to the shipped assets/data/ship.json).
  static ShipSceneData Defaults();
};

// Reads ship.json text into `out`, which should hold the defaults. Returns false when the text
// is not a JSON object (out is then untouched). Missing values keep their defaults silently;
// values of the wrong type or out of range keep their defaults and add a line to `problems`.
bool ParseShipSceneData(std::string_view text, ShipSceneData& out,
                        std::vector<std::string>* problems = nullptr);

// The scene data from the resource "data/ship", or the defaults; logs one line saying which,
// and one line per rejected value.
ShipSceneData LoadShipSceneData();

}  // namespace zv
