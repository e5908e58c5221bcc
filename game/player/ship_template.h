// The player's ship, the main camera and the scene's directional light, built into a scene.
//
// BuildShipAndCamera creates, in `scene`:
//   "Ship" (tag "Player")  PlayerManager, Rigidbody (velocity set by code, no gravity),
//                          BoxCollider (the ship's trigger volume)
//     "PlayerElements"     the visible elements, hidden while the ship is disabled
//       "PlayerSkin"       root of the ship models, with its start pulse (ElementAnimation)
//         "SpaceShip0".."SpaceShip4"  one model per ship (spaceShipList)
//       "GlowLightDot"     glow on the ship (scale 2.5 while boosting)
//       "EngineParticles"  particles tinted with the ship colour
//       "ColorFlash"       flash tinted with the ship colour
//       "DirectionArrow"   helping arrow of the first levels
//       "FuelIndicator"    kept upright by PlayerFuelFill
//       "StartParticle"    particles shown while the ship waits at the start
//     "GoldenTrail"        TrailRenderer
//   "Main Camera" (tag "MainCamera")  Camera, cameraZoomController, CameraMovement following
//                          the ship (the zoom controller starts first, so the position every
//                          level start returns to is the adapted one)
//   "Directional Light"    Light
// and wires every reference the PlayerManager and the CameraMovement take from the scene, except
// the ending area's tinted particles and flash, which belong to the level's ending area: hand
// them over with LinkEndingAreaTint once the level objects exist (until then the ship colour
// simply tints nothing there).
//
// Ownership: the scene owns every object; the returned pointers are for wiring and tests and
// are valid until the objects are destroyed. Call before the scene starts (the usual case) or
// during play; either way the components get their steps as the engine contract says.
#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "game/player/ship_scene_data.h"

namespace zv {

class PlayerManager;
class CameraMovement;
class cameraZoomController;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

struct ShipObjects {
  GameObject* ship = nullptr;
  PlayerManager* player = nullptr;
  GameObject* camera = nullptr;
  Camera* cameraComponent = nullptr;
  CameraMovement* cameraMovement = nullptr;
  cameraZoomController* zoom = nullptr;
  GameObject* light = nullptr;
  Light* lightComponent = nullptr;
};

// Builds the ship, camera and light from `data`.
ShipObjects BuildShipAndCamera(Scene& scene, const ShipSceneData& data);
// The same with the values of assets/data/ship.json (or the built-in ones).
ShipObjects BuildShipAndCamera(Scene& scene);

// Makes the ship colour tint the ending area's particles and flash (either may be empty).
void LinkEndingAreaTint(PlayerManager& player, const std::vector<ParticleSystem*>& particles,
                        MeshRenderer* flash);

}  // namespace zv
