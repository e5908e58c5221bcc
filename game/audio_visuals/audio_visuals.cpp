/*
 * Builds the game scene's audio-reactive objects from scene data, and holds the small components
 * that update some of their looks in LateUpdate. BuildAudioVisuals creates the spectrum object
 * first, then runs one builder per part. Each builder checks its own enabled flags and the objects
 * it hangs on, copies the data into the components it adds, and records them in the shared
 * AudioVisualObjects; a part left out keeps its null pointer or empty list there.
 */
#include "game/audio_visuals/audio_visuals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/data/scene_data.h"
#include "engine/debug/debug_overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/audio_visuals/real_time_reflect.h"
#include "game/audio_visuals/spectrum_kernel.h"
#include "game/audio_visuals/spectrum_light.h"
#include "game/audio_visuals/spectrum_part_start_color.h"
#include "game/audio_visuals/spectrum_part_vel_z.h"
#include "game/audio_visuals/spectrum_size.h"
#include "game/audio_visuals/spectrum_vis.h"
#include "game/debug/channel_debug.h"
#include "game/level/planet.h"
#include "game/player/player_manager.h"
#include "game/scene/game_scene.h"
#include "game/services/sound_manager.h"

namespace zv {

// ---- helper components ----

float LightFlare::AlphaFor(float intensity) const {
  // With the default values, intensity 2 gives 0.05 + 0.2 = 0.25, intensity 4 would give 0.65 and
  // is held at 0.5, and anything below 0.75 gives 0. maxAlpha must not be negative, because
  // std::clamp needs its lower bound to be no greater than its upper one.
  return std::clamp(baseAlpha + gain * (intensity - 1.0f), 0.0f, maxAlpha);
}

void LightFlare::LateUpdate() {
  const Light* l = light.get();
  Renderer* r = gameObject()->GetComponent<Renderer>();
  if (!r) return;
  // A missing or switched-off light makes the glow fully transparent instead of leaving its last
  // opacity on screen.
  const float a = l && l->isOn() ? AlphaFor(l->intensity) : 0.0f;
  // The glow's own colour is multiplied by the light's, so a change of the light's colour shows
  // here too. The alpha of `color` scales the computed opacity, so maxAlpha is reached only when
  // that alpha is 1.
  r->material().SetColor(
      glm::vec4(glm::vec3(color) * glm::vec3(l ? l->color : glm::vec4(1.0f)), color.a * a));
}

void ReflectionTint::LateUpdate() {
  const ReflectionProbe* p = probe.get();
  Renderer* r = gameObject()->GetComponent<Renderer>();
  // Without a probe the material is left alone and keeps the last colour written.
  if (!p || !r) return;
  // Capped at 1 per channel after scaling: a reflected 3.0 at scale 0.45 gives 1.35 and is written
  // as 1.0.
  const glm::vec3 c = glm::min(glm::vec3(p->reflection) * scale, glm::vec3(1.0f));
  const glm::vec4 want(c, alpha);
  Material& m = r->material();
  // Written only when it changed, so a still scene keeps its material version.
  if (m.color() != want) m.SetColor(want);
}

void ShowWithDebugOverlay::LateUpdate() {
  const DebugOverlay* overlay = DebugOverlay::Current();
  const bool shown = overlay && overlay->visible();
  // Runs every frame and sets the state outright, so a renderer on this object that other code
  // enables is switched back at the next LateUpdate. No current overlay counts as hidden.
  for (Renderer* r : gameObject()->GetComponents<Renderer>()) r->SetEnabled(shown);
}

// ---- building ----

namespace {

// Each call makes a new material, so two meshes given the same material name still start with
// separate ones and can be coloured apart.
std::shared_ptr<Material> MakeMaterial(const std::string& name, const glm::vec4& color,
                                       BlendMode blend) {
  auto m = std::make_shared<Material>(name, "", blend);
  m->SetColor(color);
  return m;
}

MeshRenderer* AddMesh(GameObject* o, MeshShape shape, glm::vec2 size, const std::string& material,
                      const glm::vec4& color, BlendMode blend, int sortingOrder) {
  auto* r = o->AddComponent<MeshRenderer>(shape);
  r->size = size;
  r->sortingOrder = sortingOrder;
  r->SetSharedMaterial(MakeMaterial(material, color, blend));
  return r;
}

// The ship's camera wins; the tag lookup serves scenes without one. The result can be null, so
// callers check it before parenting anything to it.
GameObject* CameraObject(Scene& scene, const GameScene& game) {
  if (game.ship.camera) return game.ship.camera;
  return scene.FindWithTag("MainCamera");
}

void BuildLight(Scene& scene, GameScene& game, const AudioVisualsData& data,
                AudioVisualObjects& out) {
  const AudioVisualsData::Light& d = data.light;
  GameObject* lightObject = game.ship.light;
  Light* light = game.ship.lightComponent;
  if (!d.enabled || !lightObject || !light) return;
  // Added before the camera is looked up: a scene with a light but no camera still gets the
  // flashing light, just without the flare.
  auto* sl = lightObject->AddComponent<SpectrumLight>();
  sl->audioChannel = d.watch.audioChannel;
  sl->audioSensibility = d.watch.audioSensibility;
  sl->intensity = d.intensity;
  sl->lerpTime = d.lerpTime;
  out.light = sl;

  GameObject* camera = CameraObject(scene, game);
  if (!camera) return;
  GameObject* flare = scene.CreateObject("LightFlare", &camera->transform());
  flare->transform().SetLocalPosition(d.flarePosition);
  // Behind everything of the level, in front of the sky.
  AddMesh(flare, MeshShape::Glow, glm::vec2(d.flareSize), "LightFlare",
          glm::vec4(d.flareColor.r, d.flareColor.g, d.flareColor.b, 0.0f), BlendMode::Additive,
          data.stars.sortingOrder - 1);
  // The mesh above starts at alpha 0, so the glow is invisible until this component first computes
  // an opacity. The full flareColor, alpha included, goes in here.
  auto* f = flare->AddComponent<LightFlare>();
  f->light = light;
  f->color = d.flareColor;
  f->baseAlpha = d.flareBaseAlpha;
  f->gain = d.flareGain;
  f->maxAlpha = d.flareMaxAlpha;
  out.flare = f;
}

void BuildStars(Scene& scene, GameScene& game, const AudioVisualsData& data,
                AudioVisualObjects& out) {
  const AudioVisualsData::Stars& d = data.stars;
  GameObject* camera = CameraObject(scene, game);
  if (!d.enabled || !camera) return;
  GameObject* o = scene.CreateObject("BeatStars", &camera->transform());
  // Local z points down the screen (world -y), local y into the view: the velocity along z
  // that the beat switches on then moves the stars down, and the box lies across the view.
  // At the level's depth (the camera sits at z -10), so the view's far plane never cuts them.
  const glm::vec3 cameraPos = camera->transform().position();
  // The offset is along the camera's local z, so it lands at world z 0 as long as the camera is
  // neither turned nor scaled: a camera at z -10 gets an offset of 10.
  o->transform().SetLocalPosition({0.0f, 0.0f, -cameraPos.z});
  o->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.duration = 1.0f;
  ps->main.looping = true;
  ps->main.startLifetime = d.lifetime;
  // Stars have no speed of their own. The velocity module enabled below gets no value here;
  // SpectrumPartVelZ is given the particle velocity instead.
  ps->main.startSpeed = 0.0f;
  ps->main.startSize = SpectrumPartStartColor::kNormalStartSize;
  ps->main.startSizeMultiplier = d.sizeMultiplier;
  ps->main.startColor = d.normalColor;
  ps->main.simulationSpace = ParticleSimulationSpace::Local;  // the field stays with the view
  // About rate * lifetime stars are alive at once, so the limit is that plus a margin of 8: rate
  // 20 and lifetime 2.5 give 50 + 8 = 58. A lower limit would hold back emission and thin the
  // field. The outer max keeps the limit at 1 or more.
  ps->main.maxParticles = std::max(1, static_cast<int>(std::ceil(d.rate * d.lifetime)) + 8);
  ps->emission.rateOverTime = d.rate;
  ps->shape.shapeType = ParticleShapeType::Box;
  // After the 90 degree turn, local x runs across the screen and local z down it, so the area's
  // height goes into z and the box has no depth.
  ps->shape.boxSize = {d.area.x, 0.0f, d.area.y};
  ps->velocityOverLifetime.enabled = true;
  ps->velocityOverLifetime.space = ParticleSimulationSpace::Local;
  ps->renderer.blendMode = BlendMode::Additive;
  ps->renderer.sortingOrder = d.sortingOrder;

  // Both watchers drive the same particle system but carry their own channel and sensibility, so
  // colour and movement can react to different parts of the sound.
  auto* color = o->AddComponent<SpectrumPartStartColor>();
  color->partEmitter = ps;
  color->audioChannel = d.colorWatch.audioChannel;
  color->audioSensibility = d.colorWatch.audioSensibility;
  color->beatColor = d.beatColor;
  color->normalColor = d.normalColor;
  auto* vel = o->AddComponent<SpectrumPartVelZ>();
  vel->partEmitter = ps;
  vel->audioChannel = d.velocityWatch.audioChannel;
  vel->audioSensibility = d.velocityWatch.audioSensibility;
  vel->particleVelocity = d.particleVelocity;
  out.stars = ps;
}

void BuildPlanetRings(Scene& scene, GameScene& game, const AudioVisualsData& data,
                      AudioVisualObjects& out) {
  const AudioVisualsData::PlanetRings& d = data.planetRings;
  if (!d.enabled) return;
  // The template objects and their data are matched by index, so both lists must keep the same
  // order and the data must be at least as long. A null template is skipped without shifting the
  // index.
  for (std::size_t i = 0; i < game.templates.planets.size(); ++i) {
    GameObject* planet = game.templates.planets[i];
    if (!planet) continue;
    const float bodyRadius = game.templates.data.planets[i].bodyRadius;
    // Appended last: the planet's own children keep their places.
    GameObject* ring = scene.CreateObject("MusicRing", &planet->transform());
    // The factor applies to the radius and the mesh takes a full width: body radius 1.5 with
    // factor 1.2 gives a ring 3.6 across.
    AddMesh(ring, MeshShape::Ring, glm::vec2(2.0f * bodyRadius * d.radiusFactor), "MusicRing",
            d.color, BlendMode::Additive, d.sortingOrder);
    auto* size =
        ring->AddComponent<SpectrumSize>();  // theObject left empty: each copy scales its own ring
    size->audioChannel = d.watch.audioChannel;
    size->audioSensibility = d.watch.audioSensibility;
    size->scaleFactorX = size->scaleFactorY = size->scaleFactorZ = d.scaleFactor;
    size->lerpTime = d.lerpTime;
    out.planetRings.push_back(ring);
  }
}

void BuildEndingArea(Scene& scene, GameScene& game, const AudioVisualsData& data,
                     AudioVisualObjects& out) {
  const AudioVisualsData::EndingArea& d = data.endingArea;
  GameObject* area = game.templates.endingArea;
  if (!area) return;
  // The body radius of the ending area's planet sizes both the halo and the circle of bars, so
  // they follow when that planet is resized in the data.
  const float core = game.templates.data.endingArea.planet.bodyRadius;
  if (d.haloEnabled) {
    GameObject* halo = scene.CreateObject("BeatHalo", &area->transform());
    AddMesh(halo, MeshShape::Glow, glm::vec2(d.haloSizeFactor * core), "BeatHalo", d.haloColor,
            BlendMode::Additive, d.sortingOrder);
    auto* size = halo->AddComponent<SpectrumSize>();
    size->audioChannel = d.haloWatch.audioChannel;
    size->audioSensibility = d.haloWatch.audioSensibility;
    size->scaleFactorX = size->scaleFactorY = size->scaleFactorZ = d.haloScaleFactor;
    size->lerpTime = d.haloLerpTime;
    out.endingHalo = halo;
  }
  // Independent of the halo: either can be built without the other. A count of zero or less builds
  // no holder at all.
  if (d.barsEnabled && d.barCount > 0) {
    GameObject* holder = scene.CreateObject("SpectrumBars", &area->transform());
    auto* vis = holder->AddComponent<SpectrumVis>();
    const float radius = core * d.barRadiusFactor;
    // A full circle spreads its bars evenly; an arc puts the first and last on its ends.
    const int gaps = d.arcDegrees >= 360.0f ? d.barCount : std::max(1, d.barCount - 1);
    // Twelve bars over 360 degrees have 12 gaps of 30 degrees, so the last sits at -330 and
    // doesn't cover the first. Seven bars over 180 have 6 gaps, from 0 to -180. A single bar on an
    // arc still uses 1 gap, which avoids dividing by zero.
    for (int i = 0; i < d.barCount; ++i) {
      GameObject* bar = scene.CreateObject("Bar" + std::to_string(i), &holder->transform());
      // Clockwise from the top; the bar's local y points away from the core.
      const float angle = -d.arcDegrees * static_cast<float>(i) / static_cast<float>(gaps);
      // Cosine and sine measure from the right, so 90 degrees are added to start at the top: angle
      // 0 gives (0, radius) and angle -90 gives (radius, 0). The rotation below uses the angle
      // without the 90, since an unrotated bar already points up.
      const float rad = glm::radians(angle + 90.0f);
      bar->transform().SetLocalPosition({radius * std::cos(rad), radius * std::sin(rad), 0.0f});
      bar->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
      // Bars start at a twentieth of their length, nearly flat.
      bar->transform().SetLocalScale({1.0f, 0.05f, 1.0f});
      AddMesh(bar, MeshShape::Cube, d.barSize, "SpectrumBar", d.barColor, BlendMode::Additive,
              d.sortingOrder);
      // The list keeps the clockwise order in which the bars are made.
      vis->cubes.emplace_back(bar);
    }
    vis->barColor = d.barColor;
    vis->sizePower = d.sizePower;
    // The data's value is converted directly, so it has to match the values of axisStrech.
    vis->stretchAxis = static_cast<axisStrech>(d.stretchAxis);
    vis->currentChannel = d.colorChannel;
    vis->colorPower = d.colorPower;
    out.bars = vis;
  }
}

void BuildChannelDebug(Scene& scene, GameScene& game, const AudioVisualsData& data,
                       AudioVisualObjects& out) {
  const AudioVisualsData::ChannelDebug& d = data.channelDebug;
  GameObject* camera = CameraObject(scene, game);
  if (!d.enabled || !camera) return;
  GameObject* dot = scene.CreateObject("ChannelDebugDot", &camera->transform());
  dot->transform().SetLocalPosition(d.position);
  AddMesh(dot, MeshShape::Disc, glm::vec2(d.size), "ChannelDebugDot", d.color, BlendMode::Alpha,
          100);
  auto* debug = dot->AddComponent<ChannelDebug>();
  debug->audioChannel = d.watch.audioChannel;
  // Both channel fields start from the same data value, so they agree when the dot is created.
  debug->currentChannel = d.watch.audioChannel;
  debug->audioSensibility = d.watch.audioSensibility;
  debug->scalefactor = d.scalefactor;
  debug->lerpTime = d.lerpTime;
  // Switches only the dot's renderer; the object and its ChannelDebug stay active while the
  // overlay is hidden.
  dot->AddComponent<ShowWithDebugOverlay>();
  out.channelDebug = debug;
}

void BuildReflection(Scene& scene, GameScene& game, const AudioVisualsData& data,
                     AudioVisualObjects& out) {
  const AudioVisualsData::Reflection& d = data.reflection;
  if (!d.enabled) return;
  GameObject* probeObject = scene.CreateObject("ReflectionProbe");
  auto* probe = probeObject->AddComponent<ReflectionProbe>();
  probe->intensity = d.intensity;
  probeObject->AddComponent<RealTimeReflect>();
  out.reflectionProbe = probeObject;

  // The probe above doesn't need a ship; only the sheen does. Without a player or its elements the
  // function stops here and the probe remains.
  GameObject* elements = game.player ? game.player->playerElements.get() : nullptr;
  if (!elements) return;
  // Under the visible elements, so it hides with the ship; drawn behind the ship's models.
  GameObject* sheen = scene.CreateObject("ReflectionSheen", &elements->transform());
  // Starts as transparent black, which adds nothing to the picture until ReflectionTint writes its
  // first colour.
  AddMesh(sheen, MeshShape::Glow, glm::vec2(d.sheenSize), "ReflectionSheen", glm::vec4(0.0f),
          BlendMode::Additive, 0);
  auto* tint = sheen->AddComponent<ReflectionTint>();
  tint->probe = probe;
  tint->alpha = d.sheenAlpha;
  tint->scale = d.sheenScale;
  out.sheen = sheen;
}

}  // namespace

// Call it once per scene. Nothing looks for the results of an earlier call, so a second one would
// add another full set, including a second ring on each planet template.
AudioVisualObjects BuildAudioVisuals(Scene& scene, GameScene& game, const AudioVisualsData& data) {
  AudioVisualObjects out;
  // The threshold is a static member, shared by every SpectrumKernel, so the latest build sets it
  // for all of them.
  SpectrumKernel::threshold = data.threshold;
  // The kernel first, so every watcher reads the spectrum of the frame it runs in.
  out.spectrumManager = scene.CreateObject("SpectrumManager");
  out.kernel = out.spectrumManager->AddComponent<SpectrumKernel>();
  auto* source = out.spectrumManager->AddComponent<AudioSource>();
  source->SetMute(data.analysedSourceMute);
  if (game.sound) game.sound->spetrumManager = out.spectrumManager;

  // These builders don't use each other's results, but they all come after the spectrum object so
  // that the kernel is created before its watchers.
  BuildLight(scene, game, data, out);
  BuildStars(scene, game, data, out);
  BuildPlanetRings(scene, game, data, out);
  BuildEndingArea(scene, game, data, out);
  BuildChannelDebug(scene, game, data, out);
  BuildReflection(scene, game, data, out);
  return out;
}

AudioVisualObjects BuildAudioVisuals(Scene& scene, GameScene& game) {
  return BuildAudioVisuals(scene, game, LoadSceneData<AudioVisualsData>(kAudioVisualsResource));
}

}  // namespace zv
