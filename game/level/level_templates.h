// The level's scene objects: every template the level generator copies (planets 0, 1, 2, the
// power-up planet, meteors, pickups, the bouncy planet, the info item, the portal, the reward
// zones), the one live ending area and the galaxies' sky materials, built from the level scene
// data (level_scene_data.h).
//
// Templates are made with Scene::CreateTemplate: they are never stepped, drawn or touched, and
// live as long as the scene. The ending area is an ordinary, active scene object: the generator
// moves it to the end of every level.
//
// Tags the ship's contact code relies on:
//   planet object "Planet" (the power-up planet "PowerUp", the ending area "EndingArea");
//   gravity field "GravityCollider"; body "Planet"; power-up core "PowerUp"; ending-area core
//   "EndingArea"; meteors "PlanetMeteor"; diamonds "Coin"; energy "Energy"; bouncy body
//   "BouncyPlanet"; reward-zone waypoints "RewardPoint"; portal "Portal"; info item "Info".
// Children orders: see planet.h (gravity field first; the power-up's charging effect second),
// planet_assesory.h, bouncy_planet.h, reward_zone.h.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "game/level/level_scene_data.h"

namespace zv {

class Material;
class MeshRenderer;
class ParticleSystem;
class PlayLevelManager;

// The child of a hazard or helper carrying its colour-blind outline.
inline constexpr const char* kCueMarkName = "CueMark";

// The shared materials the colour-blind mode recolours (color_blind_look.h): the bodies of the
// hazards and helpers, and the two outline materials, hidden (alpha 0) until the mode is on.
struct LevelLookParts {
  std::array<std::shared_ptr<Material>, 3> planets;
  std::shared_ptr<Material> powerUp, meteor, lightning, diamond, energy, bouncy, portal;
  std::shared_ptr<Material> hazardMark, helperMark;
};

struct LevelTemplates {
  std::array<GameObject*, 3> planets{};  // ordinary planet templates 0, 1, 2
  GameObject* powerUp = nullptr;
  GameObject* meteor = nullptr;           // moving meteor (PlanetAssesory)
  GameObject* lightningMeteor = nullptr;  // lightning meteor (PlanetAssesory)
  GameObject* diamond = nullptr;          // diamond pickup (on planets and in reward zones)
  GameObject* energy = nullptr;           // energy pickup (in reward zones)
  GameObject* bouncyPlanet = nullptr;
  GameObject* infoItem = nullptr;
  GameObject* portal = nullptr;
  std::vector<GameObject*> rewardZones;  // one template per zone shape
  // The sky material of every galaxy, in the galaxy table's order (shared, not scene objects).
  std::vector<std::shared_ptr<Material>> skies;
  // The live ending area, with what the ship's colour tints on it.
  GameObject* endingArea = nullptr;
  std::vector<ParticleSystem*> endingAreaParticles;
  MeshRenderer* endingAreaFlash = nullptr;
  LevelSceneData data;  // the values they were built from
  LevelLookParts looks;
};

// Builds every level object in `scene` from `data`.
LevelTemplates BuildLevelTemplates(Scene& scene, const LevelSceneData& data);
// The same with the scene data loaded from assets/data/level.json (or the built-in values).
LevelTemplates BuildLevelTemplates(Scene& scene);

// Points the level generator's template, ending-area and sky fields at `t`, and applies the
// scene data's generator values (gap base, lean bounds, power-up level) over its defaults.
void AssignLevelTemplates(PlayLevelManager& level, const LevelTemplates& t);

}  // namespace zv
