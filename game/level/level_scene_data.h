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
// Every key of the file is required; the field list (level_scene_data.cpp) gives each one's
// range. The file reads whole or not at all (engine/data/scene_data.h): with any problem the
// shipped copy compiled into the game is used.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"
#include "game/galaxy/sky_scene_data.h"

namespace zv {

struct PlanetTemplateData {
  float fieldRadius{};  // gravity field radius: the spacing radius of the chain
  float bodyRadius{};   // the body the ship crashes into (the core, for the power-up)
  float spinSpeed{};    // fixedSpinSpeed: capture spin, turns per 3 s
  float gravity{};      // fixedGravity: the captured ship sinks at gravity x 0.1 x distance
  int variant{};        // surface pattern drawn by the backend
  glm::vec4 color{};
};

struct EndingAreaData {
  PlanetTemplateData planet;
  glm::vec3 startPosition{};  // where it waits before the first level
  int index{};                // its Planet's _index
};

struct GeneratorData {
  glm::vec2 baseMaxMinY{};
  float maxAngle{};
  float minAngle{};
  float excludeAngle{};
  int powerUpEnableLevel{};
};

struct MeteorData {
  float orbitRadius{};  // field units: just outside the field's edge
  float rockRadius{};   // field units
  float speedMin{};     // degrees per second
  float speedMax{};
};

struct LightningData {
  float innerRadius{};  // field units: the bolt runs from here...
  float outerRadius{};  // ...to here, along the path to the next planet
  float width{};        // field units
};

struct BouncyData {
  float rootScale{};   // scale of the whole bouncy planet (its body sits 6 local units out)
  float bodyRadius{};  // local units, before rootScale
  float ringRadius{};  // local units, before rootScale
};

struct RewardZoneShape {
  std::string name;
  float pointRadius{};            // trigger radius of each waypoint
  std::vector<glm::vec2> points;  // waypoints, in run order, relative to the zone's centre
  std::vector<glm::vec2> spots;   // pickup spots, relative to the zone's centre
};

struct LevelSceneData {
  GeneratorData generator;
  std::array<PlanetTemplateData, 3> planets;  // ordinary templates 0, 1, 2
  PlanetTemplateData powerUp;
  EndingAreaData endingArea;
  MeteorData meteor;
  LightningData lightning;
  float diamondRadius{};
  float energyRadius{};
  float infoItemRadius{};
  float portalRadius{};
  BouncyData bouncy;
  std::vector<RewardZoneShape> rewardZones;
  // The sky of every galaxy, in the order of the galaxy table (assets/data/skies.json).
  std::vector<SkyPalette> skies;
};

inline constexpr const char* kLevelSceneResource = "data/level";

void VisitSceneFields(SceneFields& f, PlanetTemplateData& p);
void VisitSceneFields(SceneFields& f, EndingAreaData& e);
void VisitSceneFields(SceneFields& f, GeneratorData& g);
void VisitSceneFields(SceneFields& f, MeteorData& m);
void VisitSceneFields(SceneFields& f, LightningData& l);
void VisitSceneFields(SceneFields& f, BouncyData& b);
void VisitSceneFields(SceneFields& f, RewardZoneShape& z);
// The fields of level.json (`skies` is not one of them: it comes from skies.json).
void VisitSceneFields(SceneFields& f, LevelSceneData& d);

// level.json with the skies of skies.json, from disk (LoadSceneData) or, with `shipped`, the
// copies compiled into the game.
LevelSceneData LoadLevelSceneData(bool shipped = false);

}  // namespace zv
