/*
 * Builds the ship, the main camera and the directional light as separate object trees, filling
 * their components with the numbers of ShipSceneData. The one-argument overload loads that data
 * and passes it on; the other does the building, with small helpers for child objects, meshes,
 * additive materials and particle systems. Pointers gathered on the way are handed to
 * PlayerManager once its targets exist, and come back to the caller in ShipObjects.
 * LinkEndingAreaTint is a later step, since the level's own objects must exist first.
 */
#include "game/player/ship_template.h"

#include <string>

#include "engine/data/scene_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/element_animation.h"
#include "game/player/camera_movement.h"
#include "game/player/camera_zoom_controller.h"
#include "game/player/player_fuel_fill.h"
#include "game/player/player_manager.h"

namespace zv {
namespace {

// Name of the picture the backend draws for the helping arrow.
constexpr const char* kArrowPicture = "HelpingArrow";

// Each call makes a new material, so changing the tint of one glow leaves the others alone.
std::shared_ptr<Material> GlowMaterial(const std::string& name, const glm::vec4& tint) {
  auto m = std::make_shared<Material>(name, "", BlendMode::Additive);
  m->SetColor(Material::kTintColor, tint);
  return m;
}

// The one size serves both axes, so a size of 2 gives a 2 by 2 mesh. The material is moved on, so
// a caller that moves its pointer in must not use it afterwards.
MeshRenderer* AddMesh(GameObject* go, MeshShape shape, int variant, float size,
                      std::shared_ptr<Material> material) {
  auto* r = go->AddComponent<MeshRenderer>(shape, variant);
  r->size = glm::vec2(size);
  r->SetSharedMaterial(std::move(material));
  return r;
}

// The position is set after parenting and as a local one, so it counts from the parent's origin.
// The parent is dereferenced and must not be null.
GameObject* Child(Scene& scene, const char* name, GameObject* parent,
                  const glm::vec3& localPosition = glm::vec3(0.0f)) {
  GameObject* go = scene.CreateObject(name, &parent->transform());
  go->transform().SetLocalPosition(localPosition);
  return go;
}

// A looping cone of particles (settings are read at every step, so setting them after the
// system was added is enough).
ParticleSystem* AddParticles(GameObject* go, const ShipParticleData& p,
                             ParticleSimulationSpace space) {
  // Overwrites the position Child gave the object, which is why the engine and start particles are
  // created without an offset there.
  go->transform().SetLocalPosition(p.offset);
  go->transform().SetLocalEulerAngles(p.rotation);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.looping = true;
  ps->main.startLifetime = p.lifetime;
  ps->main.startSpeed = p.speed;
  ps->main.startSize = p.size;
  ps->main.simulationSpace = space;
  ps->emission.rateOverTime = p.rate;
  ps->shape.shapeType = ParticleShapeType::Cone;
  ps->shape.radius = p.radius;
  ps->shape.angle = p.angle;
  ps->renderer.blendMode = BlendMode::Additive;
  return ps;
}

}  // namespace

ShipObjects BuildShipAndCamera(Scene& scene) {
  return BuildShipAndCamera(scene, LoadSceneData<ShipSceneData>(kShipSceneResource));
}

// Replaces the earlier list as a whole, so linking a second level drops the first one's particles;
// an empty list and a null flash unlink both.
void LinkEndingAreaTint(PlayerManager& player, const std::vector<ParticleSystem*>& particles,
                        MeshRenderer* flash) {
  player.colorParticleListOnEndingArea.assign(particles.begin(), particles.end());
  player.colorFlashOfEndingArea = flash;
}

ShipObjects BuildShipAndCamera(Scene& scene, const ShipSceneData& data) {
  ShipObjects out;
  const ShipEffectsData& fx = data.effects;

  // ---- the ship ----
  GameObject* ship = scene.CreateObject("Ship");
  ship->SetTag("Player");
  ship->transform().SetPosition(data.body.startPosition);
  auto* body = ship->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->isKinematic = false;
  auto* box = ship->AddComponent<BoxCollider>();
  box->size = data.body.colliderSize;

  GameObject* elements = Child(scene, "PlayerElements", ship);
  GameObject* skin = Child(scene, "PlayerSkin", elements);
  // The model breathes while the ship waits at the start; rewinding rests it at scale 1.
  auto* pulse = skin->AddComponent<ElementAnimation>();
  pulse->kind = ElementAnimationKind::Pulse;
  // Scale 1 is the models' resting size. The pulse sits on their shared parent, so one animation
  // serves whichever model is active and leaves the glow, a sibling, unscaled.
  pulse->from = glm::vec3(1.0f);
  pulse->to = glm::vec3(fx.startPulseScale);
  pulse->duration = fx.startPulseSeconds;
  pulse->ease = Ease::InOutSine;
  pulse->loops = -1;

  std::vector<Ref<GameObject>> models;
  // The loop index is the ship's number: its place in spaceShipList has to match
  // PlayerData::currentSpaceShipIndex, so skipping or reordering an entry would show another ship
  // than the chosen one.
  for (size_t i = 0; i < data.ships.size(); ++i) {
    const ShipModelData& m = data.ships[i];
    GameObject* model = Child(scene, ("SpaceShip" + std::to_string(i)).c_str(), skin);
    auto material = std::make_shared<Material>("SpaceShip" + std::to_string(i));
    material->SetColor(m.color);
    AddMesh(model, MeshShape::Ship, m.variant, m.size, std::move(material));
    // One model starts active. GhostShip copies the first active model under the skin, so a second
    // active one would make its choice depend on the order of the children.
    model->SetActive(i == 0);
    models.emplace_back(model);
  }

  GameObject* glow = Child(scene, "GlowLightDot", elements);
  AddMesh(glow, MeshShape::Glow, 0, fx.glowSize, GlowMaterial("GlowLightDot", fx.glowColor));

  GameObject* engine = Child(scene, "EngineParticles", elements);
  // World space leaves the particles where they were emitted, so they fall behind as the ship
  // flies on; the start particles use local space and stay with it.
  ParticleSystem* engineParticles = AddParticles(engine, fx.engine, ParticleSimulationSpace::World);

  GameObject* flash = Child(scene, "ColorFlash", elements);
  MeshRenderer* flashRenderer =
      AddMesh(flash, MeshShape::Glow, 0, fx.flashSize, GlowMaterial("ColorFlash", glm::vec4(1.0f)));

  GameObject* arrow = Child(scene, "DirectionArrow", elements, fx.arrowOffset);
  auto arrowMaterial = std::make_shared<Material>("DirectionArrow");
  arrowMaterial->SetMainTexture(std::string(kArrowPicture));
  AddMesh(arrow, MeshShape::Quad, 0, fx.arrowSize, std::move(arrowMaterial));

  GameObject* fuel = Child(scene, "FuelIndicator", elements, fx.fuelIndicatorOffset);
  fuel->AddComponent<PlayerFuelFill>();
  AddMesh(fuel, MeshShape::Ring, 0, fx.fuelIndicatorSize,
          GlowMaterial("FuelIndicator", glm::vec4(1.0f, 1.0f, 1.0f, 0.6f)));

  GameObject* start = Child(scene, "StartParticle", elements);
  AddParticles(start, fx.startParticles, ParticleSimulationSpace::Local);

  // Hangs on the ship itself, not on the elements, so hiding the elements does not switch the
  // trail off with them.
  GameObject* trail = Child(scene, "GoldenTrail", ship);
  auto* trailRenderer = trail->AddComponent<TrailRenderer>();
  trailRenderer->time = data.trail.time;
  trailRenderer->startWidth = data.trail.startWidth;
  trailRenderer->endWidth = data.trail.endWidth;
  trailRenderer->minVertexDistance = data.trail.minVertexDistance;
  const glm::vec3 gold(data.trail.color);
  // The colour stays the same along the whole length while the alpha runs down to 0: with a tuned
  // alpha of 0.8 the trail starts at 0.8 and has faded out at its end.
  trailRenderer->colorGradient.SetKeys({{gold, 0.0f}, {gold, 1.0f}},
                                       {{data.trail.color.w, 0.0f}, {0.0f, 1.0f}});
  trailRenderer->SetSharedMaterial(
      std::make_shared<Material>("GoldenTrail", "", BlendMode::Additive));

  // ---- the player manager's scene references ----
  auto* player = ship->AddComponent<PlayerManager>();
  player->goldenTrail = trail;
  player->playerElements = elements;
  player->colorParticleList = {engineParticles};
  player->colorFlash = flashRenderer;
  player->currentPlayerSkin = skin;
  player->directionArrow = arrow;
  player->glowLightDot = glow;
  player->spaceShipList = std::move(models);
  player->startParticleAfterSpaceShip = start;
  player->lowFuelThreshold = fx.lowFuelFraction;

  // ---- the main camera ----
  GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition(data.camera.position);
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = data.camera.orthographic;
  camera->fieldOfView = data.camera.fieldOfView;
  camera->orthographicSize = data.camera.orthographicSize;
  camera->backgroundColor = data.camera.background;
  camera->viewCenter = data.camera.viewCenter;
  // First the aspect adaptation, then the follower, which records the adapted position.
  auto* zoom = cameraObject->AddComponent<cameraZoomController>();
  zoom->maintainWidth = data.camera.maintainWidth;
  zoom->adaptPosition = data.camera.adaptPosition;
  zoom->minimumOrthographicSize = data.camera.minimumOrthographicSize;
  auto* follow = cameraObject->AddComponent<CameraMovement>();
  // The camera is a root object, not a child of the ship, so this reference is what ties it to the
  // ship.
  follow->character = ship;

  // ---- the light ----
  GameObject* lightObject = scene.CreateObject("Directional Light");
  // A directional light is defined by its direction alone, so no position is set.
  lightObject->transform().SetLocalEulerAngles(data.light.rotation);
  auto* light = lightObject->AddComponent<Light>(LightType::Directional);
  light->color = data.light.color;
  light->intensity = data.light.intensity;

  out.ship = ship;
  out.player = player;
  out.camera = cameraObject;
  out.cameraComponent = camera;
  out.cameraMovement = follow;
  out.zoom = zoom;
  out.light = lightObject;
  out.lightComponent = light;
  return out;
}

}  // namespace zv
