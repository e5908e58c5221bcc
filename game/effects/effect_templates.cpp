/*
 * Turns the effect scene data into particle objects: templates to copy, effects parented to the
 * ship, and the title and backgrounds parented to the camera. BuildEffects drives a Builder, which
 * makes one system per layer and has ConfigureParticleLayer translate the layer's values into the
 * system's modules. The results gather in an EffectObjects, which AssignEffects and LinkEffects
 * then hand to the managers, so BuildEffects has to run first. The painted pictures are made once
 * per Builder and shared by its layers.
 */
#include "game/effects/effect_templates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/effects/effect_motion.h"
#include "game/effects/galaxy_title_card.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/player/ship_template.h"

namespace zv {
namespace {

// Backgrounds lie on the level's plane, 10 units in front of the camera as the planets are, so
// a perspective camera shows them at the planets' scale; their draw order keeps them behind.
constexpr float kBackgroundDepth = 10.0f;
// The zone background shown before the game has picked one: zone 1's (the game's first level
// and the tutorial are in zone 1).
constexpr size_t kFirstZoneBackground = 1;

// Equal ends become a constant: {1, 1} gives 1, while {1, 2} gives a range.
MinMaxFloat Range(const EffectRange& r) {
  return r.min == r.max ? MinMaxFloat(r.min) : MinMaxFloat(r.min, r.max);
}

// Colour runs from white at birth to endColor at death, and alpha is keyed separately. With fadeIn
// 0.2 and fadeOut 0.7 the alpha keys are 0 at age 0, 1 at 0.2, 1 at 0.7 and 0 at 1. With the
// defaults alpha is 1 at both ends. Each key is written value first, then age.
Gradient LifetimeColor(const EffectLayerData& l) {
  std::vector<GradientAlphaKey> alphas;
  if (l.fadeIn > 0.0f) {
    alphas.push_back({0.0f, 0.0f});
    alphas.push_back({1.0f, l.fadeIn});
  } else {
    alphas.push_back({1.0f, 0.0f});
  }
  if (l.fadeOut < 1.0f) {
    alphas.push_back({1.0f, l.fadeOut});
    alphas.push_back({0.0f, 1.0f});
  } else {
    alphas.push_back({1.0f, 1.0f});
  }
  Gradient g;
  g.SetKeys({{glm::vec3(1.0f), 0.0f}, {l.endColor, 1.0f}}, std::move(alphas));
  return g;
}

struct Built {
  GameObject* root = nullptr;
  std::vector<ParticleSystem*> systems;  // by layer
};

// Holds references to the scene and the output, so both must outlive it. Adding a system can also
// append to the output's shipColored list.
class Builder {
 public:
  Builder(Scene& scene, EffectObjects& out)
      : scene_(scene), out_(out), pictures_(PaintEffectPictures()) {}

  // A template: copies of it are live objects that start playing at once.
  Built Template(const EffectData& e) {
    return Fill(scene_.CreateTemplate(RootName(e)), e, /*playOnAwake=*/true, {});
  }

  // A scene object under `parent` (or at the root). `firstChild` makes the root's child 0
  // before the layers' children (the title's picture).
  Built Object(const EffectData& e, Transform* parent, bool playOnAwake,
               const std::function<void(GameObject*)>& firstChild = {}) {
    return Fill(scene_.CreateObject(RootName(e), parent), e, playOnAwake, firstChild);
  }

 private:
  static std::string RootName(const EffectData& e) {
    return e.layers.empty() ? std::string("Effect") : e.layers.front().name;
  }

  // Common path of templates and scene objects. The order of creation matters: the root's system
  // comes first, then firstChild, then the layers' children, so whatever firstChild creates under
  // the root becomes child 0 and layer 1 becomes child 1. Entries in systems follow the layers and
  // do not count that extra child.
  Built Fill(GameObject* root, const EffectData& e, bool playOnAwake,
             const std::function<void(GameObject*)>& firstChild) {
    Built b;
    b.root = root;
    // Every effect has a system on its root, the one the manager plays: an effect given no
    // layers gets one that emits nothing.
    const EffectLayerData nothing;
    const size_t count = std::max<size_t>(e.layers.size(), 1);
    for (size_t i = 0; i < count; ++i) {
      const EffectLayerData& layer = i < e.layers.size() ? e.layers[i] : nothing;
      if (i == 0) {
        b.systems.push_back(AddSystem(root, layer, playOnAwake));
        if (firstChild) firstChild(root);
      } else {
        b.systems.push_back(AddChild(root, layer, playOnAwake));
      }
    }
    // No component is added for a zero spin. The spin takes its clock from layer 0, so root and
    // particles both run on or both stop while the game is paused.
    if (e.spin != 0.0f) {
      auto* spin = root->AddComponent<EffectSpin>();
      spin->degreesPerSecond = e.spin;
      spin->realTime = !e.layers.empty() && e.layers.front().realTime;
    }
    return b;
  }

  // Position and rotation apply to child layers alone. The root keeps its own transform, and the
  // caller places it where needed.
  ParticleSystem* AddChild(GameObject* root, const EffectLayerData& layer, bool playOnAwake) {
    GameObject* child = scene_.CreateObject(layer.name, &root->transform());
    child->transform().SetLocalPosition(layer.position);
    child->transform().SetLocalEulerAngles(layer.rotation);
    return AddSystem(child, layer, playOnAwake);
  }

  ParticleSystem* AddSystem(GameObject* object, const EffectLayerData& layer, bool playOnAwake) {
    auto* ps = object->AddComponent<ParticleSystem>();
    ConfigureParticleLayer(*ps, layer, pictures_, playOnAwake);
    // A system added to a running scene restarts inside AddComponent; one that must wait for
    // Play is stopped again.
    if (!playOnAwake) ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    // Systems on templates are recorded here too, not just those on scene objects.
    if (layer.shipColor) out_.shipColored.push_back(ps);
    return ps;
  }

  Scene& scene_;
  EffectObjects& out_;
  EffectPictures pictures_;
};

}  // namespace

// Estimates how many particles can be alive at once. For a looping layer of duration 1, longest
// lifetime 2.5, one burst of 10 with 2 cycles and rate 4: 20 per cycle, ceil(2.5) + 1 = 4 cycles
// alive, so 80 + 10 from the rate + 8 spare = 98. A layer that does not loop counts one cycle.
int AutoMaxParticles(const EffectLayerData& l) {
  // At the file's limits, 64 bursts of 10000 over 1000 cycles add up to 640 million, which still
  // fits an int.
  int perCycle = 0;
  for (const EffectBurstData& b : l.bursts)
    perCycle += std::max(0, b.count) * std::max(1, b.cycles);
  const float longest = std::max(l.lifetime.max, 0.0f);
  // The floor keeps the division below from dividing by zero.
  const float duration = std::max(l.duration, 0.01f);
  const int cyclesAlive = l.looping ? static_cast<int>(std::ceil(longest / duration)) + 1 : 1;
  const float fromRate = std::ceil(l.rate * longest);
  // Summed as a double, since the product with cyclesAlive can pass the range of an int before the
  // cap of 10000 applies.
  const double total = static_cast<double>(perCycle) * cyclesAlive + fromRate + 8.0;
  return static_cast<int>(std::min(total, 10000.0));
}

// Writes each module's enabled flag both ways and clears old bursts and material, so a system
// configured before does not keep those from its earlier layer.
void ConfigureParticleLayer(ParticleSystem& ps, const EffectLayerData& l,
                            const EffectPictures& pictures, bool playOnAwake) {
  MainModule& m = ps.main;
  m.duration = l.duration;
  m.looping = l.looping;
  m.startDelay = l.startDelay;
  m.useUnscaledTime = l.realTime;
  m.simulationSpace = l.world ? ParticleSimulationSpace::World : ParticleSimulationSpace::Local;
  m.maxParticles = l.maxParticles > 0 ? l.maxParticles : AutoMaxParticles(l);
  m.playOnAwake = playOnAwake;
  m.startLifetime = Range(l.lifetime);
  m.startSpeed = Range(l.speed);
  m.startSize = Range(l.size);
  m.startRotation = Range(l.startRotation);
  m.startColor = l.randomColor ? MinMaxColor(l.color, l.color2) : MinMaxColor(l.color);
  m.gravityModifier = l.gravity;

  ps.emission.enabled = true;
  ps.emission.rateOverTime = l.rate;
  ps.emission.bursts.clear();
  for (const EffectBurstData& b : l.bursts) {
    ps.emission.bursts.push_back(ParticleBurst{b.time, b.count, b.cycles, b.interval});
  }

  ShapeModule& s = ps.shape;
  s.enabled = l.shapeEnabled;
  s.shapeType = l.shape;
  s.radius = l.radius;
  s.radiusThickness = l.thickness;
  s.angle = l.angle;
  s.arc = l.arc;
  s.boxSize = l.box;
  s.rotation = l.shapeRotation;
  s.textureClipThreshold = l.textureClip;

  // The module stays off when its gradient would be opaque white throughout.
  const bool fades = l.fadeIn > 0.0f || l.fadeOut < 1.0f || l.endColor != glm::vec3(1.0f);
  ps.colorOverLifetime.enabled = fades;
  if (fades) ps.colorOverLifetime.color = LifetimeColor(l);

  ps.sizeOverLifetime.enabled = !l.sizeKeys.empty();
  if (!l.sizeKeys.empty()) {
    std::vector<CurveKey> keys;
    for (const glm::vec2& k : l.sizeKeys) keys.push_back({k.x, k.y});
    ps.sizeOverLifetime.size.SetKeys(std::move(keys));
  }

  // Either end may be zero: a spin of -90 to 0 still turns.
  const bool spins = l.spin.min != 0.0f || l.spin.max != 0.0f;
  ps.rotationOverLifetime.enabled = spins;
  ps.rotationOverLifetime.angularVelocity = Range(l.spin);

  VelocityOverLifetimeModule& v = ps.velocityOverLifetime;
  v.enabled = l.velocity != glm::vec3(0.0f);
  // The extra velocity is read in the same space the particles are simulated in, so a local
  // layer's velocity turns with its object.
  v.space = m.simulationSpace;
  v.xMultiplier = l.velocity.x;
  v.yMultiplier = l.velocity.y;
  v.zMultiplier = l.velocity.z;

  ps.renderer.blendMode = l.additive ? BlendMode::Additive : BlendMode::Alpha;
  ps.renderer.sortingOrder = l.sortingOrder;
  // Indexed by the enum's value. Dot's entry is null, which leaves the system without a material
  // and so drawn as the backend's dot.
  const TextureRef& picture = pictures[static_cast<size_t>(l.picture)];
  if (picture) {
    auto material = std::make_shared<Material>(l.name, "", ps.renderer.blendMode);
    material->SetMainTexture(picture);
    ps.renderer.material = std::move(material);
  } else {
    ps.renderer.material = nullptr;
  }
}

// A missing ship or camera is allowed: the effects meant for it are then built with no parent.
EffectObjects BuildEffects(Scene& scene, const EffectSceneData& data, const ShipObjects& ship) {
  EffectObjects out;
  Builder build(scene, out);

  out.characterExplode = build.Template(data.characterExplode).root;
  out.planetExplode = build.Template(data.planetExplode).root;
  out.blastOffEffect = build.Template(data.blastOffEffect).root;
  out.portalEffect = build.Template(data.portalEffect).root;

  Transform* shipTransform = ship.ship ? &ship.ship->transform() : nullptr;
  // Taking front() is sound even for an effect without layers, because Fill gives each root a
  // system.
  out.boostModeEffect = build.Object(data.boostModeEffect, shipTransform, false).systems.front();
  Built win = build.Object(data.winEffect, shipTransform, false);
  out.winEffect = win.systems.front();
  // The whole object is switched off, unlike winEffect2, which stays active with its system
  // stopped.
  win.root->SetActive(false);
  out.winEffect2 = build.Object(data.winEffect2, shipTransform, false).systems.front();

  Transform* cameraTransform = ship.camera ? &ship.camera->transform() : nullptr;
  const TitleEffectData& title = data.galaxyTitleEffect;
  MeshRenderer* quad = nullptr;
  // The callback runs inside Object, so quad is set by the time the card below takes it.
  Built titleEffect = build.Object(title.effect, cameraTransform, false, [&](GameObject* root) {
    GameObject* pictureObject = scene.CreateObject("TitlePicture", &root->transform());
    quad = pictureObject->AddComponent<MeshRenderer>(MeshShape::Quad);
    quad->size = glm::vec2(title.pictureMaxWidth, title.pictureHeight);
    quad->sortingOrder = title.sortingOrder;
    // Hidden twice over at first: the renderer is off and the material's alpha is 0.
    quad->SetEnabled(false);
    auto material = std::make_shared<Material>("GalaxyTitle", "", BlendMode::Alpha);
    material->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    quad->SetSharedMaterial(std::move(material));
  });
  titleEffect.root->transform().SetLocalPosition(title.position);
  out.galaxyTitleEffect = titleEffect.systems.front();
  auto* card = titleEffect.root->AddComponent<GalaxyTitleCard>();
  card->clock = out.galaxyTitleEffect;
  card->picture = quad;
  card->height = title.pictureHeight;
  card->maxWidth = title.pictureMaxWidth;
  card->fadeIn = title.fadeIn;
  card->fadeOut = title.fadeOut;
  card->calmFade = title.calmFade;
  // Starts at 1 to leave out the root's own system, which serves as the card's clock. Layers with
  // a box emitter are the ones collected.
  for (size_t i = 1; i < titleEffect.systems.size(); ++i) {
    ParticleSystem* ps = titleEffect.systems[i];
    if (ps->shape.enabled && ps->shape.shapeType == ParticleShapeType::Box)
      card->fitted.emplace_back(ps);
  }
  out.titleCard = card;

  // These play on awake, unlike the ship and title effects. The drift is added even for a parallax
  // of 0.
  auto background = [&](const EffectData& e) {
    Built b = build.Object(e, cameraTransform, true);
    b.root->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, kBackgroundDepth));
    b.root->AddComponent<ParallaxDrift>()->follow = e.parallax;
    return b;
  };
  for (size_t k = 0; k < data.galaxyBackgroundEffect.size(); ++k) {
    Built b = background(data.galaxyBackgroundEffect[k]);
    // All backgrounds exist from the start, and one is active. The index is the zone number mod 7.
    b.root->SetActive(k == kFirstZoneBackground);
    out.galaxyBackgroundEffect.push_back(b.root);
  }
  out.bgPlanetsParticle = background(data.bgPlanetsParticle).systems.front();
  return out;
}

// Plain hand-over: the background list is replaced, not extended, so assigning again leaves no
// duplicates.
void AssignEffects(VisualEffectManager& effects, const EffectObjects& o) {
  effects.characterExplode = o.characterExplode;
  effects.planetExplode = o.planetExplode;
  effects.boostModeEffect = o.boostModeEffect;
  effects.winEffect = o.winEffect;
  effects.winEffect2 = o.winEffect2;
  effects.blastOffEffect = o.blastOffEffect;
  effects.galaxyTitleEffect = o.galaxyTitleEffect;
  effects.portalEffect = o.portalEffect;
  effects.galaxyBackgroundEffect.assign(o.galaxyBackgroundEffect.begin(),
                                        o.galaxyBackgroundEffect.end());
}

// Either manager may be null. Ship-coloured systems are appended, so a second call with the same
// objects would list them twice, while a bgPlanetsParticle the level already has is kept.
void LinkEffects(PlayerManager* player, PlayLevelManager* level, const EffectObjects& o) {
  if (player) {
    for (ParticleSystem* ps : o.shipColored) player->colorParticleList.emplace_back(ps);
  }
  if (level && !level->bgPlanetsParticle && o.bgPlanetsParticle) {
    level->bgPlanetsParticle = o.bgPlanetsParticle;
  }
}

}  // namespace zv
