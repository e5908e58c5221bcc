// LevelSceneData: the designer-tuned numbers of the level's scene objects — the planet
// templates' sizes, spin speeds and gravities, the meteors, pickups, bouncy planet, portal,
// reward-zone shapes, the ending area and the generator's overrides — read from
// assets/data/level.json (resource "data/level"), and the galaxies' skies, read from
// assets/data/skies.json (sky_scene_data.h).
//
// Units: world units and degrees unless a field says otherwise. "Field units" are the local
// units of a planet's gravity field, whose scale is the field's diameter: 0.5 field units is
// the field's edge, whatever the planet's size.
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

#include "game/galaxy/sky_scene_data.h"

namespace zv {

struct PlanetTemplateData {
  float fieldRadius = 1.25f;  // gravity field radius: the spacing radius of the chain
  float bodyRadius = 0.42f;   // the body the ship crashes into (the core, for the power-up)
  float spinSpeed = 1.0f;     // fixedSpinSpeed: capture spin, turns per 3 s
  float gravity = 2.0f;       // fixedGravity: the captured ship sinks at gravity x 0.1 x distance
  int variant = 0;            // surface pattern drawn by the backend
  glm::vec4 color{1.0f};
};

struct EndingAreaData {
  PlanetTemplateData planet;
  glm::vec3 startPosition{0.0f, 60.0f, 0.0f};  // where it waits before the first level
  int index = 0;                              // its Planet's _index
};

struct GeneratorData {
  glm::vec2 baseMaxMinY{0.5f, 0.8f};
  float maxAngle = 45.0f;
  float minAngle = -45.0f;
  float excludeAngle = 10.0f;
  int powerUpEnableLevel = 4;
};

struct MeteorData {
  float orbitRadius = 0.58f;  // field units: just outside the field's edge
  float rockRadius = 0.05f;   // field units
  float speedMin = 40.0f;     // degrees per second
  float speedMax = 80.0f;
};

struct LightningData {
  float innerRadius = 0.22f;  // field units: the bolt runs from here...
  float outerRadius = 0.62f;  // ...to here, along the path to the next planet
  float width = 0.03f;        // field units
};

struct BouncyData {
  float rootScale = 0.25f;   // scale of the whole bouncy planet (its body sits 6 local units out)
  float bodyRadius = 1.4f;   // local units, before rootScale
  float ringRadius = 1.8f;   // local units, before rootScale
};

struct RewardZoneShape {
  std::string name;
  float pointRadius = 0.25f;          // trigger radius of each waypoint
  std::vector<glm::vec2> points;      // waypoints, in run order, relative to the zone's centre
  std::vector<glm::vec2> spots;       // pickup spots, relative to the zone's centre
};

struct LevelSceneData {
  GeneratorData generator;
  std::array<PlanetTemplateData, 3> planets;  // ordinary templates 0, 1, 2
  PlanetTemplateData powerUp;
  EndingAreaData endingArea;
  MeteorData meteor;
  LightningData lightning;
  float diamondRadius = 0.22f;
  float energyRadius = 0.22f;
  float infoItemRadius = 0.3f;
  float portalRadius = 0.55f;
  BouncyData bouncy;
  std::vector<RewardZoneShape> rewardZones;
  // The sky of every galaxy, in the order of the galaxy table (assets/data/skies.json).
  std::vector<SkyPalette> skies;
  // Where the values came from, for log lines and tools: "data/level" or "built-in defaults".
  std::string source = "built-in defaults";

  // The built-in values (equal to the shipped assets/data/level.json).
  static LevelSceneData Defaults();
};

// Reads level.json text into `out`, which should hold the defaults. Returns false when the text
// is not a JSON object (out is then untouched). Every value that is missing keeps its default
// silently; every value of the wrong type or outside its range keeps its default and adds a
// line to `problems`.
bool ParseLevelSceneData(std::string_view text, LevelSceneData& out,
                         std::vector<std::string>* problems = nullptr);

// The scene data from the resource "data/level", or the defaults; logs one line saying which,
// and one line per rejected value.
LevelSceneData LoadLevelSceneData();

}  // namespace zv
