/*
 * Turns the level's numbers into scene objects and hands them to the level generator. Small
 * helpers add a child, a collider, a mesh or an outline; one builder per kind of object combines
 * them, and BuildLevelTemplates runs the builders and gathers their results. Order matters
 * throughout: the outline materials exist before any builder uses them, the pickups before the
 * reward zones that point at them, and an object's children before its component looks them up.
 * Materials kept in LevelLookParts are the same ones the meshes hold, so a later colour change
 * reaches the objects already built.
 */
#include "game/level/level_templates.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/tween/element_animation.h"
#include "game/level/bouncy_planet.h"
#include "game/level/planet.h"
#include "game/level/planet_assesory.h"
#include "game/level/play_level_manager.h"
#include "game/level/reward_zone.h"

namespace zv {
namespace {

// The look of the level's objects: colours of the glows and pickups (the planets' own colours
// come with their sizes from the scene data).
constexpr glm::vec4 kFieldRing{0.6f, 0.85f, 1.0f, 0.22f};
constexpr glm::vec4 kFlashGlow{1.0f, 1.0f, 1.0f, 0.8f};
constexpr glm::vec4 kChargingGlow{1.0f, 0.85f, 0.3f, 0.9f};
constexpr glm::vec4 kMeteorRock{0.62f, 0.5f, 0.42f, 1.0f};
constexpr glm::vec4 kMeteorOrbit{1.0f, 0.45f, 0.35f, 0.15f};
constexpr glm::vec4 kLightning{0.75f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kDiamond{0.3f, 0.95f, 1.0f, 1.0f};
constexpr glm::vec4 kEnergy{0.7f, 1.0f, 0.25f, 1.0f};
constexpr glm::vec4 kBouncyBody{1.0f, 0.45f, 0.7f, 1.0f};
constexpr glm::vec4 kBouncyRing{1.0f, 0.75f, 0.9f, 0.7f};
constexpr glm::vec4 kInfoItem{1.0f, 0.95f, 0.6f, 1.0f};
constexpr glm::vec4 kPortal{0.55f, 0.35f, 1.0f, 1.0f};
constexpr glm::vec4 kRewardPoint{1.0f, 1.0f, 1.0f, 0.35f};
// Glows are drawn larger than the body they light: a flash spreads to 1.8 body diameters.
constexpr float kFlashSpread = 1.8f;
// Wider than the flash: a body of radius 1 gets a charging glow 4.8 across and a flash 3.6 across.
constexpr float kChargingSpread = 2.4f;
constexpr float kFlashSeconds = 0.4f;

// Drawing order, back to front.
enum Layer { kFieldLayer = 0, kBodyLayer = 2, kPickupLayer = 4, kGlowLayer = 6, kMarkLayer = 7 };

// The colour-blind outlines, as a multiple of the diameter of what they surround: clear of a
// planet's atmosphere rim, close enough to read as its outline.
constexpr float kBodyMarkSpread = 1.6f;
constexpr float kRockMarkSpread = 2.8f;
constexpr float kPickupMarkSpread = 1.5f;
constexpr float kBoltMarkSize = 0.2f;  // the badge at a bolt's outer end, world units

// Each call makes a separate material. Objects share a look only when they are given the same
// pointer, which is why the builders store some of the results in LevelLookParts.
std::shared_ptr<Material> MakeMaterial(const std::string& name, const glm::vec4& color,
                                       BlendMode blend = BlendMode::Alpha) {
  auto m = std::make_shared<Material>(name, "", blend);
  m->SetColor(color);
  return m;
}

// `size` is in the object's local units, so the scale of the object and of its parents multiplies
// it. Callers pass diameters here but radii to Sphere, hence the factor 2 in most calls.
MeshRenderer* Draw(GameObject* o, MeshShape shape, glm::vec2 size, std::shared_ptr<Material> m,
                   int layer, int variant = 0) {
  auto* r = o->AddComponent<MeshRenderer>(shape, variant);
  r->size = size;
  r->sortingOrder = layer;
  r->SetSharedMaterial(std::move(m));
  return r;
}

// A colour-blind outline of `diameter` on a child "CueMark" of `o`. Every mark of a kind shares
// one material, which ColorBlindLook shows and hides (its alpha), live copies included.
void AddMark(Scene& scene, GameObject* o, const LevelLookParts& looks, bool hazard, float diameter,
             glm::vec3 at = glm::vec3(0.0f));

SphereCollider* Sphere(GameObject* o, float radius) {
  auto* c = o->AddComponent<SphereCollider>();
  c->radius = radius;
  return c;
}

// Children are indexed in the order they are created, and Planet::Start fetches one by index, so
// reordering calls to this helper can break a planet.
GameObject* Child(Scene& scene, GameObject* parent, const std::string& name,
                  const char* tag = nullptr) {
  GameObject* o = scene.CreateObject(name, &parent->transform());
  if (tag) o->SetTag(tag);
  return o;
}

// `hazard` picks both the shape and the material, so the two kinds differ in outline as well as in
// colour. The mark is a child of `o`: it moves and scales with it, and `at` is an offset in `o`'s
// local units. `looks` must already hold both mark materials.
void AddMark(Scene& scene, GameObject* o, const LevelLookParts& looks, bool hazard, float diameter,
             glm::vec3 at) {
  GameObject* mark = Child(scene, o, kCueMarkName);
  mark->transform().SetLocalPosition(at);
  Draw(mark, hazard ? MeshShape::HazardMark : MeshShape::HelperMark, glm::vec2(diameter),
       hazard ? looks.hazardMark : looks.helperMark, kMarkLayer);
}

// A soft additive glow that keeps emitting while its object is active.
ParticleSystem* AddGlowParticles(GameObject* o, const glm::vec4& color, float radius, float speed,
                                 float size) {
  // At 24 particles a second living 0.8 s, about 19 are alive at once, well under the cap of 64. A
  // particle covers speed x 0.8 units, so 0.4 carries it 0.32; a negative speed, as the charging
  // effect uses, reverses its direction.
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.duration = 1.0f;
  ps->main.looping = true;
  ps->main.startLifetime = 0.8f;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.startColor = color;
  ps->main.maxParticles = 64;
  ps->emission.rateOverTime = 24.0f;
  ps->shape.shapeType = ParticleShapeType::Circle;
  ps->shape.radius = radius;
  ps->renderer.blendMode = BlendMode::Additive;
  return ps;
}

// The gravity field: a sphere trigger of radius 0.5 scaled to the field's diameter, so the
// children that follow the field's scale (meteors) fit every planet size.
void AddGravityField(Scene& scene, GameObject* root, float fieldRadius) {
  // For a fieldRadius of 2 the scale is 4: the sphere reaches 0.5 x 4 = 2 and the ring of size 1
  // is drawn 4 across. Planet::TriggerRadius multiplies the same two numbers to get the radius
  // back, so the sphere's radius and the scale must change together. The body hangs from the root,
  // not from the field, and so escapes this scale.
  GameObject* field = Child(scene, root, Planet::kGravityFieldName, "GravityCollider");
  field->transform().SetLocalScale(glm::vec3(2.0f * fieldRadius));
  Sphere(field, 0.5f);
  Draw(field, MeshShape::Ring, glm::vec2(1.0f), MakeMaterial("GravityField", kFieldRing),
       kFieldLayer);
}

// `renderer` is an optional output: the ending area keeps it for tinting, the planet templates
// pass null.
GameObject* AddFlash(Scene& scene, GameObject* root, float bodyRadius, MeshRenderer** renderer) {
  GameObject* flash = Child(scene, root, Planet::kFlashName);
  // The mesh has its full size from the start and only the transform's scale is animated, so one
  // pulse from 0 to 1 suits every body size.
  MeshRenderer* r = Draw(flash, MeshShape::Glow, glm::vec2(2.0f * bodyRadius * kFlashSpread),
                         MakeMaterial("Flash", kFlashGlow, BlendMode::Additive), kGlowLayer);
  if (renderer) *renderer = r;
  // At rest it has no size; the landing flash swells it to full size and back.
  flash->transform().SetLocalScale(glm::vec3(0.0f));
  ElementAnimation::AddPulse(*flash, glm::vec3(0.0f), glm::vec3(1.0f), kFlashSeconds);
  return flash;
}

// Planet::Start copies _speed and _gravity into planetData, so a change made to them after that
// does not reach the capture spin by itself.
void SetPlanetValues(Planet* p, const PlanetTemplateData& d) {
  p->fixedSpinSpeed = d.spinSpeed;
  p->fixedGravity = d.gravity;
  // In force until the generator adjusts them; the power-up planet and the ending area keep them.
  p->_speed = d.spinSpeed;
  p->_gravity = d.gravity;
}

// Builds both the ordinary planets and the power-up planet; `powerUp` decides the tags, the
// charging effect and whether the body is marked as hazard or helper. `bodyLook` must not be null:
// it receives the body's material.
GameObject* BuildPlanet(Scene& scene, const std::string& name, const PlanetTemplateData& d,
                        bool powerUp, const LevelLookParts& looks,
                        std::shared_ptr<Material>* bodyLook) {
  GameObject* root = scene.CreateTemplate(name);
  root->SetTag(powerUp ? "PowerUp" : "Planet");
  AddGravityField(scene, root, d.fieldRadius);
  // Must stay between the gravity field and the body: Planet::Start takes the child at index 1 as
  // the charging effect.
  if (powerUp) {
    GameObject* charging = Child(scene, root, Planet::kChargingEffectName);
    AddGlowParticles(charging, kChargingGlow, d.bodyRadius * 1.5f, -0.6f, 0.18f);
    Draw(charging, MeshShape::Glow, glm::vec2(2.0f * d.bodyRadius * kChargingSpread),
         MakeMaterial("Charging", kChargingGlow, BlendMode::Additive), kGlowLayer);
    charging->SetActive(false);  // switched on when the ship lands
  }
  GameObject* body = Child(scene, root, Planet::kBodyName, powerUp ? "PowerUp" : "Planet");
  Sphere(body, d.bodyRadius);
  *bodyLook = MakeMaterial(name, d.color);
  // The mesh and the caller hold the same material, so recolouring it through LevelLookParts
  // changes this body.
  Draw(body, MeshShape::Planet, glm::vec2(2.0f * d.bodyRadius), *bodyLook, kBodyLayer, d.variant);
  // An ordinary planet's body is deadly; the power-up's core starts the boost.
  AddMark(scene, body, looks, !powerUp, 2.0f * d.bodyRadius * kBodyMarkSpread);
  AddFlash(scene, root, d.bodyRadius, nullptr);
  Planet* p = root->AddComponent<Planet>();
  SetPlanetValues(p, d);
  // Needs the children made above, because it finds the field and the flash by name. It is called
  // by hand since a template is not stepped and cannot count on Awake.
  p->ResolveOwnReferences();
  return root;
}

// Sizes are in field units and the root stays unscaled until it takes on a field's scale. With an
// orbitRadius of 0.6 and a field of radius 2, whose scale is 4, the rock circles 2.4 from the
// planet's centre.
GameObject* BuildMeteor(Scene& scene, const LevelSceneData& data, LevelLookParts& looks) {
  const MeteorData& m = data.meteor;
  GameObject* root = scene.CreateTemplate("Meteor");
  GameObject* orbit = Child(scene, root, PlanetAssesory::kOrbitName);
  Draw(orbit, MeshShape::Ring, glm::vec2(2.0f * m.orbitRadius),
       MakeMaterial("MeteorOrbit", kMeteorOrbit), kFieldLayer);
  GameObject* rock = Child(scene, root, PlanetAssesory::kMeteorName, "PlanetMeteor");
  // The rock starts at the top of the ring. It is a sibling of the orbit object, not its child.
  rock->transform().SetLocalPosition({0.0f, m.orbitRadius, 0.0f});
  Sphere(rock, m.rockRadius);
  looks.meteor = MakeMaterial("Meteor", kMeteorRock);
  Draw(rock, MeshShape::Meteor, glm::vec2(2.0f * m.rockRadius), looks.meteor, kPickupLayer);
  AddMark(scene, rock, looks, true, 2.0f * m.rockRadius * kRockMarkSpread);
  auto* a = root->AddComponent<PlanetAssesory>();
  a->assesoryType = AssesoryType::MovingMeteror;
  a->speedMin = m.speedMin;
  a->speedMax = m.speedMax;
  // Despite the field's name, this object carries only the ring mesh and no collider; the rock has
  // the collider.
  a->obitCollider = orbit;
  return root;
}

GameObject* BuildLightningMeteor(Scene& scene, const LevelSceneData& data, LevelLookParts& looks) {
  const LightningData& l = data.lightning;
  GameObject* root = scene.CreateTemplate("LightningMeteor");
  // Left without a mesh, unlike the moving meteor's orbit, but still created because the component
  // refers to it.
  GameObject* orbit = Child(scene, root, PlanetAssesory::kOrbitName);
  // The bolt runs along local +y, which the generator turns toward the next planet.
  GameObject* bolt = Child(scene, root, PlanetAssesory::kMeteorName, "PlanetMeteor");
  // The box and the mesh are centred on their object, so the bolt sits halfway along its span.
  // With radii 0.5 and 1.5 the length is 1 and the centre lies at 0.5 + 0.5 = 1, covering exactly
  // 0.5 to 1.5.
  const float length = l.outerRadius - l.innerRadius;
  bolt->transform().SetLocalPosition({0.0f, l.innerRadius + 0.5f * length, 0.0f});
  auto* box = bolt->AddComponent<BoxCollider>();
  box->size = {l.width, length, l.width};
  looks.lightning = MakeMaterial("Lightning", kLightning, BlendMode::Additive);
  // The glow is drawn three times as wide as the collider box, so its outer parts do not count as
  // a hit.
  Draw(bolt, MeshShape::Lightning, glm::vec2(3.0f * l.width, length), looks.lightning, kGlowLayer);
  // A bolt is too thin to ring: its warning badge sits at its outer end.
  AddMark(scene, bolt, looks, true, kBoltMarkSize, {0.0f, 0.5f * length, 0.0f});
  auto* a = root->AddComponent<PlanetAssesory>();
  a->assesoryType = AssesoryType::LightningMeteror;
  // LightningData has no speeds of its own; both kinds of meteor share the range in MeteorData.
  a->speedMin = data.meteor.speedMin;
  a->speedMax = data.meteor.speedMax;
  a->obitCollider = orbit;
  return root;
}

// Tag, collider and mesh all sit on the root, so the object that is touched is the pickup itself.
// A null `look` means the caller has no need to recolour it, as with the info item.
GameObject* BuildPickup(Scene& scene, const char* name, const char* tag, MeshShape shape,
                        float radius, const glm::vec4& color,
                        std::shared_ptr<Material>* look = nullptr) {
  GameObject* root = scene.CreateTemplate(name);
  root->SetTag(tag);
  Sphere(root, radius);
  std::shared_ptr<Material> material = MakeMaterial(name, color);
  // Must come before the move below, which leaves `material` empty.
  if (look) *look = material;
  Draw(root, shape, glm::vec2(2.0f * radius), std::move(material), kPickupLayer);
  return root;
}

// The root's scale applies to everything under it: with a rootScale of 0.5, a bodyRadius of 2
// gives a body of radius 1 in the world.
GameObject* BuildBouncyPlanet(Scene& scene, const BouncyData& b, LevelLookParts& looks) {
  GameObject* root = scene.CreateTemplate("BouncyPlanet");
  root->transform().SetLocalScale(glm::vec3(b.rootScale));
  GameObject* body = Child(scene, root, BouncyPlanet::kBodyName, "BouncyPlanet");
  Sphere(body, b.bodyRadius);
  looks.bouncy = MakeMaterial("BouncyBody", kBouncyBody);
  Draw(body, MeshShape::Planet, glm::vec2(2.0f * b.bodyRadius), looks.bouncy, kBodyLayer, 4);
  // Hung from the body rather than the root, so the ring goes wherever the body goes.
  GameObject* ring = Child(scene, body, BouncyPlanet::kRingName);
  Draw(ring, MeshShape::Ring, glm::vec2(2.0f * b.ringRadius),
       MakeMaterial("BouncyRing", kBouncyRing), kGlowLayer);
  AddMark(scene, body, looks, false, 2.0f * b.bodyRadius * kBodyMarkSpread);
  GameObject* obstacle = Child(scene, root, BouncyPlanet::kObstacleName);
  Draw(obstacle, MeshShape::Cube, glm::vec2(b.bodyRadius),
       MakeMaterial("BouncyObstacle", kBouncyBody), kBodyLayer);
  // Starts switched off. It is built anyway so that every copy of the planet has one to switch on.
  obstacle->SetActive(false);
  auto* bp = root->AddComponent<BouncyPlanet>();
  bp->ResolveOwnReferences();
  return root;
}

GameObject* BuildPortal(Scene& scene, float radius, LevelLookParts& looks) {
  // A portal is a pickup with particles and a helper outline added, so changes to BuildPickup
  // affect it too.
  GameObject* root =
      BuildPickup(scene, "Portal", "Portal", MeshShape::Portal, radius, kPortal, &looks.portal);
  AddGlowParticles(root, kPortal, radius, 0.4f, 0.12f);
  AddMark(scene, root, looks, false, 2.0f * radius * kPickupMarkSpread);
  return root;
}

// `diamond` and `energy` are templates the zone only points at. They must be built first, and they
// stay valid because templates live as long as the scene.
GameObject* BuildRewardZone(Scene& scene, const RewardZoneShape& shape, GameObject* diamond,
                            GameObject* energy) {
  GameObject* root = scene.CreateTemplate("RewardZone" + shape.name);
  GameObject* points = Child(scene, root, RewardZone::kPointsName);
  // Child order is the run order of the waypoints, so Point0 is the first to be reached.
  for (size_t i = 0; i < shape.points.size(); ++i) {
    GameObject* p = Child(scene, points, "Point" + std::to_string(i), "RewardPoint");
    p->transform().SetLocalPosition({shape.points[i], 0.0f});
    Sphere(p, shape.pointRadius);
    Draw(p, MeshShape::Glow, glm::vec2(2.0f * shape.pointRadius),
         MakeMaterial("RewardPoint", kRewardPoint, BlendMode::Additive), kFieldLayer);
  }
  GameObject* spots = Child(scene, root, RewardZone::kSpotsName);
  // Spots are bare positions, with no collider or mesh; an empty list leaves the parent without
  // children.
  for (size_t i = 0; i < shape.spots.size(); ++i) {
    GameObject* s = Child(scene, spots, "Spot" + std::to_string(i));
    s->transform().SetLocalPosition({shape.spots[i], 0.0f});
  }
  auto* zone = root->AddComponent<RewardZone>();
  zone->coinTemplate = diamond;
  zone->energyTemplate = energy;
  zone->ResolveOwnReferences();
  return root;
}

// Unlike the other builders this one makes a live object, and it delivers its results in two ways:
// the flash renderer and the particles go straight into `out`, while the root is returned for the
// caller to store.
GameObject* BuildEndingArea(Scene& scene, const EndingAreaData& e, LevelTemplates& out) {
  const PlanetTemplateData& d = e.planet;
  GameObject* root = scene.CreateObject("EndingArea");
  root->SetTag("EndingArea");
  root->transform().SetPosition(e.startPosition);
  AddGravityField(scene, root, d.fieldRadius);
  GameObject* core = Child(scene, root, "Core", "EndingArea");
  Sphere(core, d.bodyRadius);
  Draw(core, MeshShape::EndingArea, glm::vec2(2.0f * d.bodyRadius),
       MakeMaterial("EndingArea", d.color), kBodyLayer, d.variant);
  AddFlash(scene, root, d.bodyRadius, &out.endingAreaFlash);
  GameObject* aura = Child(scene, root, "Aura");
  // Takes the core's own colour and starts at the core's edge; the pointer is kept so that the
  // glow can be tinted later.
  out.endingAreaParticles.push_back(AddGlowParticles(aura, d.color, d.bodyRadius, 0.5f, 0.15f));
  // The component comes last so that, on a running scene, its creation step finds its children.
  Planet* p = root->AddComponent<Planet>();
  SetPlanetValues(p, d);
  p->_index = e.index;
  p->ResolveOwnReferences();
  return root;
}

}  // namespace

// Every call builds a fresh set of objects in `scene`, including another live ending area.
LevelTemplates BuildLevelTemplates(Scene& scene, const LevelSceneData& data) {
  LevelTemplates t;
  // A copy, so AssignLevelTemplates can still read the generator's values once the caller's data
  // is gone.
  t.data = data;
  // Filled in before the builders run, since AddMark copies the mark pointers out of it and would
  // otherwise hand null materials to the meshes.
  LevelLookParts& looks = t.looks;
  // Hidden until the colour-blind mode shows them.
  looks.hazardMark = MakeMaterial("HazardMark", glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  looks.helperMark = MakeMaterial("HelperMark", glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  // The template, data and look arrays all have three entries, so one index serves all of them.
  for (size_t i = 0; i < t.planets.size(); ++i) {
    t.planets[i] = BuildPlanet(scene, "Planet" + std::to_string(i), data.planets[i], false, looks,
                               &looks.planets[i]);
  }
  t.powerUp = BuildPlanet(scene, "PowerUpPlanet", data.powerUp, true, looks, &looks.powerUp);
  t.meteor = BuildMeteor(scene, data, looks);
  t.lightningMeteor = BuildLightningMeteor(scene, data, looks);
  t.diamond = BuildPickup(scene, "Diamond", "Coin", MeshShape::Diamond, data.diamondRadius,
                          kDiamond, &looks.diamond);
  // Added here rather than in BuildPickup because the info item, built by the same helper, gets no
  // outline.
  AddMark(scene, t.diamond, looks, false, 2.0f * data.diamondRadius * kPickupMarkSpread);
  t.energy = BuildPickup(scene, "Energy", "Energy", MeshShape::Energy, data.energyRadius, kEnergy,
                         &looks.energy);
  AddMark(scene, t.energy, looks, false, 2.0f * data.energyRadius * kPickupMarkSpread);
  t.bouncyPlanet = BuildBouncyPlanet(scene, data.bouncy, looks);
  t.infoItem =
      BuildPickup(scene, "InfoItem", "Info", MeshShape::InfoItem, data.infoItemRadius, kInfoItem);
  t.portal = BuildPortal(scene, data.portalRadius, looks);
  // Has to come after the diamond and energy templates, whose pointers go into every zone.
  for (const RewardZoneShape& shape : data.rewardZones) {
    t.rewardZones.push_back(BuildRewardZone(scene, shape, t.diamond, t.energy));
  }
  t.endingArea = BuildEndingArea(scene, data.endingArea, t);
  for (const SkyPalette& sky : data.skies) t.skies.push_back(sky.ToMaterial());
  return t;
}

LevelTemplates BuildLevelTemplates(Scene& scene) {
  return BuildLevelTemplates(scene, LoadLevelSceneData());
}

// Copies pointers and numbers, not objects. The lists are replaced rather than extended, so a
// second call leaves no duplicates. The energy template is not passed on directly: it travels
// inside the reward-zone templates.
void AssignLevelTemplates(PlayLevelManager& level, const LevelTemplates& t) {
  level.planetTemplateList.assign(t.planets.begin(), t.planets.end());
  level.planetPowerupTemplate = t.powerUp;
  level.endingArea = t.endingArea;
  level.obstacleTemplate = t.meteor;
  level.lightningObstacleTemplate = t.lightningMeteor;
  level.coinTemplate = t.diamond;
  level.bouncyPlanetTemplate = t.bouncyPlanet;
  level.infoItemTemplate = t.infoItem;
  level.portalTemplate = t.portal;
  level.rewardZoneTemplateList.assign(t.rewardZones.begin(), t.rewardZones.end());
  level.allSkyBoxList = t.skies;
  const GeneratorData& g = t.data.generator;
  level.baseMaxMinY = g.baseMaxMinY;
  level.MaxAngle = g.maxAngle;
  level.MinAngle = g.minAngle;
  level.excludeAngle = g.excludeAngle;
  level.powerUpEnableLevel = g.powerUpEnableLevel;
}

}  // namespace zv
