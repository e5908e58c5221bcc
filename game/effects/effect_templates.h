// The particle effects the visual-effect manager plays, built into a scene from the effect
// scene data (effect_scene_data.h).
//
// BuildEffects creates, in `scene`:
//   templates (copied at the ship or a portal, then removed by the manager):
//     "CharacterExplode", "PlanetExplode", "BlastOffEffect", "PortalEffect" (EffectSpin)
//   under the ship:
//     "BoostModeEffect"  children 0 and 1: the trail systems whose duration is set per boost
//     "WinEffect" (switched off until a zone pass), "WinEffect2"
//   under the main camera:
//     "GalaxyTitleEffect" (GalaxyTitleCard)  child 0 "TitlePicture": the quad showing the title
//                          picture; children 1, 2...: the further systems
//     the seven zone backgrounds (ParallaxDrift), only the first zone's switched on until the
//     game picks the zone, and "BackgroundPlanets" (ParallaxDrift)
// Each effect's layer 0 is the system on its own object, layer k its child k - 1 (the title:
// child k). Without a ship or a camera those objects sit at the scene's root.
//
// Templates and the backgrounds start playing when they are switched on (copies made from the
// templates play at once); the effects under the ship and the title wait for Play.
//
// Ownership: the scene owns every object; the pointers returned are for wiring, tools and tests.
#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "game/effects/effect_pictures.h"
#include "game/effects/effect_scene_data.h"

namespace zv {

class GalaxyTitleCard;
class ParticleSystem;
class PlayLevelManager;
class PlayerManager;
class VisualEffectManager;
struct ShipObjects;

struct EffectObjects {
  // Templates.
  GameObject* characterExplode = nullptr;
  GameObject* planetExplode = nullptr;
  GameObject* blastOffEffect = nullptr;
  GameObject* portalEffect = nullptr;
  // Scene effects.
  ParticleSystem* boostModeEffect = nullptr;
  ParticleSystem* winEffect = nullptr;
  ParticleSystem* winEffect2 = nullptr;
  ParticleSystem* galaxyTitleEffect = nullptr;
  GalaxyTitleCard* titleCard = nullptr;
  std::vector<GameObject*> galaxyBackgroundEffect;
  ParticleSystem* bgPlanetsParticle = nullptr;
  // Systems (template or scene) tinted with the ship colour.
  std::vector<ParticleSystem*> shipColored;
};

EffectObjects BuildEffects(Scene& scene, const EffectSceneData& data, const ShipObjects& ship);

// Points the manager's fields at the built effects.
void AssignEffects(VisualEffectManager& effects, const EffectObjects& objects);

// Adds the ship-coloured systems to the player's colour list and, when the level generator has
// no background-planets system yet, gives it this one.
void LinkEffects(PlayerManager* player, PlayLevelManager* level, const EffectObjects& objects);

// Applies one layer's values to a particle system (tools and tests build single layers).
void ConfigureParticleLayer(ParticleSystem& ps, const EffectLayerData& layer,
                            const EffectPictures& pictures, bool playOnAwake);

// The particle cap a layer gets when its data leaves maxParticles at 0: room for every burst of
// the cycles whose particles can still be alive, plus the rate over the longest lifetime.
int AutoMaxParticles(const EffectLayerData& layer);

}  // namespace zv
